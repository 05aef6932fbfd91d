// zeltctl run as several processes at once on the same files and the same mouse, as a user does
// with the window open and a shell beside it: no process's change is lost to another's, and a
// process that has to wait too long says so.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/background_program.h"
#include "support/run_program.h"
#include "util/file_io.h"
#include "util/file_lock.h"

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
  // All programs are started before the first Finish, so they really run side by side; the results
  // line up with `commands` by index, and a program past the end of `inputs` gets an empty
  // standard input.
  std::vector<std::unique_ptr<BackgroundProgram>> programs;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    programs.push_back(std::make_unique<BackgroundProgram>(
        home, ZELTCTL_PATH, commands[i], std::vector<std::string>{},
        i < inputs.size() ? inputs[i] : std::string()));
  }
  std::vector<ProgramResult> results;
  // Each Finish waits up to 60 s. They are collected in start order, so a slow first program
  // delays only the collecting of the others, not their running.
  for (auto& program : programs) results.push_back(program->Finish(std::chrono::seconds(60)));
  return results;
}

// The virtual mouse in file S with virtual time, the given storage mode and the macro folder M of
// `dir`, followed by the command's own words.
std::vector<std::string> Virtual(const TempDir& dir, const std::string& mode,
                                 std::vector<std::string> command) {
  std::vector<std::string> args = {"--virtual=" + dir.File("S"), "--virtual-time", "--mode=" + mode,
                                   "--macro-folder=" + dir.File("M")};
  args.insert(args.end(), command.begin(), command.end());
  return args;
}

// For each storage mode, ten `macro new` with the names N0 to N9 run at once against one macro
// folder. Every one must succeed and `macro list` must show all ten, so no process's new macro was
// lost to another's write.
TEST(ProcessesAtOnce, TenNewMacrosAtOnceAreTenMacros) {
  for (const std::string mode : {"eeprom", "driver"}) {
    TempDir dir;
    // The folder that --macro-folder points at is made here, before any command runs.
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
      // The tabs on both sides match the name as a whole field of the list.
      EXPECT_THAT(list.out, HasSubstr("\tN" + std::to_string(i) + "\t")) << mode;
    }
  }
}

// Three pointer settings changed at once by three processes are all kept.
TEST(ProcessesAtOnce, PointerSettingsSetAtOnceAreAllKept) {
  TempDir home;
  // "DISPLAY" has no value. The macro record test expects the same bare name to leave zeltctl
  // without an X server.
  const std::vector<std::string> environment = {"GSETTINGS_BACKEND=keyfile", "DISPLAY"};
  // A first set (speed=6) writes the store before the three concurrent sets, so they all change a
  // file that is already there.
  ASSERT_EQ(test_support::RunProgramAtHome(home.path(), ZELTCTL_PATH, {"pointer", "set", "speed=6"},
                                           environment)
                .exit_code,
            0);
  std::vector<std::unique_ptr<BackgroundProgram>> programs;
  // Three different settings at the same time. Each one must still be in the file when all three
  // have ended.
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
  // The store holds DoubleClickSpeed=200 for the double-click=11 that was given, not the number
  // itself.
  EXPECT_THAT(store, HasSubstr("DoubleClickSpeed=200\n"));
  EXPECT_THAT(store, HasSubstr("WheelScrollLines=8\n"));
}

// Only the state file S and, unless turned off, virtual time: no storage mode and no macro folder.
std::vector<std::string> OnMouse(const TempDir& dir, std::vector<std::string> command,
                                 bool virtual_time = true) {
  std::vector<std::string> args = {"--virtual=" + dir.File("S")};
  if (virtual_time) args.push_back("--virtual-time");
  args.insert(args.end(), command.begin(), command.end());
  return args;
}

std::string ShowJson(const TempDir& dir) {
  const ProgramResult shown =
      test_support::RunProgramAtHome(dir.path(), ZELTCTL_PATH, OnMouse(dir, {"show", "--json"}));
  EXPECT_EQ(shown.exit_code, 0) << shown.err;
  return shown.out;
}

