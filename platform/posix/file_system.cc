/*
 * Wraps each file operation around one POSIX call, retrying where a signal may interrupt it and
 * turning errno into strerror's text. File owns one descriptor, closed by its destructor, by
 * move-assignment or by close, after which it holds kNone. A move leaves the source at kNone, so
 * each descriptor is closed once. The free functions look at, replace, link or remove names
 * without opening them.
 */
#include "platform/file_system.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace scen::platform {

namespace {

std::string reason(int err) { return std::strerror(err); }

// Character and block devices and sockets all fall to other.
FileKind kind_of_mode(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::regular;
  if (S_ISDIR(mode)) return FileKind::directory;
  if (S_ISLNK(mode)) return FileKind::link;
  if (S_ISFIFO(mode)) return FileKind::pipe;
  return FileKind::other;
}

// Retries an open a signal interrupted, so a caller sees only a real failure.
int open_retrying(const char* name, int flags, mode_t mode = 0) {
  int fd;
  do fd = ::open(name, flags, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

File::~File() {
  if (handle_ != kNone) ::close(static_cast<int>(handle_));
}

File& File::operator=(File&& other) noexcept {
  // Without this check self-assignment would close the descriptor it then keeps.
  if (this != &other) {
    if (handle_ != kNone) ::close(static_cast<int>(handle_));
    handle_ = other.handle_;
    other.handle_ = kNone;
  }
  return *this;
}

File File::open_for_reading(const std::filesystem::path& p, bool never_wait, std::string& why) {
  // O_NONBLOCK lets a FIFO without a writer open at once instead of blocking; O_CLOEXEC keeps the
  // descriptor out of child programs.
  const int fd = open_retrying(p.c_str(), O_RDONLY | O_CLOEXEC | (never_wait ? O_NONBLOCK : 0));
  // A failed open leaves fd at -1, which equals kNone, so the File returned is not open.
  if (fd < 0) why = reason(errno);
  return File(fd);
}

File File::create_new(const std::filesystem::path& p, bool& taken, std::string& why) {
  // O_EXCL makes the open fail with EEXIST when the name exists, which sets taken.
  const int fd = open_retrying(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  taken = fd < 0 && errno == EEXIST;
  if (fd < 0) why = reason(errno);
  return File(fd);
}

bool File::kind_and_size(FileKind& kind, uint64_t& size, std::string& why) const {
  struct stat st {};
  if (::fstat(static_cast<int>(handle_), &st) != 0) {
    why = reason(errno);
    return false;
  }
  kind = kind_of_mode(st.st_mode);
  // Only a regular file's st_size is reported; other kinds get 0.
  size = kind == FileKind::regular ? static_cast<uint64_t>(st.st_size) : 0;
  return true;
}

int64_t File::read(char* into, size_t n, std::string& why) {
  for (;;) {
    // One read may return fewer than n bytes; the count is returned as it is.
    const ssize_t got = ::read(static_cast<int>(handle_), into, n);
    if (got >= 0) return got;
    if (errno == EINTR) continue;
    why = reason(errno);
    return -1;
  }
}

bool File::write_all(std::string_view bytes, std::string& why) {
  while (!bytes.empty()) {
    // write may take fewer bytes than asked; the loop drops what was written and writes the rest.
    const ssize_t n = ::write(static_cast<int>(handle_), bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      why = reason(errno);
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool File::reserve(uint64_t bytes) {
  // fallocate refuses a zero length, so an empty reservation succeeds without the call.
  if (bytes == 0) return true;
  // Mode 0 grows the file's size to cover the range, which is why it stays that long until
  // truncate.
  return ::fallocate(static_cast<int>(handle_), 0, 0, static_cast<off_t>(bytes)) == 0;
}

bool File::truncate(uint64_t bytes, std::string& why) {
  if (::ftruncate(static_cast<int>(handle_), static_cast<off_t>(bytes)) == 0) return true;
  why = reason(errno);
  return false;
}

bool File::close(std::string& why) {
  const int fd = static_cast<int>(handle_);
  // The handle is cleared first so the destructor never closes it again, even when close fails.
  handle_ = kNone;
  // After EINTR Linux has released the descriptor already.
  if (::close(fd) != 0 && errno != EINTR) {
    why = reason(errno);
    return false;
  }
  return true;
}

bool kind_of_name(const std::filesystem::path& p, FileKind& kind, std::string& why) {
  struct stat st {};
  // lstat looks at the name itself, so a symbolic link is reported as link.
  if (::lstat(p.c_str(), &st) != 0) {
    if (errno == ENOENT) {
      kind = FileKind::missing;
      return true;
    }
    why = reason(errno);
    return false;
  }
  kind = kind_of_mode(st.st_mode);
  return true;
}

// Without O_NONBLOCK an open for writing would wait for a pipe's reader;
// the caller has made sure the name is a regular file, but it may have
// changed since.
bool can_write_existing(const std::filesystem::path& p, std::string& why) {
  const int fd = open_retrying(p.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    why = reason(errno);
    return false;
  }
  if (::close(fd) != 0 && errno != EINTR) {
    why = reason(errno);
    return false;
  }
  return true;
}

// On Linux a file held open elsewhere never stops rename, so nothing is waited for.
bool wait_until_replaceable(const std::filesystem::path&, std::string&) { return true; }

bool replace_file(const std::filesystem::path& from, const std::filesystem::path& to, std::string& why) {
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  why = reason(errno);
  return false;
}

bool link_file(const std::filesystem::path& existing, const std::filesystem::path& new_name, bool& taken,
               std::string& why) {
  taken = false;
  if (::link(existing.c_str(), new_name.c_str()) == 0) return true;
  taken = errno == EEXIST;
  why = reason(errno);
  return false;
}

bool remove_file(const std::filesystem::path& p) noexcept { return ::unlink(p.c_str()) == 0; }

bool directory_writable(const std::filesystem::path& dir, std::string& why) {
  // AT_EACCESS checks with the effective user and group, as creating a file would.
  if (::faccessat(AT_FDCWD, dir.c_str(), W_OK, AT_EACCESS) == 0) return true;
  why = reason(errno);
  return false;
}

long current_process_id() { return static_cast<long>(::getpid()); }

// Signal 0 only checks. EPERM means the process exists under another user, so only ESRCH says it
// is gone.
bool process_may_be_alive(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH; }

}  // namespace scen::platform
