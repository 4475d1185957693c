#include "platform/ending_requests.h"

#include <windows.h>

#include <atomic>

#include "platform/windows/console_events.h"

namespace scen::platform {

struct EndingRequests::State {
  std::function<void()> on_request;
  std::chrono::milliseconds grace{0};
  // Set when the command has ended: a handler waiting out the grace then
  // returns instead of ending the process. Never closed, since a handler
  // may still be waking on it as the process ends.
  HANDLE ended = nullptr;
  std::atomic<bool> requested{false};
  bool installed = false;
};

namespace {

// The console calls its handler with no argument of ours, on a thread of
// its own: the one EndingRequests of the process is reached through this
// pointer, set while it lives.
std::atomic<EndingRequests::State*> g_state{nullptr};

BOOL WINAPI on_console_event(DWORD event) {
  UINT status;
  if (!platform::ending_status_of(event, status)) return FALSE;
  EndingRequests::State* state = g_state.load();
  if (!state) return FALSE;
  if (state->requested.exchange(true)) ::ExitProcess(status);  // a second request
  const HANDLE ended = state->ended;
  state->on_request();
  if (::WaitForSingleObject(ended, static_cast<DWORD>(state->grace.count())) == WAIT_OBJECT_0) return TRUE;
  ::ExitProcess(status);
}

}  // namespace

EndingRequests::EndingRequests(std::function<void()> on_request, std::chrono::milliseconds grace)
    : state_(std::make_unique<State>()) {
  state_->on_request = std::move(on_request);
  state_->grace = grace;
  state_->ended = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!state_->ended) return;
  EndingRequests::State* none = nullptr;
  if (!g_state.compare_exchange_strong(none, state_.get())) return;  // one at a time
  // Ctrl-C may have been switched off for this process by whoever started
  // it (a new process group): switched on again, it ends the command.
  ::SetConsoleCtrlHandler(nullptr, FALSE);
  state_->installed = ::SetConsoleCtrlHandler(on_console_event, TRUE) != 0;
  if (!state_->installed) g_state.store(nullptr);
}

bool EndingRequests::active() const { return state_->installed; }

EndingRequests::~EndingRequests() {
  if (!state_->installed) return;
  ::SetEvent(state_->ended);
  ::SetConsoleCtrlHandler(on_console_event, FALSE);
  g_state.store(nullptr);
  // A handler that has already read the state may still call on_request
  // or wait on `ended`: the state outlives this object, as the process
  // is about to end.
  (void)state_.release();
}

}  // namespace scen::platform
