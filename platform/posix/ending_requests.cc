#include "platform/ending_requests.h"

#include <signal.h>
#include <unistd.h>

#include <utility>

#include "platform/posix/signal_thread.h"

namespace scen::platform {

namespace {

sigset_t ending_signals() {
  sigset_t s;
  sigemptyset(&s);
  sigaddset(&s, SIGINT);
  sigaddset(&s, SIGTERM);
  return s;
}

}  // namespace

struct EndingRequests::State {
  SignalThread signals;
  State(std::function<void()> on_request, std::chrono::milliseconds grace)
      : signals(ending_signals(), [on_request = std::move(on_request), grace](int first, SignalWait& wait) {
          on_request();
          // Whatever comes next, a second request or the end of the
          // grace, ends the process unless the command has ended first.
          const int then = wait.next(static_cast<int>(grace.count()), first);
          if (then == 0) return;
          ::_exit(128 + (then > 0 ? then : first));
        }) {}
};

EndingRequests::EndingRequests(std::function<void()> on_request, std::chrono::milliseconds grace)
    : state_(std::make_unique<State>(std::move(on_request), grace)) {}

bool EndingRequests::active() const { return state_->signals.active(); }

EndingRequests::~EndingRequests() = default;

}  // namespace scen::platform
