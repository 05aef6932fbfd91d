// Runs the built zeltctl for the fire commands against the virtual mouse, as a user would.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "config/builtin_images.h"
#include "fire/gun_key_library.h"
#include "support/run_program.h"
#include "util/checksum.h"
#include "util/file_io.h"
#include "util/hex.h"

namespace zelt {
namespace {

using test_support::RunZeltctl;
using test_support::TempDir;
using ::testing::HasSubstr;
using ::testing::Not;

// Runs the built zeltctl the way a user would, against a virtual mouse memory file S in a fresh
// temporary folder that also serves as the macro folder, with virtual time. Each test chains
// several runs through that one file: a `fire build` must come before the `fire set` or `fire
// lines` that reads its record, and later assertions read the bytes the earlier runs left. The
// helpers read back the memory file and the trace file, pick the write commands out of the trace,
// and hold the event lines that several tests feed to `fire build` on standard input.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  return ReadFileBytes(path, 1 << 20).value_or(std::vector<std::uint8_t>{});
}

// A file that cannot be opened gives no characters to insert, so the result is an empty string
// rather than an error.
std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The address and length of every write the trace shows, in order.
std::vector<std::string> TracedWrites(const std::string& trace) {
  std::vector<std::string> writes;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    // The prefix is eight characters long, so substr(8, 11) keeps the next four two-digit hex
    // bytes and their spaces, for example "80 00 1e 00" as checked below.
    if (line.rfind("> 04 06 ", 0) == 0) writes.push_back(line.substr(8, 11));
  }
  return writes;
}

// Standard input for `fire build`; the record it builds is printed as the hex line compared in the
// first test and again after the round trip through `fire lines`.
constexpr const char* kLines =
    "7 FD02\n1 LeftKey CODE:00A1\n3 FB01\n5 FA05\n0 96\n"
    "2 LeftKey CODE:0021\n8 00FC\n";

struct ZeltctlFire : ::testing::Test {
  std::vector<std::string> Args(std::vector<std::string> rest) const {
    // The macro folder is the temporary folder itself, so the gun key library file is created
    // beside S, which is where the library test reads it.
    std::vector<std::string> args = {"--virtual=" + dir.File("S"), "--virtual-time",
                                     "--macro-folder=" + dir.path().string()};
    args.insert(args.end(), rest.begin(), rest.end());
    return args;
  }
  TempDir dir;
};

TEST_F(ZeltctlFire, BuildThenSetCountAssignsTheGunKeyWithFourWritesInOrder) {
  auto built = RunZeltctl(Args({"fire", "build", "1"}), kLines);
  ASSERT_EQ(built.exit_code, 0) << built.err;
  EXPECT_EQ(built.out, "000CFD02A1FB01FA05FE0C21FC94\n");

  std::vector<std::string> args = Args({"fire", "set", "1", "1", "count=5", "--button=gaming.6"});
  // The trace option goes in among the global options ahead of the command words rather than after
  // `set`'s arguments.
  args.insert(args.begin() + 2, "--trace=" + dir.File("T"));
  auto set = RunZeltctl(args);
  ASSERT_EQ(set.exit_code, 0) << set.err;
  EXPECT_EQ(set.out, "gaming.6: 0C0101 AKM\n");

  const auto memory = ReadBytes(dir.File("S"));
  ASSERT_EQ(memory.size(), 2048u);
  EXPECT_EQ(memory[0x503], 4);  // the count byte: five shots
  // The record's first byte at 0x501 is its length; its checksum sits right after those length
  // bytes, at 0x501 + length.
  const std::size_t length = memory[0x501];
  EXPECT_EQ(memory[0x501 + length],
            Checksum(std::span<const std::uint8_t>(memory).subspan(0x501, length)));
  // Button 6 of key mode 2, and the profile checksum over the new code.
  EXPECT_EQ(FormatUpperHexBytes(std::span<const std::uint8_t>(memory).subspan(0x40 + 27 + 15, 3)),
            "0C0101");
  // The profile checksum at 0x76 (0x40 + 54) covers the 54 bytes before it, so it has to change
  // along with the new button code.
  EXPECT_EQ(memory[0x76], Checksum(std::span<const std::uint8_t>(memory).subspan(0x40, 54)));
  EXPECT_EQ(memory[0x34] & 0x80, 0);  // the mouse keeps the key mode it had

  const auto writes = TracedWrites(ReadText(dir.File("T")));
  // Asserting the count first keeps the slice of four writes inside the vector when the trace
  // shows fewer.
  ASSERT_GE(writes.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(writes.begin(), writes.begin() + 4),
            (std::vector<std::string>{"80 00 1e 00", "b0 00 14 00", "d0 00 1e 00", "00 05 00 01"}));

  auto shown = RunZeltctl(Args({"fire", "show"}));
  ASSERT_EQ(shown.exit_code, 0) << shown.err;
  EXPECT_THAT(shown.out, HasSubstr("record 1: release 0, count 5, x 1, y 5, offset 0, "
                                   "interval 96 ms, colour FF0000, checksum ok\n"));
}

