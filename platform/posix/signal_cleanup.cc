/*
 * Runs a callback and then ends the process with status 128 plus the signal number on the first
 * SIGINT, SIGTERM or SIGHUP, taken on a SignalThread rather than in a signal handler.
 */
#include "platform/signal_cleanup.h"

#include <signal.h>
#include <unistd.h>

#include <utility>

#include "platform/posix/signal_thread.h"

namespace scen {

namespace {

sigset_t ending_signals() {
  sigset_t s;
  sigemptyset(&s);
  sigaddset(&s, SIGINT);
  sigaddset(&s, SIGTERM);
  sigaddset(&s, SIGHUP);
  return s;
}

}  // namespace

struct SignalCleanup::State {
  platform::SignalThread signals;
  explicit State(std::function<void()> before_exit)
      : signals(ending_signals(), [before_exit = std::move(before_exit)](int signal, platform::SignalWait&) {
          // ::_exit skips atexit handlers and static destructors, so before_exit is the only
          // cleanup that runs; SIGINT, for one, ends with 128 + 2 = 130.
          before_exit();
          ::_exit(128 + signal);
        }) {}
};

SignalCleanup::SignalCleanup(std::function<void()> before_exit)
    : state_(std::make_unique<State>(std::move(before_exit))) {}

bool SignalCleanup::active() const { return state_->signals.active(); }

SignalCleanup::~SignalCleanup() = default;

}  // namespace scen
