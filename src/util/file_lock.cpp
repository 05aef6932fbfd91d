#include "util/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <thread>
#include <utility>

namespace zelt {
namespace {

constexpr std::chrono::milliseconds kRetryEvery{10};

std::string SystemErrorText(int err) {
  char buffer[256];
  return ::strerror_r(err, buffer, sizeof buffer);
}

// The lock file, opened without following a symbolic link. A lock file that may not be created or
// written (a read-only folder that has one) is opened for reading: a read-only descriptor locks as
// well.
int OpenLockFile(const std::filesystem::path& path) {
  // O_NONBLOCK keeps open from waiting on a FIFO writer; O_NOFOLLOW makes a symbolic link fail
  // with ELOOP, which Acquire reports as a link.
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
  if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    // The first error is put back if the read-only open also fails, so the message gives why the
    // file could not be created or written.
    const int err = errno;
    fd = ::open(path.c_str(), O_RDONLY | kFlags);
    if (fd < 0) errno = err;
  }
  return fd;
}

}  // namespace

FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

// Exchanging in -1 leaves the moved-from lock empty, so its destructor closes nothing; the
// self-check keeps a self-move from closing the descriptor it would then keep.
FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FileLock::~FileLock() { Release(); }

void FileLock::Release() {
  // Closing the only descriptor of this open file drops its lock.
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

Result<FileLock> FileLock::Acquire(const std::filesystem::path& lock_path,
                                   std::chrono::milliseconds wait, Error busy) {
  const int fd = OpenLockFile(lock_path);
  if (fd < 0) {
    const int err = errno;
    return Error{"cannot lock " + lock_path.string(),
                 err == ELOOP ? "it is a symbolic link" : SystemErrorText(err)};
  }
  // Wrapped before the type check so that every early return below closes the descriptor.
  FileLock lock(fd);
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    return Error{"cannot lock " + lock_path.string(), "not a regular file"};
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return lock;
    const int err = errno;
    if (err == EINTR) continue;
    // These mean the filesystem cannot lock at all; the descriptor is kept and the lock counts as
    // held.
    if (err == ENOLCK || err == EOPNOTSUPP || err == ENOSYS) return lock;
    if (err != EWOULDBLOCK) {
      return Error{"cannot lock " + lock_path.string(), SystemErrorText(err)};
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return busy;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
        kRetryEvery, deadline - std::chrono::steady_clock::now()));
  }
}

std::filesystem::path LockPathOf(const std::filesystem::path& file) {
  std::filesystem::path lock = file;
  lock += ".lock";
  return lock;
}

std::string WaitText(std::chrono::milliseconds wait) {
  // Whole seconds are given in seconds, anything else in milliseconds: 5000 gives "5 s", 1500
  // gives "1500 ms", and 0 gives "0 s".
  if (wait.count() % 1000 == 0) return std::to_string(wait.count() / 1000) + " s";
  return std::to_string(wait.count()) + " ms";
}

Result<FileLock> LockFileForChange(const std::filesystem::path& file,
                                   std::chrono::milliseconds wait) {
  const std::filesystem::path lock = LockPathOf(file);
  return FileLock::Acquire(
      lock, wait,
      Error{"cannot change " + file.string(), "another program is changing it (it has held " +
                                                  lock.string() + " for over " + WaitText(wait) +
                                                  "); try again when it has finished"});
}

}  // namespace zelt
