#include "util/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string_view>

namespace zelt {
namespace {

std::string SystemErrorText(int err) {
  char buffer[256];
  // The GNU strerror_r returns the text, which may or may not live in `buffer`.
  return ::strerror_r(err, buffer, sizeof buffer);
}

Error FileError(std::string_view what, const std::filesystem::path& path, std::string reason) {
  return Error{std::string(what) + " " + path.string(), std::move(reason)};
}

Error SystemError(std::string_view what, const std::filesystem::path& path, int err) {
  return FileError(what, path, SystemErrorText(err));
}

std::string_view KindOfFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "of an unknown kind";
}

Error NotRegular(std::string_view what, const std::filesystem::path& path, mode_t mode) {
  return FileError(what, path, "not a regular file (" + std::string(KindOfFile(mode)) + ")");
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// --- Permissions of a written file --------------------------------------------------------------

// The process's file mode creation mask. umask() can only be read by setting it, which would
// briefly give files that other threads create the wrong mode, so it is read from
// /proc/self/status. Where that is unavailable, 077 is assumed: a new file is then private to
// its owner rather than more open than the user may have wanted.
mode_t CurrentUmask() {
  constexpr mode_t kFallback = 077;
  Descriptor fd(::open("/proc/self/status", O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return kFallback;
  std::string text;
  char chunk[1024];
  for (;;) {
    ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(chunk, static_cast<std::size_t>(got));
  }
  constexpr std::string_view kKey = "\nUmask:";
  const std::size_t at = text.find(kKey);
  if (at == std::string::npos) return kFallback;
  std::size_t i = at + kKey.size();
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  mode_t mask = 0;
  std::size_t digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '7' && digits < 4; ++i, ++digits) {
    mask = static_cast<mode_t>(mask * 8 + static_cast<mode_t>(text[i] - '0'));
  }
  return digits > 0 ? (mask & 0777) : kFallback;
}

// The mode of the file that replaces one of mode `old_mode` (nothing: a new file). The rule:
//  - a new file gets 0666 & ~umask, as open(..., 0666) would give it;
//  - a replaced file keeps its owner read/write bits and its group/world read bits, so a file
//    the user made private or shared stays so;
//  - group and world write are kept only where 0666 & ~umask has them too, so a 0666 file
//    written under the usual 022 umask becomes 0644 instead of staying world-writable;
//  - execute, setuid, setgid and sticky bits are dropped: these are data files, and a 04755
//    target must not turn the new bytes into a setuid file.
mode_t ModeForNewFile(std::optional<mode_t> old_mode) {
  const mode_t allowed = 0666 & ~CurrentUmask();
  if (!old_mode) return allowed;
  return (*old_mode & 0644) | (*old_mode & 0022 & allowed);
}

// --- Temporary files ----------------------------------------------------------------------------

constexpr std::string_view kTempInfix = ".tmp-";
constexpr std::size_t kTempSuffixLength = 6;
constexpr std::string_view kTempAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string RandomTempSuffix() {
  unsigned char random[kTempSuffixLength];
  if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
    // Only uniqueness matters (the file is created exclusively and retried), not secrecy.
    static std::atomic<unsigned> counter{0};
    auto mix =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        (static_cast<std::uint64_t>(::getpid()) << 32) ^ ++counter;
    for (auto& byte : random) {
      byte = static_cast<unsigned char>(mix);
      mix = mix * 6364136223846793005u + 1442695040888963407u;
      byte ^= static_cast<unsigned char>(mix >> 56);
    }
  }
  std::string suffix;
  for (unsigned char byte : random) suffix += kTempAlphabet[byte % kTempAlphabet.size()];
  return suffix;
}

bool IsTempNameFor(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + kTempSuffixLength || !name.starts_with(prefix)) return false;
  name.remove_prefix(prefix.size());
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return kTempAlphabet.find(c) != std::string_view::npos; });
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// Removes "<name>.tmp-XXXXXX" regular files beside `path` that no running write holds. A write
// holds an exclusive flock on its temporary file from before the file has that name until it is
// renamed, and the kernel drops the lock of a killed process, so a lock that can be taken marks a
// leftover. An empty file is passed over: where a temporary file must be created under its name
// (TempKind::kNamed), that is a write in the instant between creating and locking it. Best
// effort: a folder that cannot be listed or a file that cannot be removed does not stop the write.
void RemoveStaleTemporaries(const std::filesystem::path& path) {
  const std::string prefix = path.filename().string() + std::string(kTempInfix);
  DIR* dir = ::opendir(FolderOf(path).c_str());
  if (dir == nullptr) return;
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(dir)) {
    if (IsTempNameFor(entry->d_name, prefix)) names.emplace_back(entry->d_name);
  }
  const int dir_fd = ::dirfd(dir);
  for (const auto& name : names) {
    Descriptor fd(
        ::openat(dir_fd, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) continue;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;  // a write in progress
    struct stat info;
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0) continue;
    ::unlinkat(dir_fd, name.c_str(), 0);
  }
  ::closedir(dir);
}

