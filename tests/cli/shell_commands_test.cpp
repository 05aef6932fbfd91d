// zeltctl's completion scripts, run in the shells they are for.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/run_program.h"

namespace zelt {
namespace {

using test_support::RunProgram;
using test_support::RunZeltctl;
using test_support::TempDir;

// Runs `zeltctl completion <shell>` and writes its stdout to `zeltctl.<shell>` inside `dir`,
// returning that path. A failed run is recorded with EXPECT rather than ASSERT, so the caller
// still gets a path to whatever was printed.
std::string Script(const std::string& shell, const TempDir& dir) {
  const auto made = RunZeltctl({"completion", shell});
  EXPECT_EQ(made.exit_code, 0) << made.err;
  const std::string path = dir.File("zeltctl." + shell);
  std::ofstream(path) << made.out;
  return path;
}

TEST(ShellCompletion, BashCompletesCommandsGlobalOptionsAndModes) {
  TempDir dir;
  const std::string script = Script("bash", dir);
  struct Case {
    // For example, "zeltctl --virtual = x.bin wa" becomes five words, and `current` 4 points at
    // "wa".
    std::string words;  // COMP_WORDS as bash splits them ("=" is a word of its own)
    // Index into `words` of the word being completed; it becomes COMP_CWORD.
    int current;
    std::string expected;
  };
  const Case cases[] = {
      {"zeltctl sh", 1, "show"},
      {"zeltctl --virtual = x.bin wa", 4, "watch"},
      {"zeltctl --virtual re", 2, "read\nreset"},
      {"zeltctl --virtual-t", 1, "--virtual-time"},
      {"zeltctl --mode = dr", 3, "driver"},
      {"zeltctl comp", 1, "completion"},
  };
  for (const Case& c : cases) {
    // Sources the script, sets COMP_WORDS and COMP_CWORD by hand, and calls `_zeltctl` directly
    // instead of going through bash's completion machinery. It then prints each COMPREPLY entry on
    // its own line, so "read\nreset" means exactly two candidates in that order.
    const std::string program = "source " + script + "; COMP_WORDS=(" + c.words +
                                "); COMP_CWORD=" + std::to_string(c.current) +
                                "; _zeltctl; printf '%s\\n' \"${COMPREPLY[@]}\"";
    const auto run = RunProgram("/bin/bash", {"-c", program});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, c.expected + "\n") << c.words;
  }
}

TEST(ShellCompletion, FishCompletesCommandsAndGlobalOptions) {
  // Opening the file for reading stands in for checking that fish is installed; the test is
  // skipped without it.
  if (!std::ifstream("/usr/bin/fish")) GTEST_SKIP() << "fish is not installed";
  TempDir dir;
  const std::string script = Script("fish", dir);
  // `complete -C` prints each candidate as its text, a tab, then any description, which is why
  // "show" is searched for with a trailing tab.
  const auto run = RunProgram(
      "/usr/bin/fish",
      {"-c", "source " + script + "; complete -C 'zeltctl sh'; complete -C 'zeltctl --mode='"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("show\t"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("--mode=eeprom"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("--mode=driver"), std::string::npos) << run.out;
}

TEST(ShellCompletion, ZshScriptIsValidAndNamesEveryCommand) {
  if (!std::ifstream("/usr/bin/zsh")) GTEST_SKIP() << "zsh is not installed";
  TempDir dir;
  const std::string script = Script("zsh", dir);
  // `zsh -n` parses the script without running it, so only its syntax is checked here.
  const auto checked = RunProgram("/usr/bin/zsh", {"-n", script});
  EXPECT_EQ(checked.exit_code, 0) << checked.err;
  const auto help = RunZeltctl({"--help"});
  const auto zsh = RunZeltctl({"completion", "zsh"});
  // Each command must appear in the `--help` listing, indented two spaces and followed by a space,
  // and in the zsh script as a quoted `'name:` description entry.
  for (const std::string command : {"read", "watch", "completion", "caption"}) {
    EXPECT_NE(help.out.find("  " + command + " "), std::string::npos) << command;
    EXPECT_NE(zsh.out.find("'" + command + ":"), std::string::npos) << command;
  }
}

TEST(ShellCompletion, UnknownShellIsAUsageError) {
  const auto run = RunZeltctl({"completion", "tcsh"});
  // Exit code 2 marks a usage error, and the message lists the shells that are supported.
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_NE(run.err.find("bash, zsh or fish"), std::string::npos);
}

}  // namespace
}  // namespace zelt
