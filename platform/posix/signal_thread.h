// Signals taken by a thread of their own: the signals are blocked in the
// thread that makes the SignalThread (and so in every thread it starts
// after), and read from a signalfd by the new thread, which reacts to the
// first one as ordinary code, not in a signal handler. Made before any
// other thread starts, so that no thread is left to take them the usual
// way.
#pragma once

#include <signal.h>

#include <functional>
#include <memory>

namespace scen::platform {

// The thread's wait for the next signal.
class SignalWait {
 public:
  // The next signal's number; 0 once the SignalThread is being destroyed;
  // -1 when the wait failed. `timeout_ms` -1 waits without end; a timeout
  // gives `timed_out_as`.
  int next(int timeout_ms, int timed_out_as) noexcept;

 private:
  friend class SignalThread;
  int signals_fd_ = -1;
  int stop_fd_ = -1;
};

class SignalThread {
 public:
  // `on_signal` runs on the thread with the first signal's number; it may
  // wait for more through `wait`.
  SignalThread(const sigset_t& signals, std::function<void(int first, SignalWait& wait)> on_signal);
  // Stops the thread, if it is still waiting, and unblocks the signals.
  ~SignalThread();
  SignalThread(const SignalThread&) = delete;
  SignalThread& operator=(const SignalThread&) = delete;

  // false when the signals could not be taken: they keep their default
  // course.
  bool active() const;

  struct Core;

 private:
  std::unique_ptr<Core> core_;
};

}  // namespace scen::platform
