// zeltctl's configuration commands against the virtual mouse, as a person runs them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "config/builtin_images.h"
#include "support/run_program.h"
#include "util/file_io.h"

namespace zelt {
namespace {

using test_support::RunZeltctl;
using test_support::TempDir;
using ::testing::HasSubstr;

// Reads the file with a 1 << 20 byte limit passed to ReadFileBytes; when that yields no value the
// result is an empty vector, so an EXPECT_EQ against an expected image fails instead of the test
// stopping.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  return ReadFileBytes(path, 1 << 20).value_or(std::vector<std::uint8_t>{});
}

// Copies a DataBuf into a plain byte vector so it compares directly with what ReadBytes returns.
std::vector<std::uint8_t> Bytes(const DataBuf& image) { return {image.begin(), image.end()}; }

// ASSERT_TRUE inside a void helper returns only from this helper when the write fails; the calling
// test goes on running after it.
void WriteImage(const std::string& path, const DataBuf& image) {
  ASSERT_TRUE(WriteFileAtomic(path, image));
}

// The save is checked against the image byte for byte, then the saved file is loaded into a second
// virtual mouse, so both directions of a full profile copy are covered.
TEST(ZeltctlConfig, SavedProfileLoadedIntoAnotherMouseMakesItEqual) {
  TempDir dir;
  DataBuf image = BuiltinImage(2);
  image[0x123] = 0x45;  // a macro page byte: only a full read and a whole-image write carry it
  // A second altered byte far from the first, so a save or load that copied only part of the image
  // would differ here.
  image[0x5F0] = 0x67;
  WriteImage(dir.File("S"), image);
  // Both runs share one macro folder, the temporary directory itself.
  const std::string folder = "--macro-folder=" + dir.path().string();
  auto save = RunZeltctl({"--virtual=" + dir.File("S"), folder, "save", dir.File("P.bin")});
  ASSERT_EQ(save.exit_code, 0) << save.err;
  EXPECT_EQ(ReadBytes(dir.File("P.bin")), Bytes(image));

  // S2 does not exist yet; the run creates that virtual mouse before load writes the saved profile
  // into it, and S2 must then equal S.
  auto load = RunZeltctl({"--virtual=" + dir.File("S2"), folder, "load", dir.File("P.bin")});
  ASSERT_EQ(load.exit_code, 0) << load.err;
  EXPECT_EQ(ReadBytes(dir.File("S2")), ReadBytes(dir.File("S")));
}

// Profile 2 has no file in the macro folder, so reset 2 is expected to write built-in image 1
// rather than image 2.
TEST(ZeltctlConfig, ResetWithoutItsFileWritesImageOne) {
  TempDir dir;
  WriteImage(dir.File("S"), BuiltinImage(2));
  auto run = RunZeltctl(
      {"--virtual=" + dir.File("S"), "--macro-folder=" + dir.path().string(), "reset", "2"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(ReadBytes(dir.File("S")), Bytes(BuiltinImage(1)));
}

// The same state is shown twice, as text and with --json; the JSON output must begin with '{', so
// nothing is printed before the object.
TEST(ZeltctlConfig, ShowPrintsTheConfigurationAsTheEditorHasIt) {
  TempDir dir;
  WriteImage(dir.File("S"), BuiltinImage(2));
  auto text = RunZeltctl({"--virtual=" + dir.File("S"), "show"});
  ASSERT_EQ(text.exit_code, 0) << text.err;
  EXPECT_THAT(text.out, HasSubstr("key_mode: 1 (Office)"));
  EXPECT_THAT(text.out, HasSubstr("  1  010100  Left Click\n"));
  EXPECT_THAT(text.out, HasSubstr("dpi levels: 6, current level 2"));
  EXPECT_THAT(text.out, HasSubstr("  kind: MCULED"));
  EXPECT_THAT(text.out, HasSubstr("sensor_orientation: 180°"));
  auto json = RunZeltctl({"--virtual=" + dir.File("S"), "show", "--json"});
  ASSERT_EQ(json.exit_code, 0) << json.err;
  EXPECT_THAT(json.out, HasSubstr("\"button.gaming.1\": \"010100\","));
  EXPECT_THAT(json.out, HasSubstr("\"dpi.count\": 6,"));
  EXPECT_EQ(json.out.front(), '{');
}

TEST(ZeltctlConfig, ShowNamesEveryValueAsSetAndExportDo) {
  // A DPI level holding a value past the table has that value, not none ("-"); an AIM value
  // the editor shows without an AIM button stays shown.
  TempDir dir;
  // No state file exists beforehand; the first run creates it and the later runs read what the set
  // left there.
  const std::string mouse = "--virtual=" + dir.File("S");
  // dpi.2 gets a raw table index and dpi.3 an empty value, the two cases the show output below
  // must name.
  ASSERT_EQ(RunZeltctl({mouse, "--virtual-time", "set", "dpi.2=index 12", "dpi.3="}).exit_code, 0);
  auto text = RunZeltctl({mouse, "--virtual-time", "show"});
  ASSERT_EQ(text.exit_code, 0) << text.err;
  // Level 2 is also the current level, so its line ends with "(current)".
  EXPECT_THAT(text.out, HasSubstr("\n  2  index 12  FF00FF  (current)\n"));
  EXPECT_THAT(text.out, HasSubstr("\n  3  -  0000FF\n"));
  EXPECT_THAT(text.out, HasSubstr("\naim_dpi: 500\n"));
  auto json = RunZeltctl({mouse, "--virtual-time", "show", "--json"});
  EXPECT_THAT(json.out, HasSubstr("\"dpi.2\": \"index 12\","));
  EXPECT_THAT(json.out, HasSubstr("\"aim\": null,"));
}

// 0x7FF is the last byte of a 2048-byte image, so a copy that stops even one byte short loses the
// marked byte.
TEST(ZeltctlConfig, ReadFullWritesTheWholeImage) {
  TempDir dir;
  DataBuf image = BuiltinImage(3);
  image[0x7FF] = 0x12;
  WriteImage(dir.File("S"), image);
  auto run = RunZeltctl(
      {"--virtual=" + dir.File("S"), "--virtual-time", "read", "--full", dir.File("R.bin")});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(ReadBytes(dir.File("R.bin")), Bytes(image));
  // A file is always the whole image, never the first 255 bytes and placeholders.
  auto partial =
      RunZeltctl({"--virtual=" + dir.File("S"), "--virtual-time", "read", dir.File("P.bin")});
  // A plain read without --full is expected to produce the same whole image.
  ASSERT_EQ(partial.exit_code, 0) << partial.err;
  EXPECT_EQ(ReadBytes(dir.File("P.bin")), Bytes(image));
}

// Device faults must end with exit 1 and a message naming the fault, while a missing file to load
// is a file error and ends with exit 3.
TEST(ZeltctlConfig, EveryOutcomeIsReportedWithANonZeroExit) {
  struct Case {
    const char* fault;
    const char* command;
    const char* text;
  };
  const Case cases[] = {
      {"codes=3:7", "show", "The mouse manufacturer or product id error"},
      {"notready", "apply", "Finding the specified device"},
      {"error=1:9", "read", "session refused"},
  };
  for (const auto& c : cases) {
    // Labels any failure with the fault spec of the case that produced it.
    SCOPED_TRACE(c.fault);
    // A fresh directory for each case, so no state file from a previous case is reused.
    TempDir dir;
    auto run =
        RunZeltctl({"--virtual=" + dir.File("S"), std::string("--fault=") + c.fault, c.command});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_THAT(run.err, HasSubstr(c.text));
  }
  TempDir dir;
  auto missing = RunZeltctl({"--virtual=" + dir.File("S"), "load", dir.File("none.bin")});
  EXPECT_EQ(missing.exit_code, 3);
}

// Six unusable files, each reported with exit 3; afterwards the folder and the link loop are
// checked to be still there as they were made.
TEST(ZeltctlConfig, FilesTheFlowsCannotUseAreReportedWithExit3AndLeftAlone) {
  TempDir dir;
  const std::string fifo = dir.File("fifo"), loop = dir.File("loop");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A symbolic link that points to itself, so opening it fails with "Too many levels of symbolic
  // links".
  std::filesystem::create_symlink(loop, loop);
  const std::filesystem::path folder = dir.path() / "M";
  // A folder stands where the driver-mode data file is expected.
  std::filesystem::create_directories(folder / "DriverTempCPIAndLedData.bin");
  // The relative target names the link itself inside the macro folder, making a second self-loop.
  std::filesystem::create_symlink("ZELT30qData_Cfg1.bin", folder / "ZELT30qData_Cfg1.bin");
  // One byte over 1 MiB: the driver file beside the state file "big", as S.driver is beside S,
  // which the read with --virtual=big must refuse as larger than the driver memory.
  std::ofstream(dir.File("big.driver")) << std::string((1 << 20) + 1, 'x');
  WriteImage(dir.File("big"), BuiltinImage(1));
  const std::string state = "--virtual=" + dir.File("S");
  const std::string macro_folder = "--macro-folder=" + folder.string();
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{state, "load", fifo}, fifo + ": not a regular file (a FIFO)"},
      {{state, macro_folder, "reset", "1"}, "Too many levels of symbolic links"},
      {{state, macro_folder, "--mode=driver", "apply"}, "not a regular file (a folder)"},
      {{"--virtual=" + loop, "read"}, loop + ": Too many levels of symbolic links"},
      {{"--virtual=" + dir.File("big"), "read"}, "larger than the driver memory"},
      {{state, "--trace=" + fifo, "read"}, "cannot write the trace file"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    // Every case starts with a --virtual option, so --virtual-time is placed right after it.
    args.insert(args.begin() + 1, "--virtual-time");
    const auto run = RunZeltctl(args);
    EXPECT_EQ(run.exit_code, 3) << ::testing::PrintToString(args) << run.err;
    EXPECT_THAT(run.err, HasSubstr(c.message)) << ::testing::PrintToString(args);
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder / "DriverTempCPIAndLedData.bin"));
  EXPECT_TRUE(std::filesystem::is_symlink(loop));
}

// In driver mode a saved profile is 40960 bytes; loading it back must succeed and show must report
// the driver storage mode.
TEST(ZeltctlConfig, DriverModeProfileRoundTrip) {
  TempDir dir;
  const std::vector<std::string> driver = {"--virtual=" + dir.File("S"), "--mode=driver",
                                           "--macro-folder=" + dir.path().string()};
  // Prepends the driver-mode options to each command's own arguments.
  auto with = [&driver](std::vector<std::string> args) {
    std::vector<std::string> all = driver;
    all.insert(all.end(), args.begin(), args.end());
    return RunZeltctl(all);
  };
  auto apply = with({"apply"});
  ASSERT_EQ(apply.exit_code, 0) << apply.err;
  auto save = with({"save", dir.File("D.bin")});
  ASSERT_EQ(save.exit_code, 0) << save.err;
  EXPECT_EQ(ReadBytes(dir.File("D.bin")).size(), 40960u);
  auto load = with({"load", dir.File("D.bin")});
  ASSERT_EQ(load.exit_code, 0) << load.err;
  auto show = with({"show"});
  ASSERT_EQ(show.exit_code, 0) << show.err;
  EXPECT_THAT(show.out, HasSubstr("storage_mode: driver"));
}

// A profile is checked before it is written: one that fails a check is refused with exit 3,
// saying what failed, and the mouse or the driver keeps what it had, unless --force is given.
TEST(ZeltctlConfig, LoadRefusesAFileThatFailsItsChecksUnlessForced) {
  // Builds 870 bytes of plain text, a size that is neither a 2048-byte profile nor a 40960-byte
  // driver-mode file.
  TempDir dir;
  std::string text;
  while (text.size() < 870) text += "These are the notes on my mouse settings, nothing else. ";
  text.resize(870);
  ASSERT_TRUE(WriteFileAtomic(dir.File("notes.bin"),
                              std::span(reinterpret_cast<const std::uint8_t*>(text.data()), 870)));
  DataBuf foreign = BuiltinImage(2);
  // Bytes 0x36 and 0x37 are the ones the refusal reports as vendor and product codes; here they
  // differ from the mouse's 0xff 0xff.
  foreign[0x36] = 0x12;  // another maker's mouse
  foreign[0x37] = 0x34;
  WriteImage(dir.File("foreign.bin"), foreign);
  // One byte longer than a profile, so only its size is wrong.
  std::vector<std::uint8_t> long_file = Bytes(BuiltinImage(2));
  long_file.push_back(0);
  ASSERT_TRUE(WriteFileAtomic(dir.File("long.bin"), long_file));

  struct Case {
    const char* mode;
    const char* file;
    std::vector<std::string> said;
  };
  // A file can fail several checks at once; each failed check must be named in the one refusal.
  const Case cases[] = {
      {"eeprom",
       "notes.bin",
       {"it holds 870 bytes; a profile holds 2048", "section A fails its check",
        "section B fails its check",
        "its vendor and product codes (0x2e 0x20) are not the "
        "mouse's (0xff 0xff)"}},
      {"eeprom",
       "foreign.bin",
       {"its vendor and product codes (0x12 0x34) are not the mouse's (0xff 0xff)"}},
      {"eeprom", "long.bin", {"it holds 2049 bytes; a profile holds 2048"}},
      {"driver",
       "notes.bin",
       {"it holds 870 bytes; a driver-mode file holds 40960", "section A fails its check",
        "are not ones this program configures"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> global = {"--virtual=" + dir.File("S"), "--virtual-time",
                                             std::string("--mode=") + c.mode,
                                             "--macro-folder=" + dir.path().string()};
    auto run = [&global](std::vector<std::string> args) {
      args.insert(args.begin(), global.begin(), global.end());
      return RunZeltctl(args);
    };
    // apply first makes sure both S and S.driver exist, so their bytes can be taken before the
    // load and compared after it.
    ASSERT_EQ(run({"apply"}).exit_code, 0) << c.mode;
    const auto mouse = ReadBytes(dir.File("S"));
    // The driver file is checked in both modes, so a refused load must leave both memories
    // unchanged.
    const auto driver = ReadBytes(dir.File("S.driver"));
    auto refused = run({"load", dir.File(c.file)});
    EXPECT_EQ(refused.exit_code, 3) << c.mode << " " << c.file << ": " << refused.err;
    for (const std::string& said : c.said) {
      EXPECT_THAT(refused.err, HasSubstr(said)) << c.mode << " " << c.file;
    }
    EXPECT_THAT(refused.err, HasSubstr("--force"));
    EXPECT_EQ(ReadBytes(dir.File("S")), mouse) << c.mode << " " << c.file;
    EXPECT_EQ(ReadBytes(dir.File("S.driver")), driver) << c.mode << " " << c.file;
  }
  // Forced, the file is written as it is.
  auto forced = RunZeltctl({"--virtual=" + dir.File("S"), "--virtual-time", "--mode=eeprom",
                            "--macro-folder=" + dir.path().string(), "load",
                            dir.File("foreign.bin"), "--force"});
  EXPECT_EQ(forced.exit_code, 0) << forced.err;
  EXPECT_EQ(ReadBytes(dir.File("S")), Bytes(foreign));
}

// A write the mouse acknowledges but does not keep fails the command, naming the address.
TEST(ZeltctlConfig, ASettingTheMouseDoesNotKeepExitsOneNamingItsAddress) {
  TempDir dir;
  WriteImage(dir.File("S"), BuiltinImage(2));
  // The stuck fault makes the mouse acknowledge writes to 0x02 but keep its old byte; dpi.count
  // lives at 0x002, so the 5 written is read back as the 6 of image 2.
  auto set = RunZeltctl(
      {"--virtual=" + dir.File("S"), "--virtual-time", "--fault=stuck=0x02", "set", "dpi.count=5"});
  EXPECT_EQ(set.exit_code, 1);
  EXPECT_THAT(set.err, HasSubstr("Fail"));
  EXPECT_THAT(set.err, HasSubstr("write 0x002: the mouse keeps 0x06 where 0x05 was written"));
  EXPECT_EQ(ReadBytes(dir.File("S"))[0x02], 6);
}

// With --for=1 the watch ends on its own and prints each state it passes through once, in order.
TEST(ZeltctlConfig, WatchPrintsStateChanges) {
  TempDir dir;
  auto run = RunZeltctl({"--virtual=" + dir.File("S"), "watch", "--for=1"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "searching\nconnected\n");
}

}  // namespace
}  // namespace zelt