TEST_F(ZeltctlFire, AFieldWhoseEventIsMissingRefusesTheWholeSetAndLeavesTheMouseAsItWas) {
  // Record 10 (gun key 7, row 3) is empty; the other fields and the button would be written.
  ASSERT_EQ(RunZeltctl(Args({"read"})).exit_code, 0);
  const auto before = ReadBytes(dir.File("S"));
  for (const std::vector<std::string>& refused :
       {std::vector<std::string>{"fire", "set", "7", "3", "count=3", "--button=gaming.6"},
        {"fire", "set", "7", "3", "colour=00FF00", "offset=5", "interval=96", "release=1"},
        {"fire", "set", "1", "1", "x=3", "count=5"}}) {
    auto set = RunZeltctl(Args(refused));
    EXPECT_EQ(set.exit_code, 1) << refused[2];
    EXPECT_THAT(set.err, HasSubstr("has no "));
    EXPECT_THAT(set.err, HasSubstr("nothing was written"));
    EXPECT_EQ(ReadBytes(dir.File("S")), before) << refused[2] << " " << refused[3];
  }
  // Run once more to check the exact message naming record 10, where the loop above checks only
  // the general wording.
  auto set = RunZeltctl(Args({"fire", "set", "7", "3", "count=3", "--button=gaming.6"}));
  EXPECT_THAT(set.err, HasSubstr("record 10 has no repeat event: count cannot be written"));
}

TEST_F(ZeltctlFire, FieldsAreClampedAndBadInputRefusedBeforeTheMouseIsTouched) {
  ASSERT_EQ(RunZeltctl(Args({"fire", "build", "1"}), kLines).exit_code, 0);
  // Each value is past its range; the output reports the clamped value, and the stored count is
  // one less than the count, 256 becoming 0xFF just as 5 became 4 above.
  auto set = RunZeltctl(Args({"fire", "set", "1", "1", "count=300", "y=100", "offset=50",
                              "interval=1000", "release=1", "colour=FF8000"}));
  ASSERT_EQ(set.exit_code, 0) << set.err;
  EXPECT_THAT(set.out, HasSubstr("count 300 becomes 256\n"));
  EXPECT_THAT(set.out, HasSubstr("offset 50 becomes 27\n"));
  const auto memory = ReadBytes(dir.File("S"));
  EXPECT_EQ(memory[0x503], 0xFF);
  EXPECT_EQ(memory[0x50A], 125);
  EXPECT_EQ(memory[0xB0], 27);
  EXPECT_EQ(memory[0xB1], 0xFF - 27);
  EXPECT_EQ(memory[0x500], 1);
  EXPECT_EQ(memory[0x80], 0x0E);
  EXPECT_EQ(memory[0xD1], 0x80);

  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"fire", "set", "8", "1", "x=1"},
        {"fire", "set", "1", "2", "x=1"},
        {"fire", "set", "1", "1", "y=-1"},
        {"fire", "set", "1", "1", "speed=1"},
        {"fire", "set", "1", "1", "x=1", "--button=office.2"},
        {"fire", "lines", "11"},
        {"fire", "bogus"}}) {
    // Exit code 2 marks input that is refused before any mouse access: a gun key or row out of
    // range, a negative or unknown field, an unsupported button, or an unknown subcommand.
    EXPECT_EQ(RunZeltctl(Args(bad)).exit_code, 2) << bad[2];
  }
  // A single delay this large needs more event bytes than a record holds, so build refuses it with
  // the same exit code 2.
  auto long_delay = RunZeltctl(Args({"fire", "build", "2"}), "0 50000\n");
  EXPECT_EQ(long_delay.exit_code, 2);
  EXPECT_THAT(long_delay.err, HasSubstr("at most 21 event bytes"));
}