// A watch or a key test runs for a while on the virtual mouse; a set made meanwhile is still in
// the mouse once they have ended, since neither writes back a copy it read at its start.
TEST(ProcessesAtOnce, ASetBesideAWatchOrAKeyTestIsKept) {
  struct Case {
    const char* name;
    std::vector<std::string> command;
  };
  for (const Case& c :
       {Case{"watch", {"watch", "--for=3"}}, Case{"key-test", {"key-test", "--for=2"}}}) {
    TempDir dir;
    // dpi.count=5 is set first, so a long-running command that wrote back what it read at its
    // start would bring 5 back.
    ASSERT_EQ(test_support::RunProgramAtHome(dir.path(), ZELTCTL_PATH,
                                             OnMouse(dir, {"set", "dpi.count=5"}))
                  .exit_code,
              0);
    // This runs without virtual time, so the watch or key test lasts its real 3 or 2 seconds and
    // is still running when the set comes.
    BackgroundProgram running(dir.path(), ZELTCTL_PATH, OnMouse(dir, c.command, false));
    // No handshake with the background program: the 700 ms only give it time to open the mouse
    // before the set runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    const ProgramResult set = test_support::RunProgramAtHome(dir.path(), ZELTCTL_PATH,
                                                             OnMouse(dir, {"set", "dpi.count=3"}));
    EXPECT_EQ(set.exit_code, 0) << c.name << ": " << set.err;
    const ProgramResult ended = running.Finish(std::chrono::seconds(30));
    EXPECT_EQ(ended.exit_code, 0) << c.name << ": " << ended.err;
    // Checked after the long-running command has ended, so 3 shows that its end did not undo the
    // set.
    EXPECT_THAT(ShowJson(dir), HasSubstr("\"dpi.count\": 3")) << c.name;
  }
}