enum class WriteStep { kDone, kUnsupported, kFailed };

// How a write makes its temporary file.
enum class TempKind {
  kUnnamed,  // O_TMPFILE: named only once its bytes are written and it is locked
  kNamed,    // created under its name, then locked at once
};

// Makes the rename itself durable. Some filesystems refuse fsync on a folder; the new file is
// complete in either case, so failures are not reported.
void SyncFolder(const std::filesystem::path& folder) {
  Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) ::fsync(fd.get());
}

// Writes `bytes` to a locked temporary file beside `path` and renames it over `path`. The lock is
// held from before the file has a name until after the rename, so no clean-up can take it. With
// kUnnamed, kUnsupported when this filesystem (or a missing /proc) does not allow it; nothing is
// left behind then.
WriteStep WriteThroughTemporary(const std::filesystem::path& path,
                                std::span<const std::uint8_t> bytes, mode_t mode, TempKind kind,
                                Error& error) {
  std::string temp;
  int raw_fd = -1;
  if (kind == TempKind::kUnnamed) {
    raw_fd = ::open(FolderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (raw_fd < 0) return WriteStep::kUnsupported;
  } else {
    for (int attempt = 0; attempt < 100 && raw_fd < 0; ++attempt) {
      temp = path.string() + std::string(kTempInfix) + RandomTempSuffix();
      raw_fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (raw_fd < 0 && errno != EEXIST) break;
    }
    if (raw_fd < 0) {
      error = SystemError("cannot create a file beside", path, errno);
      return WriteStep::kFailed;
    }
  }
  Descriptor fd(raw_fd);
  // Where the filesystem has no locks, a named file's clean-up is merely racier.
  int locked;
  do {
    locked = ::flock(fd.get(), LOCK_EX);  // a clean-up may hold it for a moment
  } while (locked != 0 && errno == EINTR);

  auto fail = [&](std::string_view what, int err) {
    if (!temp.empty()) ::unlink(temp.c_str());
    error = SystemError(what, path, err);
    return WriteStep::kFailed;
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t put = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      return fail("cannot write", errno);
    }
    done += static_cast<std::size_t>(put);
  }
  // A filesystem without Unix modes may refuse fchmod; the file then keeps the private 0600.
  ::fchmod(fd.get(), mode);
  if (::fsync(fd.get()) != 0) return fail("cannot flush", errno);
  if (kind == TempKind::kUnnamed) {
    // The unnamed file gets its temporary name only now, complete and locked.
    const std::string self = "/proc/self/fd/" + std::to_string(fd.get());
    for (int attempt = 0; attempt < 100 && temp.empty(); ++attempt) {
      std::string name = path.string() + std::string(kTempInfix) + RandomTempSuffix();
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        temp = std::move(name);
      } else if (errno != EEXIST) {
        return WriteStep::kUnsupported;
      }
    }
    if (temp.empty()) return fail("cannot name a file beside", EEXIST);
  }
  // Renamed while still open, so the lock covers the temporary file until it has its final name.
  // The bytes are on disk by now; closing afterwards cannot lose them.
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace", errno);
  SyncFolder(FolderOf(path));
  return WriteStep::kDone;
}

}  // namespace

