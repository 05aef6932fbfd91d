// zeltctl run as several processes at once on the same files and the same mouse, as a user does
// with the window open and a shell beside it: no process's change is lost to another's, and a
// process that has to wait too long says so.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "support/background_program.h"
#include "support/run_program.h"
#include "util/file_io.h"

namespace zelt {
namespace {

namespace fs = std::filesystem;
using test_support::BackgroundProgram;
using test_support::ProgramResult;
using test_support::TempDir;
using ::testing::HasSubstr;
using Bytes = std::vector<std::uint8_t>;

// Runs every command at once in `home` and gives their results in the same order.
std::vector<ProgramResult> RunAtOnce(const fs::path& home,
                                     const std::vector<std::vector<std::string>>& commands,
                                     const std::vector<std::string>& inputs = {}) {
  std::vector<std::unique_ptr<BackgroundProgram>> programs;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    programs.push_back(std::make_unique<BackgroundProgram>(
        home, ZELTCTL_PATH, commands[i], std::vector<std::string>{},
        i < inputs.size() ? inputs[i] : std::string()));
  }
  std::vector<ProgramResult> results;
  for (auto& program : programs) results.push_back(program->Finish(std::chrono::seconds(60)));
  return results;
}

std::vector<std::string> Virtual(const TempDir& dir, const std::string& mode,
                                 std::vector<std::string> command) {
  std::vector<std::string> args = {"--virtual=" + dir.File("S"), "--virtual-time", "--mode=" + mode,
                                   "--macro-folder=" + dir.File("M")};
  args.insert(args.end(), command.begin(), command.end());
  return args;
}

TEST(ProcessesAtOnce, TenNewMacrosAtOnceAreTenMacros) {
  for (const std::string mode : {"eeprom", "driver"}) {
    TempDir dir;
    fs::create_directory(dir.File("M"));
    std::vector<std::vector<std::string>> commands;
    for (int i = 0; i < 10; ++i) {
      commands.push_back(Virtual(dir, mode, {"macro", "new", "N" + std::to_string(i)}));
    }
    for (const ProgramResult& result : RunAtOnce(dir.path(), commands)) {
      EXPECT_EQ(result.exit_code, 0) << mode << ": " << result.err;
    }
    const ProgramResult list = test_support::RunProgramAtHome(
        dir.path(), ZELTCTL_PATH, Virtual(dir, mode, {"macro", "list"}));
    ASSERT_EQ(list.exit_code, 0) << list.err;
    for (int i = 0; i < 10; ++i) {
      EXPECT_THAT(list.out, HasSubstr("\tN" + std::to_string(i) + "\t")) << mode;
    }
  }
}

// Three pointer settings changed at once by three processes are all kept.
TEST(ProcessesAtOnce, PointerSettingsSetAtOnceAreAllKept) {
  TempDir home;
  const std::vector<std::string> environment = {"GSETTINGS_BACKEND=keyfile", "DISPLAY"};
  ASSERT_EQ(test_support::RunProgramAtHome(home.path(), ZELTCTL_PATH, {"pointer", "set", "speed=6"},
                                           environment)
                .exit_code,
            0);
  std::vector<std::unique_ptr<BackgroundProgram>> programs;
  for (const char* setting : {"speed=2", "double-click=11", "scroll=8"}) {
    programs.push_back(std::make_unique<BackgroundProgram>(
        home.path(), ZELTCTL_PATH, std::vector<std::string>{"pointer", "set", setting},
        environment));
  }
  for (auto& program : programs) {
    const ProgramResult result = program->Finish(std::chrono::seconds(60));
    EXPECT_EQ(result.exit_code, 0) << result.err;
  }
  const std::string store =
      test_support::ReadText((home.path() / ".config/zelt507k/pointer.ini").string());
  EXPECT_THAT(store, HasSubstr("MouseSensitivity=2\n"));
  EXPECT_THAT(store, HasSubstr("DoubleClickSpeed=200\n"));
  EXPECT_THAT(store, HasSubstr("WheelScrollLines=8\n"));
}

}  // namespace
}  // namespace zelt
