// Start-up of the window: for zelt-config (on a fresh virtual mouse) and for an empty Qt window,
// the time from starting the process to its first painted window and the resident memory at
// that moment, best of five runs each. Needs an X server (run it under xvfb-run).
//   usage: window_start [ZELT_CONFIG EMPTY_QT_WINDOW]

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kRuns = 5;

struct Start {
  double seconds = 0;
  long rss_kb = 0;
};

// One start of `argv`; false when it did not report a first paint.
bool RunOnce(std::vector<std::string> argv, Start& start) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
  std::vector<char*> args;
  for (auto& arg : argv) args.push_back(arg.data());
  args.push_back(nullptr);
  const auto began = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_fds[1]);
  if (spawned != 0) {
    close(pipe_fds[0]);
    std::fprintf(stderr, "window_start: cannot start %s: %s\n", args[0], std::strerror(spawned));
    return false;
  }
  std::string output;
  char buffer[256];
  ssize_t got = 0;
  while (output.find('\n') == std::string::npos &&
         (got = read(pipe_fds[0], buffer, sizeof buffer)) > 0) {
    output.append(buffer, static_cast<std::size_t>(got));
  }
  const auto painted = std::chrono::steady_clock::now();
  close(pipe_fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  const auto at = output.find("rss_kb=");
  if (at == std::string::npos) return false;
  start.seconds = std::chrono::duration<double>(painted - began).count();
  start.rss_kb = std::stol(output.substr(at + 7));
  return true;
}

bool Best(const char* name, const std::vector<std::string>& argv, Start& best) {
  std::vector<Start> starts;
  for (int run = 0; run < kRuns; ++run) {
    Start start;
    if (!RunOnce(argv, start)) {
      std::fprintf(stderr, "window_start: %s reported no first paint\n", name);
      return false;
    }
    starts.push_back(start);
  }
  best.seconds = std::min_element(starts.begin(), starts.end(), [](auto& a, auto& b) {
                   return a.seconds < b.seconds;
                 })->seconds;
  best.rss_kb = std::min_element(starts.begin(), starts.end(), [](auto& a, auto& b) {
                  return a.rss_kb < b.rss_kb;
                })->rss_kb;
  std::printf("%-16s first paint %6.3f s   resident %6.1f MB   (best of %d)\n", name, best.seconds,
              static_cast<double>(best.rss_kb) / 1024.0, kRuns);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string window = argc > 2 ? argv[1] : ZELT_CONFIG_PATH;
  const std::string empty = argc > 2 ? argv[2] : EMPTY_QT_WINDOW_PATH;
  Start ours, floor;
  if (!Best("zelt-config", {window, "--virtual", "--report-first-paint"}, ours)) return 1;
  if (!Best("empty Qt window", {empty}, floor)) return 1;
  std::printf("ratio            time %.2f x   memory %.2f x\n", ours.seconds / floor.seconds,
              static_cast<double>(ours.rss_kb) / static_cast<double>(floor.rss_kb));
  return 0;
}