Result<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path,
                                                std::size_t max_bytes) {
  // O_NONBLOCK makes opening a FIFO return at once instead of waiting for a writer; the type is
  // checked on the open descriptor, so nothing can be swapped in between.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) {
    return SystemError("cannot open", path, errno);
  }
  struct stat info;
  if (::fstat(fd.get(), &info) != 0) {
    return SystemError("cannot read", path, errno);
  }
  if (!S_ISREG(info.st_mode)) {
    return NotRegular("cannot read", path, info.st_mode);
  }
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return SystemError("cannot read", path, errno);
  }
  std::vector<std::uint8_t> bytes;
  if (info.st_size > 0) {
    bytes.reserve(std::min(max_bytes, static_cast<std::size_t>(info.st_size)));
  }
  std::uint8_t chunk[65536];
  while (bytes.size() < max_bytes) {
    std::size_t want = std::min(sizeof chunk, max_bytes - bytes.size());
    ssize_t got = ::read(fd.get(), chunk, want);
    if (got < 0) {
      if (errno == EINTR) continue;
      return SystemError("cannot read", path, errno);
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  return bytes;
}

Result<PathKind> InspectPath(const std::filesystem::path& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) == 0) {
    if (S_ISREG(info.st_mode)) return PathKind::kRegular;
    if (S_ISDIR(info.st_mode)) return PathKind::kDirectory;
    return PathKind::kOther;
  }
  const int err = errno;
  if (err != ENOENT) {
    return SystemError("cannot check", path, err);
  }
  // ENOENT also comes from a symbolic link whose target is missing; such a link is there, and
  // taking it for "no file" would quietly ignore what the user put in place.
  struct stat link;
  if (::lstat(path.c_str(), &link) == 0) {
    return FileError("cannot check", path, "a symbolic link to a missing file");
  }
  return PathKind::kMissing;
}

Status WriteFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  if (!path.has_filename()) {
    return FileError("cannot write", path, "no file name");
  }

  // What is replaced, and the mode it had.
  std::optional<mode_t> old_mode;
  struct stat entry;
  if (::lstat(path.c_str(), &entry) == 0) {
    if (S_ISREG(entry.st_mode)) {
      old_mode = entry.st_mode;
    } else if (S_ISLNK(entry.st_mode)) {
      // The link is replaced by the new file (the rename acts on the name), so its target is
      // never written; the target's mode is the one the user saw for "the file".
      struct stat target;
      if (::stat(path.c_str(), &target) == 0) {
        if (!S_ISREG(target.st_mode)) {
          return NotRegular("will not replace", path, target.st_mode);
        }
        old_mode = target.st_mode;
      } else if (errno != ENOENT) {
        return SystemError("will not replace", path, errno);
      }
    } else {
      return NotRegular("will not replace", path, entry.st_mode);
    }
  } else if (errno != ENOENT) {
    return SystemError("cannot write", path, errno);
  }

  RemoveStaleTemporaries(path);
  const mode_t mode = ModeForNewFile(old_mode);
  Error error;
  WriteStep step = WriteThroughTemporary(path, bytes, mode, TempKind::kUnnamed, error);
  if (step == WriteStep::kUnsupported) {
    step = WriteThroughTemporary(path, bytes, mode, TempKind::kNamed, error);
  }
  if (step != WriteStep::kDone) return error;
  return Ok();
}

}  // namespace zelt
