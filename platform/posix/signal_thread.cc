/*
 * Blocks a set of signals in the creating thread and hands them to one thread, which polls a
 * signalfd beside an eventfd and runs the callback on the first signal. The heap-held Core owns
 * the callback, the saved mask, the wait's two descriptors and the thread. The destructor writes
 * the eventfd to wake a thread still waiting, joins it, closes both descriptors and restores the
 * saved mask.
 */
#include "platform/posix/signal_thread.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <thread>
#include <utility>

namespace scen::platform {

struct SignalThread::Core {
  std::function<void(int, SignalWait&)> on_signal;
  sigset_t previous{};
  SignalWait wait;
  std::thread thread;
};

SignalThread::SignalThread(const sigset_t& signals, std::function<void(int first, SignalWait& wait)> on_signal)
    : core_(std::make_unique<Core>()) {
  Core& c = *core_;
  c.on_signal = std::move(on_signal);
  // Blocking comes first; if it fails, both descriptors stay at -1 and no thread starts, so
  // active() is false and the destructor does nothing.
  if (pthread_sigmask(SIG_BLOCK, &signals, &c.previous) != 0) return;
  SignalWait& w = c.wait;
  w.signals_fd_ = ::signalfd(-1, &signals, SFD_CLOEXEC);
  w.stop_fd_ = ::eventfd(0, EFD_CLOEXEC);
  if (w.signals_fd_ >= 0 && w.stop_fd_ >= 0) {
    try {
      // The thread reads only the core, which outlives it.
      c.thread = std::thread([&c] {
        // A timeout of -1 waits without end, so the timeout value 0 never comes back; 0 from a
        // stop and -1 from a failure both skip the callback.
        const int first = c.wait.next(-1, 0);
        if (first > 0) c.on_signal(first, c.wait);
      });
      return;
    } catch (const std::system_error&) {
    }
  }
  if (w.signals_fd_ >= 0) ::close(w.signals_fd_);
  if (w.stop_fd_ >= 0) ::close(w.stop_fd_);
  w.signals_fd_ = w.stop_fd_ = -1;
  pthread_sigmask(SIG_SETMASK, &c.previous, nullptr);
}

bool SignalThread::active() const { return core_->thread.joinable(); }

int SignalWait::next(int timeout_ms, int timed_out_as) noexcept {
  pollfd fds[2] = {{signals_fd_, POLLIN, 0}, {stop_fd_, POLLIN, 0}};
  for (;;) {
    const int ready = ::poll(fds, 2, timeout_ms);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (ready == 0) return timed_out_as;
    // The stop descriptor is checked before the signals, so destruction ends the wait even while a
    // signal is still pending.
    if (fds[1].revents != 0) return 0;
    if (fds[0].revents == 0) continue;
    signalfd_siginfo info;
    const ssize_t n = ::read(signals_fd_, &info, sizeof info);
    if (n == sizeof info) return static_cast<int>(info.ssi_signo);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return -1;
  }
}

SignalThread::~SignalThread() {
  Core& c = *core_;
  if (!c.thread.joinable()) return;
  const uint64_t one = 1;
  // Should the write fail, the thread would never wake: then leave it be
  // rather than hang the process's end on it; it still reads the core.
  if (::write(c.wait.stop_fd_, &one, sizeof one) != sizeof one) {
    // Releasing the core without deleting it keeps the detached thread's reference to it valid.
    c.thread.detach();
    (void)core_.release();
    return;
  }
  c.thread.join();
  ::close(c.wait.signals_fd_);
  ::close(c.wait.stop_fd_);
  pthread_sigmask(SIG_SETMASK, &c.previous, nullptr);
}

}  // namespace scen::platform
