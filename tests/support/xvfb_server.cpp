#include "support/xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace zelt::test_support {

XvfbServer::XvfbServer() {
  int fds[2];
  if (pipe(fds) != 0) return;
  const std::string fd_text = std::to_string(fds[1]);
  std::vector<std::string> args = {"Xvfb", "-displayfd", fd_text,     "-screen",
                                   "0",    "640x480x24", "-nolisten", "tcp"};
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const bool spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (!spawned) {
    close(fds[0]);
    return;
  }
  pid_ = pid;
  // The server writes its display number once it accepts clients; give it ten seconds.
  std::string number;
  pollfd ready{fds[0], POLLIN, 0};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline && poll(&ready, 1, 100) >= 0) {
    if (!(ready.revents & (POLLIN | POLLHUP))) continue;
    char c;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (!number.empty()) display_ = ":" + number;
}

XvfbServer::~XvfbServer() {
  // The clients go before their server.
  other_client_.reset();
  window_manager_.reset();
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
}

std::string InstalledProgram(const std::string& program) {
  for (const char* folder : {"/usr/local/bin/", "/usr/bin/"}) {
    if (access((folder + program).c_str(), X_OK) == 0) return folder + program;
  }
  return program;
}

ProgramResult XvfbServer::Run(const std::string& program,
                              const std::vector<std::string>& args) const {
  return RunProgramAtHome(home_.path(), InstalledProgram(program), args, {"DISPLAY=" + display_},
                          std::chrono::seconds(20));
}

std::unique_ptr<BackgroundProgram> XvfbServer::Start(const std::string& program,
                                                     const std::vector<std::string>& args) const {
  return std::make_unique<BackgroundProgram>(home_.path(), InstalledProgram(program), args,
                                             std::vector<std::string>{"DISPLAY=" + display_});
}

namespace {

// Polls `ready` every 50 ms for `limit` (thirty seconds unless told): a loaded machine (two test
// runs, a build) can take many seconds to start a window manager, and the wait only ever bounds a
// failure.
template <typename Ready>
bool WaitUntil(Ready ready, std::chrono::seconds limit = std::chrono::seconds(30)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace

std::string XvfbServer::StartDesktop() {
  if (!running()) return "Xvfb did not start";
  // The window manager is up once it names the current desktop; a window mapped before that may
  // stay unmanaged and unseen. Rarely, in a full test run, one never comes up: it is started once
  // more, and what it printed is kept for the message.
  for (int attempt = 1;; ++attempt) {
    window_manager_ = Start("openbox", {});
    const auto named_desktop = [this] { return Run("xdotool", {"get_desktop"}).exit_code == 0; };
    if (WaitUntil(named_desktop, std::chrono::seconds(20))) break;
    const ProgramResult said = window_manager_->Finish(std::chrono::seconds(1));
    if (attempt == 2) return "openbox did not come up: " + said.err;
  }
  other_client_ = Start("xterm", {"-geometry", "40x10+320+40", "-e", "sleep", "600"});
  const bool shown = WaitUntil([this] {
    const ProgramResult found = Run("xdotool", {"search", "--onlyvisible", "--class", "xterm"});
    other_window_ = found.exit_code == 0 ? found.out.substr(0, found.out.find('\n')) : "";
    return !other_window_.empty();
  });
  if (!shown) return "the xterm's window did not appear";
  // The window manager gives a new window the focus, unless its focus-stealing guard holds it
  // back on a slow start; activating it is what a user's click would do.
  const bool focused = WaitUntil([this] {
    if (ActiveWindow() == other_window_) return true;
    Run("xdotool", {"windowactivate", other_window_});
    return false;
  });
  return focused ? "" : "the xterm did not get the focus";
}

std::string XvfbServer::ActiveWindow() const {
  const ProgramResult active = Run("xdotool", {"getactivewindow"});
  return active.exit_code == 0 ? active.out.substr(0, active.out.find('\n')) : "";
}

bool XvfbServer::WaitForFocus(const std::string& window) const {
  return WaitUntil([&] { return ActiveWindow() == window; });
}

}  // namespace zelt::test_support
