/*
 * Tests the choice of a per-user private folder for runtime files. When $XDG_RUNTIME_DIR is a
 * folder of mode 0700, its zelt507k subfolder is used. When the variable is unset, relative or
 * open to others, a zelt507k-<euid> folder under $TMPDIR is made or reused instead. That folder is
 * refused if it is open to others, a symbolic link, not a folder, or owned by another user. The
 * file also tests PeerUserId, which reports the user at the other end of a Unix socket.
 */
#include "util/runtime_folder.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/scoped_env.h"

namespace zelt {
namespace {

namespace fs = std::filesystem;
using test_support::ScopedEnv;
using test_support::TempDir;

// lstat reports a symbolic link's own mode rather than its target's; the mask keeps the
// permission, setuid, setgid and sticky bits and drops the file type.
mode_t ModeOf(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

TEST(PrivateRuntimeFolder, IsTheSessionsRuntimeFolderWhenThatIsPrivate) {
  TempDir runtime, tmp;
  ::chmod(runtime.path().c_str(), 0700);
  ScopedEnv xdg("XDG_RUNTIME_DIR", runtime.path().c_str());
  ScopedEnv tmpdir("TMPDIR", tmp.path().c_str());
  auto folder = PrivateRuntimeFolder();
  ASSERT_TRUE(folder) << folder.error().Text();
  // The subfolder is made inside the runtime folder and is itself mode 0700.
  EXPECT_EQ(*folder, runtime.path() / "zelt507k");
  EXPECT_EQ(ModeOf(*folder), 0700u);
}

// Without a private runtime folder of the session's, a folder of one's own in the temporary
// folder; the folder is checked, so one another user made first is never used.
TEST(PrivateRuntimeFolder, FallsBackToAFolderOfOnesOwnAndRefusesAnyOther) {
  TempDir runtime, tmp;
  ::chmod(runtime.path().c_str(), 0755);  // not private: passed over
  ScopedEnv tmpdir("TMPDIR", tmp.path().c_str());
  const fs::path own = tmp.path() / ("zelt507k-" + std::to_string(::geteuid()));
  // A null value unsets the variable; all three settings fall back to the same folder, so the
  // later passes also show that the folder made the first time is reused.
  for (const char* xdg : {static_cast<const char*>(nullptr), runtime.path().c_str(), "relative"}) {
    ScopedEnv runtime_dir("XDG_RUNTIME_DIR", xdg);
    auto folder = PrivateRuntimeFolder();
    ASSERT_TRUE(folder) << folder.error().Text();
    EXPECT_EQ(*folder, own);
    EXPECT_EQ(ModeOf(own), 0700u);
  }

  ScopedEnv runtime_dir("XDG_RUNTIME_DIR", nullptr);
  struct Case {
    const char* name;
    std::function<void()> plant;
    std::string refusal;
  };
  const std::vector<Case> cases = {
      {"open to others", [&] { fs::create_directory(own), ::chmod(own.c_str(), 0755); },
       "other users may use it (mode 0755)"},
      {"a symbolic link", [&] { fs::create_symlink(tmp.path(), own); }, "it is a symbolic link"},
      {"a file", [&] { std::ofstream(own) << "x"; }, "it is not a folder"},
  };
  for (const Case& c : cases) {
    // Each case starts from nothing at the fallback path and then plants one kind of impostor
    // there.
    fs::remove_all(own);
    c.plant();
    auto folder = PrivateRuntimeFolder();
    ASSERT_FALSE(folder) << c.name;
    EXPECT_EQ(folder.error().Text(), "will not use " + own.string() + ": " + c.refusal) << c.name;
  }
}

TEST(PrivateRuntimeFolder, RefusesAFolderAnotherUserMadeFirst) {
  // Giving a folder to another user needs root, so the expected fallback name here ends in root's
  // id, 0.
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a folder that is another user's";
  TempDir tmp;
  ScopedEnv tmpdir("TMPDIR", tmp.path().c_str());
  ScopedEnv runtime_dir("XDG_RUNTIME_DIR", nullptr);
  const fs::path own = tmp.path() / "zelt507k-0";
  ASSERT_EQ(::mkdir(own.c_str(), 0700), 0);
  ASSERT_EQ(::chown(own.c_str(), 65534, 65534), 0);
  auto folder = PrivateRuntimeFolder();
  ASSERT_FALSE(folder);
  EXPECT_EQ(folder.error().Text(),
            "will not use " + own.string() + ": it belongs to user 65534, not to this user (0)");
}

TEST(PeerUserId, IsTheUserAtTheOtherEndOfALocalSocket) {
  int ends[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  EXPECT_EQ(PeerUserId(ends[0]), ::geteuid());
  ::close(ends[0]);
  ::close(ends[1]);
  // -1 is not a socket, so no user comes back.
  EXPECT_FALSE(PeerUserId(-1));

  // A connection another user's process made.
  if (::geteuid() != 0) GTEST_SKIP() << "only root can connect as another user";
  TempDir dir;
  ::chmod(dir.path().c_str(), 0777);
  const std::string path = dir.File("socket");
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Copying at most one byte less than the field leaves the zeroed last byte as the terminator.
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::chmod(path.c_str(), 0777);
  ASSERT_EQ(::listen(server, 1), 0);
  const pid_t other = ::fork();
  if (other == 0) {
    const int client = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // The child changes its group before its user, since setgid is no longer allowed once root is
    // given up; the accepted end then belongs to user 65534.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(1);
    ::_exit(::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ? 0 : 2);
  }
  // accept blocks until the child connects, and a backlog of 1 is enough for the one client.
  const int accepted = ::accept(server, nullptr, nullptr);
  ASSERT_GE(accepted, 0);
  EXPECT_EQ(PeerUserId(accepted), static_cast<uid_t>(65534));
  int status = 0;
  ::waitpid(other, &status, 0);
  // Exit status 0 shows the child connected; 1 means it could not switch user, and 2 means connect
  // failed.
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ::close(accepted);
  ::close(server);
}

}  // namespace
}  // namespace zelt
