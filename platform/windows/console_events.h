// The console's events that end a command, as the exit statuses they give,
// the same as on Linux: 128 + SIGINT for Ctrl-C and Ctrl-Break, 128 +
// SIGHUP for the console closing, the user logging off, the system
// shutting down.
#pragma once

#include <windows.h>

namespace scen::platform {

// false for an event that ends nothing.
inline bool ending_status_of(DWORD event, UINT& status) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      status = 128 + 2;
      return true;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      status = 128 + 1;
      return true;
    default:
      return false;
  }
}

}  // namespace scen::platform
