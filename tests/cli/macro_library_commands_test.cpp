// Runs the built zeltctl for the macro library commands, on a virtual mouse and a macro folder of
// the test's own, as a user would from a shell.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/builtin_images.h"
#include "config/config_image.h"
#include "macros/macro_name_field.h"
#include "support/run_program.h"
#include "util/file_io.h"

namespace zelt {
namespace {

using test_support::ProgramResult;
using test_support::RunProgram;
using test_support::RunZeltctl;
using test_support::TempDir;
using Bytes = std::vector<std::uint8_t>;

// Runs the built zeltctl as a user would, with every command pointed at a virtual mouse file S and
// a macro folder D inside one temporary directory, in one storage mode. A test builds up the
// library with "macro new" and "macro set" before it assigns, exports or imports, then checks what
// the command printed, its exit code and the bytes of S, S.driver or the library file at fixed
// offsets. Refusals under a rule exit with 1, usage errors with 2 and file errors with 3. ReadAll
// gives an empty vector when the read returns nothing, so a missing file fails a comparison
// instead of throwing.
Bytes ReadAll(const std::string& path) { return ReadFileBytes(path, 1 << 20).value_or(Bytes{}); }

// zeltctl on the virtual mouse in S with the macro folder D, in one storage mode.
struct MacroShell {
  // The macro folder is made before any command runs, so it already exists when the first command
  // names it with --macro-folder.
  explicit MacroShell(std::string mode = "eeprom") : mode_(std::move(mode)) {
    std::filesystem::create_directory(folder());
  }
  std::filesystem::path folder() const { return dir.path() / "D"; }
  // The global options come before the subcommand; tests that need a --fault option insert it at
  // the front of the list this returns.
  std::vector<std::string> Args(std::vector<std::string> command) const {
    std::vector<std::string> args = {"--virtual=" + dir.File("S"), "--virtual-time",
                                     "--mode=" + mode_, "--macro-folder=" + folder().string()};
    args.insert(args.end(), command.begin(), command.end());
    return args;
  }
  // Returns the result unchecked, for tests that expect a refusal.
  ProgramResult Run(std::vector<std::string> command, const std::string& input = "") const {
    return RunZeltctl(Args(std::move(command)), input);
  }
  // command[0] and command[1] name the failing step in the message, so every caller passes at
  // least two words. An ASSERT here ends only this helper, not the calling test.
  void Ok(std::vector<std::string> command, const std::string& input = "") const {
    ProgramResult result = Run(command, input);
    ASSERT_EQ(result.exit_code, 0) << command[0] << " " << command[1] << ": " << result.err;
  }

  // Public so tests can reach S, D and the files they export next to them.
  TempDir dir;

