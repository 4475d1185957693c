#include "platform/ending_requests.h"

#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <thread>

namespace scen::platform {

struct EndingRequests::State {
  std::function<void()> on_request;
  std::chrono::milliseconds grace{0};
  sigset_t previous{};
  int signals_fd = -1;
  int stop_fd = -1;
  std::thread thread;

  // 0: stopped; -1: the wait failed; otherwise the signal's number.
  // `timeout_ms` -1 waits without end; a timeout gives the number of
  // `timed_out_as`.
  int next_signal(int timeout_ms, int timed_out_as) noexcept {
    pollfd fds[2] = {{signals_fd, POLLIN, 0}, {stop_fd, POLLIN, 0}};
    for (;;) {
      const int ready = ::poll(fds, 2, timeout_ms);
      if (ready < 0) {
        if (errno == EINTR) continue;
        return -1;
      }
      if (ready == 0) return timed_out_as;
      if (fds[1].revents != 0) return 0;
      if (fds[0].revents == 0) continue;
      signalfd_siginfo info;
      const ssize_t n = ::read(signals_fd, &info, sizeof info);
      if (n == sizeof info) return static_cast<int>(info.ssi_signo);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      return -1;
    }
  }

  void wait() noexcept {
    const int first = next_signal(-1, 0);
    if (first <= 0) return;
    on_request();
    // Whatever comes next, a second request or the end of the grace,
    // ends the process unless the command has ended first.
    const int then = next_signal(static_cast<int>(grace.count()), first);
    if (then == 0) return;
    ::_exit(128 + (then > 0 ? then : first));
  }
};

EndingRequests::EndingRequests(std::function<void()> on_request, std::chrono::milliseconds grace)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.on_request = std::move(on_request);
  s.grace = grace;
  sigset_t ending;
  sigemptyset(&ending);
  sigaddset(&ending, SIGINT);
  sigaddset(&ending, SIGTERM);
  if (pthread_sigmask(SIG_BLOCK, &ending, &s.previous) != 0) return;
  s.signals_fd = ::signalfd(-1, &ending, SFD_CLOEXEC);
  s.stop_fd = ::eventfd(0, EFD_CLOEXEC);
  if (s.signals_fd >= 0 && s.stop_fd >= 0) {
    try {
      s.thread = std::thread([&s] { s.wait(); });
      return;
    } catch (const std::system_error&) {
    }
  }
  if (s.signals_fd >= 0) ::close(s.signals_fd);
  if (s.stop_fd >= 0) ::close(s.stop_fd);
  s.signals_fd = s.stop_fd = -1;
  pthread_sigmask(SIG_SETMASK, &s.previous, nullptr);
}

bool EndingRequests::active() const { return state_->thread.joinable(); }

EndingRequests::~EndingRequests() {
  State& s = *state_;
  if (!s.thread.joinable()) return;
  const uint64_t one = 1;
  // Should the write fail, the thread would never wake: then leave it be
  // rather than hang the process's end on it.
  if (::write(s.stop_fd, &one, sizeof one) != sizeof one) {
    s.thread.detach();
    (void)state_.release();  // the detached thread still reads it
    return;
  }
  s.thread.join();
  ::close(s.signals_fd);
  ::close(s.stop_fd);
  pthread_sigmask(SIG_SETMASK, &s.previous, nullptr);
}

}  // namespace scen::platform
