#pragma once
// A program run beside the test, for a test that acts while it runs (input to a recording
// zeltctl): its standard error can be watched as it is written, and it is killed if it outlives
// the test.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/run_program.h"

namespace zelt::test_support {

class BackgroundProgram {
 public:
  // Standard input is `input` (/dev/null when empty); the environment as for RunProgramAtHome.
  BackgroundProgram(const std::filesystem::path& home, const std::string& program,
                    const std::vector<std::string>& args,
                    const std::vector<std::string>& environment = {},
                    const std::string& input = "");
  ~BackgroundProgram();
  BackgroundProgram(const BackgroundProgram&) = delete;
  BackgroundProgram& operator=(const BackgroundProgram&) = delete;

  // True once its standard error holds `text`; false when `timeout` passed or it ended first.
  bool WaitForError(std::string_view text, std::chrono::milliseconds timeout);
  // Waits for it to end, killing it after `timeout`.
  ProgramResult Finish(std::chrono::seconds timeout);
  // Kills it with SIGKILL and waits for it; false when it had already ended by itself.
  bool Kill();

 private:
  bool Ended(int& status);

  TempDir dir_;
  int pid_ = -1;
  bool finished_ = false;
  int status_ = 0;  // once finished_
};

}  // namespace zelt::test_support
