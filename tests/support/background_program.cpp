/*
 * Runs a program beside the test with posix_spawn. Its standard input comes from a file or
 * /dev/null, and its output and error go to files in the object's temporary directory so they can
 * be read while it runs and after. pid_ stays -1 when the spawn fails, and every method then
 * treats the program as ended. A reaped child cannot be waited for again, so whichever method
 * reaps it sets finished_ and keeps status_ for Finish. The destructor kills and reaps a child no
 * method reaped.
 */
#include "support/background_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <thread>

namespace zelt::test_support {

BackgroundProgram::BackgroundProgram(const std::filesystem::path& home, const std::string& program,
                                     const std::vector<std::string>& args,
                                     const std::vector<std::string>& environment,
                                     const std::string& input) {
  std::vector<std::string> variables = IsolatedEnvironment(home, environment);
  std::vector<char*> envp;
  // envp and argv point into variables, program and args, which all outlive the posix_spawn call
  // below.
  for (auto& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  std::string input_path = "/dev/null";
  if (!input.empty()) {
    input_path = dir_.File("in");
    std::ofstream(input_path, std::ios::binary) << input;
  }
  posix_spawn_file_actions_addopen(&actions, 0, input_path.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, dir_.File("out").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, dir_.File("err").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  // posix_spawn takes program as a path with no PATH search. On failure pid_ stays -1.
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
    pid_ = pid;
  }
  posix_spawn_file_actions_destroy(&actions);
}

BackgroundProgram::~BackgroundProgram() {
  if (pid_ <= 0 || finished_) return;
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
}

bool BackgroundProgram::Ended(int& status) {
  // waitpid with WNOHANG returns 0 while the child runs, so a reaped child and a waitpid error
  // both count as ended. A status reaped here must be kept by the caller.
  return pid_ <= 0 || finished_ || waitpid(pid_, &status, WNOHANG) != 0;
}

bool BackgroundProgram::Kill() {
  if (pid_ <= 0 || finished_) return false;
  int status = 0;
  // A child that already exited is reaped here; a running one is killed and then reaped. Either
  // way its status is kept for Finish.
  const bool running = waitpid(pid_, &status, WNOHANG) == 0;
  if (running) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
  }
  finished_ = true;
  status_ = status;
  return running;
}

bool BackgroundProgram::WaitForError(std::string_view text, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (ReadText(dir_.File("err")).find(text) != std::string::npos) return true;
    int status = 0;
    if (Ended(status)) {
      if (pid_ > 0 && !finished_) {
        // Keep its exit status for Finish.
        finished_ = true;
        status_ = status;
      }
      // Checks once more, because the text may have been written just before the program exited.
      return ReadText(dir_.File("err")).find(text) != std::string::npos;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

ProgramResult BackgroundProgram::Finish(std::chrono::seconds timeout) {
  ProgramResult result;
  if (pid_ <= 0) return result;
  // status_ already holds the status when an earlier call reaped the child.
  int status = status_;
  if (!finished_) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        result.timed_out = true;
        break;
      }
      // Fine-grained, so the time a run took is measured to the millisecond.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    finished_ = true;
  }
  // A death by signal maps to 128 plus the signal, so a SIGKILL at the timeout gives 137.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = ReadText(dir_.File("out"));
  result.err = ReadText(dir_.File("err"));
  return result;
}

}  // namespace zelt::test_support
