#pragma once
// The user's private runtime folder, for what must not be reachable by other users of the machine:
// the window's single-instance socket and the lock that makes one process the mouse's owner at a
// time. A folder in the shared temporary folder under a predictable name could be made first by
// another user, so every folder used is checked to be the user's own and closed to others.

#include <sys/types.h>

#include <filesystem>

#include "util/result.h"

namespace zelt {

// "$XDG_RUNTIME_DIR/zelt507k" when XDG_RUNTIME_DIR names an absolute folder of this user's that
// only they may use (mode 0700, as the session sets it up); else "$TMPDIR/zelt507k-UID" (TMPDIR
// when it is absolute, else /tmp). The folder is made (mode 0700) when it is missing. An error,
// naming the folder and what is wrong, when it is not a folder (a symbolic link included), not
// this user's, or open to other users: then nothing may be put there.
Result<std::filesystem::path> PrivateRuntimeFolder();

// The check behind it: `folder` is a folder (not a symbolic link to one) owned by `uid` that no
// one else may read, write or enter. Nothing when it is, else what is wrong.
Status CheckPrivateFolder(const std::filesystem::path& folder, uid_t uid);

// The user id of the process at the other end of a connected local socket.
Result<uid_t> PeerUserId(int socket_fd);

}  // namespace zelt
