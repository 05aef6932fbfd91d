#pragma once
// Runs a program with arguments and optional standard input, capturing its output and exit code.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace zelt::test_support {

struct ProgramResult {
  int exit_code = -1;  // 128 + the signal when a signal ended it
  bool timed_out = false;
  std::string out;
  std::string err;
};

// The program sees a fresh, empty home and XDG folders of its own, never the user's. It is
// killed when it runs longer than `timeout`.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input = "",
                         std::chrono::seconds timeout = std::chrono::seconds(100));

// The same with a home folder the caller keeps, so several runs share the user's files, and with
// `environment` applied on top: "NAME=VALUE" sets a variable, a bare "NAME" removes it.
ProgramResult RunProgramAtHome(const std::filesystem::path& home, const std::string& program,
                               const std::vector<std::string>& args,
                               const std::vector<std::string>& environment = {},
                               std::chrono::seconds timeout = std::chrono::seconds(100));

// The test process's environment with the user's folders replaced by fresh ones under `home`, so
// a program under test neither reads the developer's settings nor writes into their data folder;
// `overrides` as for RunProgramAtHome.
std::vector<std::string> IsolatedEnvironment(const std::filesystem::path& home,
                                             const std::vector<std::string>& overrides = {});

// zeltctl as built beside the tests.
inline ProgramResult RunZeltctl(const std::vector<std::string>& args,
                                const std::string& input = "") {
  return RunProgram(ZELTCTL_PATH, args, input);
}

// A fresh empty folder under the system's temporary folder, removed when this object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

std::string ReadText(const std::string& path);

}  // namespace zelt::test_support