// Commands that only read the mouse leave its state file as it was: not even rewritten.
TEST(ProcessesAtOnce, ReadingTheVirtualMouseNeverWritesItsStateBack) {
  TempDir dir;
  ASSERT_EQ(
      test_support::RunProgramAtHome(dir.path(), ZELTCTL_PATH, OnMouse(dir, {"set", "dpi.count=4"}))
          .exit_code,
      0);
  // The inode number is compared before and after. A new file renamed over S gets a new inode, so
  // a replaced state file shows up here.
  struct stat before {};
  ASSERT_EQ(::stat(dir.File("S").c_str(), &before), 0);
  for (const std::vector<std::string>& command : {std::vector<std::string>{"show"},
                                                  {"read", "--full"},
                                                  {"peek", "0x36", "2"},
                                                  {"watch", "--for=1"},
                                                  {"fire", "show"}}) {
    const ProgramResult result = test_support::RunProgramAtHome(
        dir.path(), ZELTCTL_PATH, OnMouse(dir, command, command[0] != "watch"));
    EXPECT_EQ(result.exit_code, 0) << command[0] << ": " << result.err;
    struct stat after {};
    ASSERT_EQ(::stat(dir.File("S").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << command[0] << " rewrote the state file";
  }
}

// Commands that change different settings of one mouse at once: each is a turn of its own with
// the mouse, so every change is there afterwards.
TEST(ProcessesAtOnce, ChangesToOneMouseAtOnceAreAllKept) {
  TempDir dir;
  // An apply first gives the mouse a complete state for the six changes to land in.
  ASSERT_EQ(
      test_support::RunProgramAtHome(dir.path(), ZELTCTL_PATH, OnMouse(dir, {"apply"})).exit_code,
      0);
  // Six changes to six different places, one of them a raw poke at byte 0x7F0. All of them run at
  // once.
  const std::vector<std::vector<std::string>> commands = {
      OnMouse(dir, {"set", "dpi.2=1600"}),          OnMouse(dir, {"set", "lighting.step=5"}),
      OnMouse(dir, {"set", "fire-key.interval=9"}), OnMouse(dir, {"set", "key-mode=gaming"}),
      OnMouse(dir, {"poke", "0x7F0", "A5"}),        OnMouse(dir, {"set", "dpi.1.colour=123456"}),
  };
  for (const ProgramResult& result : RunAtOnce(dir.path(), commands)) {
    EXPECT_EQ(result.exit_code, 0) << result.err;
  }
  const std::string json = ShowJson(dir);
  for (const char* kept :
       {"\"dpi.2\": \"1600\"", "\"lighting.step\": 5", "\"fire-key.interval\": 9",
        "\"key-mode\": \"gaming\"", "\"dpi.1.colour\": \"123456\""}) {
    EXPECT_THAT(json, HasSubstr(kept));
  }
  // A failed read gives an empty vector, which the size check then reports; the state file must be
  // exactly 2048 bytes.
  const Bytes memory = ReadFileBytes(dir.File("S"), 4096).value_or(Bytes{});
  ASSERT_EQ(memory.size(), 2048u);
  // The poked A5 survived the five sets that ran beside it.
  EXPECT_EQ(memory[0x7F0], 0xA5);
}

// Another program holds each lock longer than a change waits: every writer gives up with a message
// that names the lock, changes nothing, and exits with its code.
TEST(ProcessesAtOnce, AWriterThatCannotGetItsLockSaysSo) {
  TempDir dir;
  fs::create_directory(dir.File("M"));
  // The macro Old makes Macro.bin exist, so its bytes can be compared after the refused `macro
  // new`.
  ASSERT_EQ(test_support::RunProgramAtHome(dir.path(), ZELTCTL_PATH,
                                           Virtual(dir, "eeprom", {"macro", "new", "Old"}))
                .exit_code,
            0);
  const fs::path pointer_store = dir.path() / ".config" / "zelt507k" / "pointer.ini";
  // Only the folder is made, not pointer.ini, so the lock file can be created beside a store that
  // does not exist yet.
  fs::create_directories(pointer_store.parent_path());
  // Snapshots taken before the locks are held. The checks at the end compare against them.
  const Bytes macros = ReadFileBytes(dir.File("M/Macro.bin"), 1 << 20).value_or(Bytes{});
  const Bytes state = ReadFileBytes(dir.File("S"), 4096).value_or(Bytes{});

  struct Case {
    fs::path file;  // the file whose lock is held ("<file>.lock")
    std::vector<std::string> command;
    int exit_code;
    std::string message;
  };
  // The message expected from the three file writers: they wait 5 s. The state file case below
  // expects a different text, 10 s and exit code 1.
  const auto change_refused = [](const fs::path& file) {
    return "cannot change " + file.string() + ": another program is changing it (it has held " +
           file.string() + ".lock for over 5 s); try again when it has finished";
  };
  const std::vector<Case> cases = {
      {dir.File("M/Macro.bin"), Virtual(dir, "eeprom", {"macro", "new", "New"}), 3,
       change_refused(dir.File("M/Macro.bin"))},
      {dir.File("M/ZELT507K Fire Macro.bin"),
       Virtual(dir, "eeprom", {"fire", "library", "add", "1", "1"}), 3,
       change_refused(dir.File("M/ZELT507K Fire Macro.bin"))},
      {pointer_store, {"pointer", "set", "speed=3"}, 3, change_refused(pointer_store)},
      {dir.File("S"), Virtual(dir, "eeprom", {"set", "dpi.count=2"}), 1,
       "cannot use the virtual mouse " + dir.File("S") +
           ": another program is using it (it has held " + dir.File("S") +
           ".lock for over 10 s); try again when it has finished"},
  };
  // This test process holds every lock until the end of its scope, so each zeltctl below finds its
  // lock taken for its whole wait.
  std::vector<FileLock> held;
  for (const Case& c : cases) {
    // A wait of 0 ms: the lock must be free now, since nothing else is running yet.
    auto lock = FileLock::Acquire(LockPathOf(c.file), std::chrono::milliseconds(0), Error{});
    ASSERT_TRUE(lock) << lock.error().Text();
    held.push_back(std::move(*lock));
  }
  std::vector<std::vector<std::string>> commands;
  for (const Case& c : cases) commands.push_back(c.command);
  // All four writers run at once, so each wait of 5 or 10 s overlaps the others rather than adding
  // up.
  const std::vector<ProgramResult> results = RunAtOnce(dir.path(), commands);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string file = cases[i].file.filename().string();
    EXPECT_EQ(results[i].exit_code, cases[i].exit_code) << file;
    EXPECT_THAT(results[i].err, HasSubstr(cases[i].message)) << file;
  }
  EXPECT_EQ(ReadFileBytes(dir.File("M/Macro.bin"), 1 << 20).value_or(Bytes{}), macros);
  // The fire macro file and pointer.ini did not exist before, and a refused writer must not create
  // them.
  EXPECT_FALSE(fs::exists(dir.File("M/ZELT507K Fire Macro.bin")));
  EXPECT_FALSE(fs::exists(pointer_store));
  EXPECT_EQ(ReadFileBytes(dir.File("S"), 4096).value_or(Bytes{}), state);
}

}  // namespace
}  // namespace zelt
