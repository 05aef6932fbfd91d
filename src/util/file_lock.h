#pragma once
// Advisory locks (flock) that keep programs from changing one thing at once: every
// read-modify-write of a file the user owns holds the file's lock from its reload to its atomic
// replacement, so a second program's change is made to the first one's result instead of being
// written over by a copy loaded earlier. Readers take no lock: a file replaced atomically is
// always whole.
//
// A lock is an empty file of its own ("<file>.lock" beside the file it guards), since the guarded
// file itself is replaced on every write and a lock on it would go with the old copy.

#include <chrono>
#include <filesystem>

#include "util/result.h"

namespace zelt {

// How long a change waits for another program's lock on a file before it gives up.
inline constexpr std::chrono::milliseconds kFileLockWait{5000};

// An exclusive advisory lock, held until destroyed or released.
class FileLock {
 public:
  FileLock() = default;
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  bool held() const { return fd_ >= 0; }
  void Release();

  // Takes the lock of `lock_path`, creating that empty file when it is missing. While another
  // program holds it, tries again every few milliseconds for up to `wait` and then gives up with
  // `busy`. Any other failure (a folder that does not exist, a lock path that is a symbolic
  // link or a folder) names the lock file and the system's error. On a filesystem without locks
  // the lock is taken as held: nothing can be done there but to go on as before.
  static Result<FileLock> Acquire(const std::filesystem::path& lock_path,
                                  std::chrono::milliseconds wait, Error busy);

 private:
  explicit FileLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

// The lock file that guards `file`: "<file>.lock" in the same folder.
std::filesystem::path LockPathOf(const std::filesystem::path& file);

// The lock every change of `file` holds across its reload, change and replacement. Gives up
// after `wait` with "cannot change FILE: another program is changing it (it has held FILE.lock
// for over 5 s); try again when it has finished".
Result<FileLock> LockFileForChange(const std::filesystem::path& file,
                                   std::chrono::milliseconds wait = kFileLockWait);

// "5 s", "200 ms": a wait as the messages give it.
std::string WaitText(std::chrono::milliseconds wait);

}  // namespace zelt