 private:
  // Passed as --mode; "eeprom" by default, "driver" for the driver-only tests.
  std::string mode_;
};

// The printed code for a slot-1 macro is 060121; the engineer test below shows the middle byte
// following the slot number.
TEST(MacroLibraryCommands, AssignedMacroReachesSlotOneOfTheMouse) {
  MacroShell shell;
  shell.Ok({"macro", "new", "M1"});
  shell.Ok({"macro", "set", "M1"}, "1 A CODE:8204\n0 100\n2 A CODE:0204\n");
  ProgramResult assigned = shell.Run({"macro", "assign", "office.4", "M1"});
  ASSERT_EQ(assigned.exit_code, 0) << assigned.err;
  EXPECT_EQ(assigned.out, "office.4 060121\n");

  const Bytes memory = ReadAll(shell.dir.File("S"));
  ASSERT_EQ(memory.size(), 2048u);
  // The button's code is checked inside the profile region, at the place CodeOffset gives for page
  // 1, button 4.
  const std::size_t code = regions::kProfile.offset + layout::profile::CodeOffset(1, 4);
  EXPECT_EQ(Bytes(memory.begin() + code, memory.begin() + code + 3), (Bytes{0x06, 0x01, 0x21}));
  // Slot 1's entry starts at 0x100, and its event record starts 0x20 further on. It is the
  // macro-record output with a first byte of 00, the stop mode, in place of the 01 that --stop=1
  // gives.
  EXPECT_EQ(Bytes(memory.begin() + 0x100, memory.begin() + 0x104), (Bytes{0x00, 0x4D, 0x00, 0x31}));
  EXPECT_EQ(Bytes(memory.begin() + 0x120, memory.begin() + 0x129),
            (Bytes{0x00, 0x07, 0x82, 0x04, 0xFE, 0x0C, 0x02, 0x04, 0xC7}));
  // Writing the code and the macro must leave the profile section's checksum consistent.
  EXPECT_TRUE(SectionChecksumValid(
      std::span(memory).subspan(regions::kProfile.offset, regions::kProfile.length)));

  // The edited macro picked again goes to the slot that holds its name, and reaches the mouse.
  shell.Ok({"macro", "set", "M1"}, "3 FB09\n");
  // The macro's name already sits in slot 1, so a second assignment reuses slot 1 and rewrites its
  // record: now 3 event bytes, FB 09.
  EXPECT_EQ(shell.Run({"macro", "assign", "office.5", "M1"}).out, "office.5 060121\n");
  const Bytes edited = ReadAll(shell.dir.File("S"));
  EXPECT_EQ(Bytes(edited.begin() + 0x120, edited.begin() + 0x124), (Bytes{0x00, 0x03, 0xFB, 0x09}));
}

// In driver mode the code ends in 20 instead of 21, and each distinct macro takes one 2048-byte
// entry in Driver_Macro.bin: two macros give 4096 bytes.
TEST(MacroLibraryCommands, DriverOnlyAssignmentsAddEachDistinctMacroOnce) {
  MacroShell shell("driver");
  shell.Ok({"macro", "new", "A"});
  shell.Ok({"macro", "new", "B"});
  shell.Ok({"macro", "set", "A"}, "3 FB05\n");
  shell.Ok({"macro", "set", "B", "--stop=1"}, "5 FA05\n");
  EXPECT_EQ(shell.Run({"macro", "assign", "office.4", "A"}).out, "office.4 060120\n");
  EXPECT_EQ(shell.Run({"macro", "assign", "office.5", "B"}).out, "office.5 0E0920\n");
  EXPECT_EQ(ReadAll((shell.folder() / "Driver_Macro.bin").string()).size(), 2u * 2048);
  // An edited library macro reaches the driver with the next assignment's apply.
  shell.Ok({"macro", "set", "A"}, "3 FB07\n");
  // Assigning A again to another button adds no entry; it refreshes A's record, so the driver file
  // shows FB 07 after the 0x100-byte header.
  EXPECT_EQ(shell.Run({"macro", "assign", "gaming.4", "A"}).out, "gaming.4 060120\n");
  const Bytes driver = ReadAll(shell.dir.File("S") + ".driver");
  ASSERT_GE(driver.size(), 0x100u + 2 * 2048);
  EXPECT_EQ(Bytes(driver.begin() + 0x120, driver.begin() + 0x125),
            (Bytes{0x00, 0x00, 0x03, 0xFB, 0x07}));
  // B's entry follows A's, so its name begins one byte into the second entry, at 0x100 + 2048.
  EXPECT_EQ(driver[0x100 + 2048 + 1], 'B');
}

// Editing a library macro alone leaves S.driver as it was; only the next apply carries the new
// record, with its 5 event bytes, to the driver.
TEST(MacroLibraryCommands, DriverOnlyAnEditedLibraryMacroReachesTheDriverAtTheNextApply) {
  MacroShell shell("driver");
  shell.Ok({"macro", "new", "DA"});
  shell.Ok({"macro", "set", "DA"}, "3 FB05\n");
  EXPECT_EQ(shell.Run({"macro", "assign", "office.5", "DA"}).out, "office.5 060120\n");
  shell.Ok({"macro", "set", "DA"}, "3 FB07\n0 96\n");
  const std::string driver_file = shell.dir.File("S") + ".driver";
  const Bytes assigned = ReadAll(driver_file);
  ASSERT_GE(assigned.size(), 0x100u + 2048);
  // 0x124 holds the second byte of the first event, 05 from FB05, until apply runs.
  EXPECT_EQ(assigned[0x124], 0x05) << "the library change alone writes nothing";
  shell.Ok({"apply"});
  const Bytes driver = ReadAll(driver_file);
  ASSERT_GE(driver.size(), 0x100u + 2048);
  EXPECT_EQ(Bytes(driver.begin() + 0x120, driver.begin() + 0x127),
            (Bytes{0x00, 0x00, 0x05, 0xFB, 0x07, 0xFE, 0x0C}));
}

// With --engineer, gaming.2 to gaming.5 take slots 1 to 4 (codes 0601 to 0604). A fifth macro is
// refused with exit 1, while the same assignment without --engineer goes on to slot 6.
TEST(MacroLibraryCommands, TheEngineerPageUsesOnlySlotsOneToFour) {
  MacroShell shell;
  for (int i = 1; i <= 5; ++i) {
    const std::string name = "E" + std::to_string(i);
    shell.Ok({"macro", "new", name});
    shell.Ok({"macro", "set", name}, "3 FB0" + std::to_string(i) + "\n");
  }
  for (int i = 1; i <= 4; ++i) {
    ProgramResult assigned =
        shell.Run({"macro", "assign", "--engineer", "gaming." + std::to_string(i + 1),
                   "E" + std::to_string(i)});
    EXPECT_EQ(assigned.out, "gaming." + std::to_string(i + 1) + " 060" + std::to_string(i) + "21\n")
        << assigned.err;
  }
  ProgramResult refused = shell.Run({"macro", "assign", "--engineer", "gaming.6", "E5"});
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_NE(refused.err.find("every macro slot"), std::string::npos) << refused.err;
  EXPECT_EQ(shell.Run({"macro", "assign", "gaming.6", "E5"}).out, "gaming.6 060621\n");
}

// A button set by hand to a slot-3 code makes slot 3 used, so the engineer page picks slot 4. Slot
// n's entry is at 0x100 * n, so its record sits at 0x400 + 0x20 = 0x420.
TEST(MacroLibraryCommands, TheEngineerPageTakesSlotFourAfterAUsedSlotThree) {
  MacroShell shell;
  shell.Ok({"macro", "new", "C"});
  shell.Ok({"macro", "set", "C"}, "3 FB05\n");
  shell.Ok({"set", "button.office.4=060321"});
  ProgramResult assigned = shell.Run({"macro", "assign", "--engineer", "office.5", "C"});
  ASSERT_EQ(assigned.exit_code, 0) << assigned.err;
  EXPECT_EQ(assigned.out, "office.5 060421\n");
  const Bytes memory = ReadAll(shell.dir.File("S"));
  ASSERT_EQ(memory.size(), 2048u);
  EXPECT_EQ(Bytes(memory.begin() + 0x420, memory.begin() + 0x424), (Bytes{0x00, 0x03, 0xFB, 0x05}));
}

TEST(MacroLibraryCommands, ListShowAndTheLineOperations) {
  MacroShell shell;
  shell.Ok({"macro", "new", "Jump"});
  shell.Ok({"macro", "set", "Jump", "--repeat=endless"}, "1 A CODE:8204\n0 50\n2 A CODE:0204\n");
  // Operations are applied left to right in one command, and each row number refers to the rows as
  // the earlier operations left them.
  ProgramResult edited =
      shell.Run({"macro", "edit", "Jump", "delete", "0", "insert-x", "0", "back", "-5",
                 "insert-delay", "0", "front", "2040", "edit", "2", "3 FB7F"});
  ASSERT_EQ(edited.exit_code, 0) << edited.err;
  // The 50 ms delay given to "macro set" comes back as 48.
  EXPECT_EQ(edited.out, "10\n0 2040\n0 48\n3 FB7F\n");

  ProgramResult list = shell.Run({"macro", "list"});
  EXPECT_EQ(list.out, "0\tJump\tlength 10\tstop 0\n");
  ProgramResult show = shell.Run({"macro", "show", "Jump"});
  EXPECT_NE(show.out.find("repeat endless"), std::string::npos) << show.out;
  // The event FB7F is shown as X-Axis 127.
  EXPECT_NE(show.out.find("# row 1: X-Axis  127"), std::string::npos) << show.out;
}

TEST(MacroLibraryCommands, RulesRefuseWithExitOneAndUsageErrorsWithTwo) {
  MacroShell shell;
  shell.Ok({"macro", "new", "A"});
  shell.Ok({"macro", "set", "A"}, "3 FB01\n");
  struct Case {
    std::vector<std::string> command;
    int exit_code;
    std::string message;
  };
  // A 17-character name is one over the 16-character limit; "Caf" followed by byte E9 is Latin-1,
  // not UTF-8. Row 5 is refused because the single-row macro only has row 0.
  const Case cases[] = {
      {{"macro", "new", "A"}, 1, "This macro already exists"},
      {{"macro", "rename", "A", "A"}, 1, "This macro already exists"},
      {{"macro", "new", std::string(17, 'x')}, 1, "1 to 16 characters"},
      {{"macro", "new", "Caf\xE9"}, 1, "not valid UTF-8"},
      {{"macro", "rename", "A", "\xFF"}, 1, "not valid UTF-8"},
      {{"macro", "delete", "Z"}, 1, "no macro named"},
      {{"macro", "edit", "A", "delete", "5"}, 2, "ROW is a row from 0 to 0"},
      {{"macro", "edit", "A", "edit", "0", "0 50"}, 2, "keeps the kind of event"},
      {{"macro", "edit", "A", "insert-x", "0", "middle", "5"}, 2, "front or back"},
      {{"macro", "assign", "office.0", "A"}, 2, "usage"},
      {{"macro", "frob"}, 2, "unknown subcommand"},
  };
  for (const auto& c : cases) {
    ProgramResult result = shell.Run(c.command);
    EXPECT_EQ(result.exit_code, c.exit_code) << c.command[1] << ": " << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
  std::string lines;
  // 111 two-byte events make 222 bytes, one over the 221 that a record holds. "macro set" refuses
  // this with exit 1, where macro-record gives 2.
  for (int i = 0; i < 111; ++i) lines += "3 FB01\n";  // 222 event bytes: one too many
  ProgramResult too_long = shell.Run({"macro", "set", "A"}, lines);
  EXPECT_EQ(too_long.exit_code, 1);
  EXPECT_NE(too_long.err.find("more event bytes"), std::string::npos) << too_long.err;
}

// The values a line operation takes are those its field or dialog in the window takes; what the
// window would correct while it is typed is refused, with the range, and nothing is saved.
TEST(MacroLibraryCommands, LineOperationsTakeTheEditorsFieldRules) {
  MacroShell shell;
  shell.Ok({"macro", "new", "U"});
  shell.Ok({"macro", "set", "U"}, "3 FB05\n0 96\n");
  // Snapshot of the library file; every refused operation must leave it byte for byte the same.
  const Bytes stored = ReadAll((shell.folder() / "Macro.bin").string());
  struct Case {
    std::vector<std::string> operation;
    std::string message;
  };
  const Case cases[] = {
      {{"insert-x", "0", "front", "abc"}, "VALUE takes -128..127, not \"abc\""},
      {{"insert-x", "0", "front", ""}, "VALUE takes -128..127"},
      {{"insert-y", "0", "back", "-129"}, "VALUE takes -128..127"},
      {{"insert-y", "0", "back", "-"}, "VALUE takes -128..127"},
      {{"insert-delay", "1", "back", "5000"}, "MS takes 0..2040, not \"5000\""},
      {{"insert-delay", "1", "back", "-5"}, "MS takes 0..2040"},
      {{"edit", "1", "0 3000"}, "row 1 takes 0..2040, not \"3000\""},
      {{"edit", "1", "0 2041"}, "row 1 takes 0..2040"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> command = {"macro", "edit", "U"};
    command.insert(command.end(), c.operation.begin(), c.operation.end());
    ProgramResult refused = shell.Run(command);
    EXPECT_EQ(refused.exit_code, 2) << c.message << ": " << refused.err;
    EXPECT_NE(refused.err.find(c.message), std::string::npos) << refused.err;
    EXPECT_EQ(ReadAll((shell.folder() / "Macro.bin").string()), stored) << c.message;
  }
  // Trace from [3 FB05, 0 96]: insert-x 0 front -128 gives [4 FB80, 3 FB05, 0 96]. insert-delay 2
  // back 2040 adds 0 2040 after row 2, and edit 2 turns 0 96 into 0 0. So "front" inserts before
  // the row and "back" after it, and -128 is stored as 80.
  ProgramResult limits = shell.Run({"macro", "edit", "U", "insert-x", "0", "front", "-128",
                                    "insert-delay", "2", "back", "2040", "edit", "2", "0 0"});
  ASSERT_EQ(limits.exit_code, 0) << limits.err;
  EXPECT_EQ(limits.out, "10\n4 FB80\n3 FB05\n0 0\n0 2040\n");
}

// The operations are all checked before the first is carried out: a mistake in a later one leaves
// the macro as it was.
TEST(MacroLibraryCommands, AnEditWithABadOperationChangesNothing) {
  MacroShell shell;
  shell.Ok({"macro", "new", "A"});
  shell.Ok({"macro", "set", "A"}, "3 FB01\n3 FB02\n");
  const std::string library = (shell.folder() / "Macro.bin").string();
  const Bytes before = ReadAll(library);
  // Each edit starts with a valid "delete 0" followed by a bad operation. An unchanged file proves
  // the whole list is checked before anything is carried out.
  for (const std::vector<std::string>& edit :
       {std::vector<std::string>{"macro", "edit", "A", "delete", "0", "insert-x", "0", "middle",
                                 "5"},
        {"macro", "edit", "A", "delete", "0", "edit", "0", "bogus"},
        {"macro", "edit", "A", "delete", "0", "stretch", "0"},
        {"macro", "edit", "A", "delete", "0", "insert-x", "0", "front", "abc"},
        {"macro", "edit", "A", "delete", "0", "delete"}}) {
    ProgramResult result = shell.Run(edit);
    // edit[5] is the name of the second operation, which tells the cases apart in a failure
    // message.
    EXPECT_EQ(result.exit_code, 2) << edit[5] << ": " << result.err;
    EXPECT_EQ(ReadAll(library), before) << edit[5];
  }
}

TEST(MacroLibraryCommands, ExportAndImportKeepTheEntryBytes) {
  MacroShell shell;
  shell.Ok({"macro", "new", "Fire"});
  shell.Ok({"macro", "set", "Fire"}, "3 FB01\n");
  const std::string chosen = shell.dir.File("abc.bin");
  ProgramResult exported = shell.Run({"macro", "export", chosen, "Fire"});
  ASSERT_EQ(exported.exit_code, 0) << exported.err;
  // Export appends .bin even to a path that already ends in it, and a single macro exports as 256
  // bytes.
  EXPECT_EQ(exported.out, chosen + ".bin\n");
  EXPECT_EQ(ReadAll(chosen + ".bin").size(), 256u);
  // An existing target gives exit 3 unless --force is given.
  EXPECT_EQ(shell.Run({"macro", "export", chosen, "Fire"}).exit_code, 3);
  shell.Ok({"macro", "export", chosen, "Fire", "--force"});

  ProgramResult duplicate = shell.Run({"macro", "import", chosen + ".bin"});
  EXPECT_EQ(duplicate.exit_code, 1);
  EXPECT_NE(duplicate.err.find("This macro already exists"), std::string::npos);
  shell.Ok({"macro", "rename", "Fire", "FIRE"});
  // Names are compared with letter case, so FIRE and Fire can both exist.
  shell.Ok({"macro", "import", chosen + ".bin"});  // letter case differs: accepted
  EXPECT_EQ(shell.Run({"macro", "list"}).out,
            "0\tFIRE\tlength 3\tstop 0\n1\tFire\tlength 3\tstop 0\n");

  shell.Ok({"macro", "export", shell.dir.File("all")});
  // Exporting with no macro name writes the whole library file unchanged.
  EXPECT_EQ(ReadAll(shell.dir.File("all.bin")), ReadAll((shell.folder() / "Macro.bin").string()));
  shell.Ok({"macro", "import", chosen + ".bin", "--all"});
  EXPECT_EQ(shell.Run({"macro", "list"}).out,
            "0\tFire\tlength 3\tstop 0\n1\tFire\tlength 3\tstop 0\n");
}

TEST(MacroLibraryCommands, ImportBaseWritesSlotsOneToFourOfTheMouse) {
  MacroShell shell;
  shell.Ok({"macro", "new", "Base"});
  shell.Ok({"macro", "set", "Base"}, "3 FB01\n");
  shell.Ok({"macro", "export", shell.dir.File("lib")});
  shell.Ok({"macro", "import-base", shell.dir.File("lib.bin")});
  const Bytes memory = ReadAll(shell.dir.File("S"));
  const Bytes library = ReadAll(shell.dir.File("lib.bin"));
  ASSERT_EQ(memory.size(), 2048u);
  // import-base copies the first 1024 bytes of the file, four 256-byte entries, over 0x100 to
  // 0x4FF: slots 1 to 4.
  EXPECT_EQ(Bytes(memory.begin() + 0x100, memory.begin() + 0x500),
            Bytes(library.begin(), library.begin() + 1024));

  // A mouse that is not ready is left alone, and the command says so.
  shell.Ok({"macro", "rename", "Base", "Other"});
  shell.Ok({"macro", "export", shell.dir.File("other")});
  std::vector<std::string> args = shell.Args({"macro", "import-base", shell.dir.File("other.bin")});
  // The fault option goes before the subcommand with the other global options; the mouse file must
  // stay as it was.
  args.insert(args.begin(), "--fault=notready");
  ProgramResult refused = RunZeltctl(args);
  EXPECT_EQ(refused.exit_code, 1);
  EXPECT_NE(refused.err.find("mouse not ready"), std::string::npos) << refused.err;
  EXPECT_EQ(ReadAll(shell.dir.File("S")), memory);
}

// A single-macro export file (256 bytes) replaces slot 1 and nothing else of the mouse.
TEST(MacroLibraryCommands, ImportBaseWithAShortFileLeavesTheOtherSlotsOfTheMouse) {
  MacroShell shell;
  DataBuf mouse = BuiltinImage(1);
  // Bytes 0x200 to 0x4FF get the low byte of their own offset (0x2AB becomes 0xAB), so any write
  // to slots 2 to 4 would show.
  for (std::size_t page = 0x200; page < 0x500; ++page)
    mouse[page] = static_cast<std::uint8_t>(page);
  ASSERT_TRUE(WriteFileAtomic(shell.dir.File("S"), mouse));
  shell.Ok({"macro", "new", "Base"});
  shell.Ok({"macro", "set", "Base"}, "3 FB01\n");
  shell.Ok({"macro", "export", shell.dir.File("one"), "Base"});
  const Bytes file = ReadAll(shell.dir.File("one.bin"));
  ASSERT_EQ(file.size(), 256u);
  shell.Ok({"macro", "import-base", shell.dir.File("one.bin")});
  Bytes expected(mouse.begin(), mouse.end());
  std::copy(file.begin(), file.end(), expected.begin() + 0x100);
  EXPECT_EQ(ReadAll(shell.dir.File("S")), expected);
}

// Whichever filter-driver request fails during a driver-only assignment, the button's code never
// reaches the driver without the element it plays, and a failure says what the driver took.
TEST(MacroLibraryCommands, AFailingDriverNeverGetsACodeWithoutItsElement) {
  const auto name = EncodeMacroName("A").value();
  // The driver request that fails, set by driverfail, ranges from 0 to 14, covering each step of
  // the assignment.
  for (int requests = 0; requests <= 14; ++requests) {
    MacroShell shell("driver");
    shell.Ok({"apply"});
    shell.Ok({"macro", "new", "A"});
    shell.Ok({"macro", "set", "A"}, "3 FB05\n");
    std::vector<std::string> args = shell.Args({"macro", "assign", "office.4", "A"});
    args.insert(args.begin(), "--fault=driverfail=" + std::to_string(requests));
    const ProgramResult assigned = RunZeltctl(args);
    Bytes driver = ReadAll(shell.dir.File("S.driver"));
    // Padding to 0x120 bytes keeps the reads below inside the vector when the driver file is short
    // or missing.
    driver.resize(std::max<std::size_t>(driver.size(), 0x120), 0);
    // 06 01 20 at 0x49 to 0x4B is the button's driver-mode code; the encoded name at 0x100 is the
    // start of the macro's element.
    const bool code_there = driver[0x49] == 0x06 && driver[0x4A] == 0x01 && driver[0x4B] == 0x20;
    const bool element_there = std::equal(name.begin(), name.end(), driver.begin() + 0x100);
    EXPECT_TRUE(!code_there || element_there) << requests << ": " << assigned.err;
    if (assigned.exit_code != 0 && code_there != element_there) {
      EXPECT_NE(assigned.err.find("the filter driver took"), std::string::npos)
          << requests << ": " << assigned.err;
    }
  }
}

// A library that cannot be written gives a clear error, a non-zero exit and the old file whole.
// The folder is made read-only; as root, which may write there all the same, the file size limit
// (which binds root too) makes the write fail instead.
// A mouse-memory library longer than its 100 entries is refused by every macro command, never cut
// short at the next change.
TEST(MacroLibraryCommands, ALongerLibraryIsRefusedAndLeftAsItIs) {
  MacroShell shell;
  shell.Ok({"macro", "new", "Kept"});
  Bytes longer = ReadAll((shell.folder() / "Macro.bin").string());
  // 25600 + 256 bytes is 101 entries of 256 bytes, one more than the library holds.
  longer.resize(25600 + 256, 0x11);
  ASSERT_TRUE(WriteFileAtomic(shell.folder() / "Macro.bin", longer));
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"macro", "new", "New"}, {"macro", "list"}}) {
    const ProgramResult result = shell.Run(command);
    EXPECT_EQ(result.exit_code, 3) << command[1];
    EXPECT_NE(result.err.find("longer than a library of 100 macros (25600 bytes); it is left as "
                              "it is"),
              std::string::npos)
        << result.err;
  }
  EXPECT_EQ(ReadAll((shell.folder() / "Macro.bin").string()), longer);
}

TEST(MacroLibraryCommands, AnUnwritableLibraryKeepsTheOldFile) {
  MacroShell shell;
  shell.Ok({"macro", "new", "Old"});
  const std::string library = (shell.folder() / "Macro.bin").string();
  const Bytes before = ReadAll(library);
  ::chmod(shell.folder().c_str(), 0555);
  // Here "$0" is ZELTCTL_PATH, the argument after the -c script, so exec runs zeltctl with the
  // rest. Ignoring SIGXFSZ makes a write over the 20-block size limit fail with an error instead
  // of killing the program.
  std::vector<std::string> args = {"-c", "trap '' XFSZ; ulimit -f 20; exec \"$0\" \"$@\"",
                                   ZELTCTL_PATH};
  for (const auto& arg : shell.Args({"macro", "new", "New"})) args.push_back(arg);
  ProgramResult result = RunProgram("/bin/sh", args);
  ::chmod(shell.folder().c_str(), 0755);
  EXPECT_EQ(result.exit_code, 3) << result.err;
  EXPECT_NE(result.err.find("the library could not be saved"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find(shell.folder().string()), std::string::npos) << result.err;
  EXPECT_EQ(ReadAll(library), before);
}

}  // namespace
}  // namespace zelt
