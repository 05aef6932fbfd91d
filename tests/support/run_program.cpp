/*
 * Starts programs under test with posix_spawn in an environment whose home and XDG folders are
 * replaced, and feeds standard input from a file. Standard output and error are collected through
 * files in a temporary folder that is removed afterwards. RunProgram gives each run a fresh home,
 * while RunProgramAtHome keeps the caller's home and applies environment overrides. Both go
 * through Run, which polls the child and kills it once the timeout passes.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string_view>
#include <thread>

// The process's own environment, which IsolatedEnvironment copies except for the replaced names.
extern char** environ;

namespace zelt::test_support {

// A file that cannot be opened yields an empty string.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zelt-test-XXXXXX").string();
  // mkdtemp fills in the six X's in place and creates the folder with mode 0700; without it no
  // test can run, so failure aborts.
  if (!mkdtemp(pattern.data())) std::abort();
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> IsolatedEnvironment(const std::filesystem::path& home,
                                             const std::vector<std::string>& overrides) {
  std::vector<std::string> replaced = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                                       "XDG_CACHE_HOME"};
  // The name is the text before '=', or the whole entry for a bare "NAME", so both forms drop the
  // inherited variable; "DISPLAY=:5" gives "DISPLAY".
  for (const auto& entry : overrides) replaced.push_back(entry.substr(0, entry.find('=')));
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view variable(*entry);
    const bool user_folder = std::any_of(replaced.begin(), replaced.end(), [&](const auto& name) {
      // The '=' must follow the name directly, so replacing "HOME" keeps "HOME_EXTRA=x".
      return variable.starts_with(name) && variable.size() > name.size() &&
             variable[name.size()] == '=';
    });
    if (!user_folder) environment.emplace_back(variable);
  }
  // Bare names were only for removal; entries with '=' are added back here.
  for (const auto& entry : overrides) {
    if (entry.find('=') != std::string::npos) environment.push_back(entry);
  }
  // These paths are only named here, not created.
  environment.push_back("HOME=" + home.string());
  environment.push_back("XDG_CONFIG_HOME=" + (home / ".config").string());
  environment.push_back("XDG_DATA_HOME=" + (home / ".local/share").string());
  environment.push_back("XDG_STATE_HOME=" + (home / ".local/state").string());
  environment.push_back("XDG_CACHE_HOME=" + (home / ".cache").string());
  return environment;
}

namespace {

ProgramResult Run(const std::filesystem::path& home, const std::string& program,
                  const std::vector<std::string>& args, const std::string& input,
                  const std::vector<std::string>& overrides, std::chrono::seconds timeout) {
  TempDir dir;
  std::vector<std::string> environment = IsolatedEnvironment(home, overrides);
  std::vector<char*> envp;
  // envp points into the strings of `environment`, which must outlive the spawn.
  for (auto& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  const std::string in_path = dir.File("in"), out_path = dir.File("out"),
                    err_path = dir.File("err");
  // An empty input gives an empty file, so the child reads end of file at once.
  std::ofstream(in_path, std::ios::binary) << input;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in_path.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  ProgramResult result;
  // posix_spawn does not search PATH, so `program` must be a path. If spawning fails, exit_code
  // stays -1 and out and err come back empty.
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
    // A program that hangs is stopped and reported, so a test fails instead of hanging too.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        // This blocking wait reaps the killed child, so its status carries SIGKILL and exit_code
        // becomes 128 + 9 = 137.
        waitpid(pid, &status, 0);
        result.timed_out = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  // The files are read after the child has ended, so they hold all its output, and before `dir`
  // removes them.
  result.out = ReadText(out_path);
  result.err = ReadText(err_path);
  return result;
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input, std::chrono::seconds timeout) {
  TempDir home;
  return Run(home.path(), program, args, input, {}, timeout);
}

ProgramResult RunProgramAtHome(const std::filesystem::path& home, const std::string& program,
                               const std::vector<std::string>& args,
                               const std::vector<std::string>& environment,
                               std::chrono::seconds timeout) {
  return Run(home, program, args, "", environment, timeout);
}

}  // namespace zelt::test_support
