/*
 * Finds or makes the user's private runtime folder and checks it before use. PrivateRuntimeFolder
 * uses a subfolder of XDG_RUNTIME_DIR only once that folder itself passes CheckPrivateFolder.
 * Otherwise it falls back to a uid-named folder under TMPDIR or /tmp. Every failure comes back as
 * an Error naming the folder, and PeerUserId reads the uid of a connected socket's peer.
 */
#include "util/runtime_folder.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace zelt {
namespace {

namespace fs = std::filesystem;

std::string SystemErrorText(int err) {
  char buffer[256];
  return ::strerror_r(err, buffer, sizeof buffer);
}

std::string OctalMode(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

// `folder` made private (mode 0700) unless it is there, then checked.
Result<fs::path> MakePrivateFolder(const fs::path& folder, uid_t uid) {
  // An existing folder is not an error: whether it was made now or earlier, the check that follows
  // decides.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return Error{"cannot make " + folder.string(), SystemErrorText(errno)};
  }
  if (Status checked = CheckPrivateFolder(folder, uid); !checked) return checked.error();
  return folder;
}

}  // namespace

Status CheckPrivateFolder(const fs::path& folder, uid_t uid) {
  struct stat info;
  // lstat sees a symbolic link as itself, so a link to a suitable folder is still refused.
  if (::lstat(folder.c_str(), &info) != 0) {
    return Error{"cannot use " + folder.string(), SystemErrorText(errno)};
  }
  auto refuse = [&](const std::string& why) {
    return Error{"will not use " + folder.string(), why};
  };
  if (S_ISLNK(info.st_mode)) return refuse("it is a symbolic link");
  if (!S_ISDIR(info.st_mode)) return refuse("it is not a folder");
  if (info.st_uid != uid) {
    return refuse("it belongs to user " + std::to_string(info.st_uid) + ", not to this user (" +
                  std::to_string(uid) + ")");
  }
  // Any group or other permission bit refuses the folder: mode 0755 leaves 0055 here and reports
  // "mode 0755".
  if ((info.st_mode & 077) != 0) {
    return refuse("other users may use it (mode " + OctalMode(info.st_mode) + ")");
  }
  return Ok();
}

Result<fs::path> PrivateRuntimeFolder() {
  const uid_t uid = ::geteuid();
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && fs::path(runtime).is_absolute() && CheckPrivateFolder(runtime, uid)) {
    return MakePrivateFolder(fs::path(runtime) / "zelt507k", uid);
  }
  const char* tmp = std::getenv("TMPDIR");
  const fs::path base = tmp && fs::path(tmp).is_absolute() ? fs::path(tmp) : fs::path("/tmp");
  // The uid in the name keeps each user's fallback folder apart.
  return MakePrivateFolder(base / ("zelt507k-" + std::to_string(uid)), uid);
}

Result<uid_t> PeerUserId(int socket_fd) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (::getsockopt(socket_fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0) {
    return Error{"getsockopt(SO_PEERCRED)", SystemErrorText(errno)};
  }
  return credentials.uid;
}

}  // namespace zelt
