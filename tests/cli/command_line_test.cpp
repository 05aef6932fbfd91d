#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.h"

namespace zelt::cli {
namespace {

using test_support::ProgramResult;
using test_support::RunZeltctl;

TEST(CommandLine, ReadsTheGlobalOptionsThenTheCommandWithItsOwnArguments) {
  const std::vector<std::string> arguments = {
      "--virtual=state.bin", "--virtual-time", "--fault=busy=2,stuck=0x10-0x12:3",
      "--fault=notready",    "--mode=driver",  "--trace=t.txt",
      "--macro-folder=m",    "peek",           "0x10",
      "--mode=eeprom"};
  const auto line = ParseCommandLine(arguments);
  ASSERT_TRUE(line.ok()) << line.error().Text();
  ASSERT_NE(line->command, nullptr);
  EXPECT_EQ(line->command->name, "peek");
  // What follows the command is its own, even when it looks like a global option.
  EXPECT_EQ(line->args, (std::vector<std::string>{"0x10", "--mode=eeprom"}));
  const GlobalOptions& options = line->options;
  EXPECT_TRUE(options.use_virtual);
  EXPECT_TRUE(options.virtual_time);
  EXPECT_EQ(options.virtual_state, "state.bin");
  EXPECT_EQ(options.faults, (std::vector<std::string>{"busy=2,stuck=0x10-0x12:3", "notready"}));
  EXPECT_EQ(options.mode, "driver");
  EXPECT_EQ(options.trace_path, "t.txt");
  EXPECT_EQ(options.macro_folder, "m");
}

TEST(CommandLine, HelpIsAskedForWithEitherSpelling) {
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {"--help"}, {"-h"}, {"--virtual", "-h"}, {"--virtual", "--help", "--bogus"}}) {
    const auto line = ParseCommandLine(arguments);
    ASSERT_TRUE(line.ok()) << ::testing::PrintToString(arguments) << ": " << line.error().Text();
    EXPECT_TRUE(line->help) << ::testing::PrintToString(arguments);
    EXPECT_EQ(line->command, nullptr);
  }
}

// Every refusal comes before any command runs, whatever the command would have needed; a fault
// the virtual mouse does not know is no longer passed over by commands that never open it.
TEST(CommandLine, RefusesAWrongCommandLineBeforeAnythingRuns) {
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {{}, "no command given"},
      {{"--virtual"}, "no command given"},
      {{"--bogus", "read"}, "unknown option --bogus"},
      {{"--virtual="}, "--virtual= needs a file"},
      {{"--mode=flash", "read"}, "--mode takes eeprom or driver"},
      {{"--macro-folder=", "read"}, "--macro-folder= needs a folder"},
      {{"--fault=busy=1", "read"}, "--fault applies to the virtual mouse only"},
      {{"--virtual-time", "read"}, "--virtual-time applies to the virtual mouse only"},
      {{"--virtual", "--fault=bogus", "completion", "bash"}, "bad fault 'bogus'"},
      {{"--virtual", "--fault=busy=1001", "macro-lines", "00"}, "bad fault 'busy=1001'"},
      {{"--virtual", "--fault=stuck=0x800", "read"}, "bad fault 'stuck=0x800'"},
      {{"--virtual", "--fault=vanish=4294967297", "read"}, "bad fault 'vanish=4294967297'"},
      {{"--virtual", "nosuch"}, "unknown command nosuch"},
      {{"-x"}, "unknown command -x"},
  };
  for (const Case& c : cases) {
    const auto line = ParseCommandLine(c.arguments);
    ASSERT_FALSE(line.ok()) << ::testing::PrintToString(c.arguments);
    EXPECT_NE(line.error().reason.find(c.message), std::string::npos)
        << ::testing::PrintToString(c.arguments) << ": " << line.error().reason;
  }
}

// The shell completions offer the global options from this list; each is one the reading takes.
TEST(CommandLine, TakesEveryGlobalOptionTheCompletionsOffer) {
  for (const GlobalOption& option : GlobalOptionList()) {
    std::string arg(option.name);
    if (arg.ends_with("=")) arg += arg == "--mode=" ? "eeprom" : arg == "--fault=" ? "busy=1" : "x";
    const auto line = ParseCommandLine(std::vector<std::string>{"--virtual", arg, "read"});
    EXPECT_TRUE(line.ok()) << arg << ": " << (line.ok() ? "" : line.error().reason);
  }
}

// The program itself: "-h" is the usage, and a malformed --fault is refused by a command that
// never opens the mouse as by one that does.
TEST(CommandLine, ZeltctlTakesMinusHAndRefusesABadFaultWhateverTheCommand) {
  const ProgramResult help = RunZeltctl({"-h"});
  EXPECT_EQ(help.exit_code, 0) << help.err;
  EXPECT_NE(help.out.find("usage: zeltctl"), std::string::npos);

  for (const auto& command : std::vector<std::vector<std::string>>{
           {"completion", "bash"}, {"macro-lines", "00"}, {"show"}}) {
    std::vector<std::string> args = {"--virtual", "--virtual-time", "--fault=busy=2,bogus"};
    args.insert(args.end(), command.begin(), command.end());
    const ProgramResult run = RunZeltctl(args);
    EXPECT_EQ(run.exit_code, 2) << command[0];
    EXPECT_EQ(run.out, "") << command[0];
    EXPECT_NE(run.err.find("bad fault 'bogus'"), std::string::npos)
        << command[0] << ": " << run.err;
  }
}

}  // namespace
}  // namespace zelt::cli