TEST_F(ZeltctlFire, LinesPrintWhatBuildTakesBack) {
  ASSERT_EQ(RunZeltctl(Args({"fire", "build", "3", "--release=1"}), kLines).exit_code, 0);
  auto lines = RunZeltctl(Args({"fire", "lines", "3"}));
  ASSERT_EQ(lines.exit_code, 0) << lines.err;
  EXPECT_THAT(lines.out, HasSubstr("# record 3, release 1, raw 010CFD02"));
  EXPECT_THAT(lines.out, HasSubstr("# row 1: Rep-Start  2\n"));
  // The printed lines are fed back into build for a different record; the expected output shows
  // that the release mode of record 3 is not carried over.
  auto again = RunZeltctl(Args({"fire", "build", "4"}), lines.out);
  ASSERT_EQ(again.exit_code, 0) << again.err;
  EXPECT_EQ(again.out, "000CFD02A1FB01FA05FE0C21FC94\n");  // record 4 keeps its release mode 0
}

TEST_F(ZeltctlFire, ImportWritesTheRawImage) {
  std::vector<std::uint8_t> image(256, 0);
  image[1] = 0x03;
  image[2] = 0xA1;
  image[3] = 0x21;
  image[0xFF] = 0x77;  // the unused tail goes out too
  ASSERT_TRUE(WriteFileAtomic(dir.File("fire.bin"), image).ok());
  auto imported = RunZeltctl(Args({"fire", "import", dir.File("fire.bin")}));
  ASSERT_EQ(imported.exit_code, 0) << imported.err;
  const auto memory = ReadBytes(dir.File("S"));
  EXPECT_EQ(std::vector<std::uint8_t>(memory.begin() + 0x500, memory.begin() + 0x600), image);
  // A missing import file exits with 3, which differs from the 1 and 2 used for refusals.
  EXPECT_EQ(RunZeltctl(Args({"fire", "import", dir.File("none.bin")})).exit_code, 3);
}

TEST_F(ZeltctlFire, LibraryAddsDeletesAndNamesGunKeysInCaptions) {
  // Ten adds fill the library, so the eleventh below is refused with exit code 1.
  for (int i = 1; i <= 10; ++i) {
    auto added = RunZeltctl(Args({"fire", "library", "add", std::to_string(i), "1"}));
    ASSERT_EQ(added.exit_code, 0) << added.err;
  }
  auto eleventh = RunZeltctl(Args({"fire", "library", "add", "1", "1"}));
  EXPECT_EQ(eleventh.exit_code, 1);
  EXPECT_THAT(eleventh.err, HasSubstr("10 gun keys"));
  auto deleted = RunZeltctl(Args({"fire", "library", "delete", "1"}));
  ASSERT_EQ(deleted.exit_code, 0) << deleted.err;
  EXPECT_THAT(deleted.out, HasSubstr("Fire Macro1 0C0201\n"));
  EXPECT_THAT(deleted.out, Not(HasSubstr("Fire Macro10")));
  // After the delete the file still holds 30 bytes, the same size the next test expects after one
  // add.
  EXPECT_EQ(ReadBytes((dir.path() / kGunKeyLibraryFileName).string()).size(), 30u);

  // The freed last entry takes the next gun key; present at start, the library names gun key
  // codes by their position.
  auto added = RunZeltctl(Args({"fire", "library", "add", "2", "2"}));
  ASSERT_EQ(added.exit_code, 0) << added.err;
  EXPECT_THAT(added.out, HasSubstr("Fire Macro10 0C0202\n"));
  ASSERT_EQ(RunZeltctl(Args({"fire", "build", "2"}), kLines).exit_code, 0);
  ASSERT_EQ(RunZeltctl(Args({"fire", "set", "2", "1", "count=2", "--button=gaming.6"})).exit_code,
            0);
  auto shown = RunZeltctl(Args({"show"}));
  ASSERT_EQ(shown.exit_code, 0) << shown.err;
  EXPECT_THAT(shown.out, HasSubstr("0C0202  Fire Macro10\n"));
}

TEST_F(ZeltctlFire, LibraryAddMakesAMacroFolderThatIsNotThereYet) {
  // Neither folder level exists yet, so the add must create both before it writes the library
  // file.
  const std::filesystem::path folder = dir.path() / "new" / "macros";
  auto added =
      RunZeltctl({"--virtual=" + dir.File("S"), "--virtual-time",
                  "--macro-folder=" + folder.string(), "fire", "library", "add", "1", "2"});
  ASSERT_EQ(added.exit_code, 0) << added.err;
  EXPECT_EQ(ReadBytes((folder / kGunKeyLibraryFileName).string()).size(), 30u);
}

}  // namespace
}  // namespace zelt
