// Measures what an idle presence watch costs: runs `zeltctl watch` with no mouse, once listening
// for devices coming and going and once counting them every 3 s, and prints the CPU time each
// spent while idle, scaled to one minute. The CPU time is the kernel's run-time account of the
// process (/proc/PID/schedstat, in nanoseconds), read once the start-up is over and again just
// before the watch ends, so neither the process's start nor its end is counted. The target with
// the monitor is at most 1 ms per minute.
//
// Usage: idle_watch_bench [SECONDS]   (default 20: how long each watch is measured)

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr auto kStartUp = 2s;  // after this the watch has made its first tick and settled

// Nanoseconds the process's threads ran on a CPU so far.
std::optional<double> RunNanoseconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/schedstat");
  double ran = 0;
  if (!(stat >> ran)) return std::nullopt;
  return ran;
}

// The idle CPU milliseconds of `zeltctl watch` over `seconds`, or nothing when it failed.
std::optional<double> IdleCpuMs(std::vector<std::string> args, int seconds) {
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // Only the figures matter here; the watch's own lines would clutter them.
    if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) {
      _exit(126);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  std::this_thread::sleep_for(kStartUp);
  const auto before = RunNanoseconds(child);
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  const auto after = RunNanoseconds(child);
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  if (!before || !after) return std::nullopt;
  return (*after - *before) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
  if (seconds <= 0) {
    std::fprintf(stderr, "usage: idle_watch_bench [SECONDS]\n");
    return 2;
  }
  std::printf("idle presence watch, no mouse, %d s each; CPU time per minute of watching\n",
              seconds);
  struct Run {
    const char* label;
    std::vector<std::string> args;
  };
  const Run runs[] = {
      {"device monitor", {ZELTCTL_PATH, "watch"}},
      {"counting every 3 s", {ZELTCTL_PATH, "watch", "--count"}},
  };
  int failed = 0;
  for (const Run& run : runs) {
    const auto cpu_ms = IdleCpuMs(run.args, seconds);
    if (!cpu_ms) {
      std::printf("  %-20s failed\n", run.label);
      ++failed;
      continue;
    }
    std::printf("  %-20s %9.3f ms per minute  (%.3f ms in %d s)\n", run.label,
                *cpu_ms * 60.0 / seconds, *cpu_ms, seconds);
  }
  return failed ? 1 : 0;
}
