// Ends a long-running command (a server) on an ending request, whatever it
// is busy with. On Linux the requests are SIGINT and SIGTERM, taken by a
// thread of their own (the process's other threads block them, so it is
// made before any other thread starts); on Windows the console's Ctrl-C,
// Ctrl-Break and closing, which the system hands to a thread of its own.
//
// `on_request` is called on that thread to ask the command to end in its
// own way (it must be safe to call from another thread). If the process
// has not ended `grace` later, or a second request comes, it ends at once
// with the status 128 + the signal (130 for Ctrl-C, 129 for the console
// closing, as with SIGHUP).
#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace scen::platform {

class EndingRequests {
 public:
  EndingRequests(std::function<void()> on_request, std::chrono::milliseconds grace);
  // Stops waiting: a request that comes after takes its default course.
  ~EndingRequests();
  EndingRequests(const EndingRequests&) = delete;
  EndingRequests& operator=(const EndingRequests&) = delete;

  // false when the requests could not be taken; they then keep their
  // default course, which ends the process at once.
  bool active() const;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace scen::platform
