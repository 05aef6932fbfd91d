// zeltctl's set, export and import against the virtual mouse, as a person runs them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "config/builtin_images.h"
#include "config/config_image.h"
#include "perf/dpi_levels_editor.h"
#include "support/run_program.h"
#include "util/file_io.h"

namespace zelt {
namespace {

using test_support::RunProgramAtHome;
using test_support::RunZeltctl;
using test_support::TempDir;
using ::testing::HasSubstr;

// Reads at most 1 MiB; a missing or unreadable file gives an empty vector.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  return ReadFileBytes(path, 1 << 20).value_or(std::vector<std::uint8_t>{});
}

// Bytes are copied only when the file is exactly one image long; otherwise the buffer stays
// value-initialised rather than being partly filled.
DataBuf ReadImage(const std::string& path) {
  const auto bytes = ReadBytes(path);
  DataBuf image{};
  if (bytes.size() == image.size()) std::copy(bytes.begin(), bytes.end(), image.begin());
  return image;
}

// Replaces the file's contents with `text`.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

namespace a = layout::section_a;
namespace b = layout::section_b;

// Recomputes the checksums of section A, the profile and the fire key after direct byte edits.
// Section B and the Y offsets are written with PutWithComplement instead.
void SealSections(DataBuf& image) {
  WriteSectionChecksum(RegionOf(image, regions::kSectionA));
  WriteSectionChecksum(RegionOf(image, regions::kProfile));
  WriteSectionChecksum(RegionOf(image, regions::kFireKey));
}

// Writes a three-byte button code at the profile region's offset plus CodeOffset(key_mode,
// button).
void PutCode(DataBuf& image, int key_mode, int button, std::array<std::uint8_t, 3> code) {
  const std::size_t at = regions::kProfile.offset + layout::profile::CodeOffset(key_mode, button);
  std::copy(code.begin(), code.end(), image.begin() + static_cast<std::ptrdiff_t>(at));
}

// A mouse holding what no control of the window makes but a mouse keeps: DPI value indexes past
// the table and a level without one, AIM at 8000, both long-press switches, extreme offsets,
// the two-colour LED at its last mode, continuous fire at the slowest interval. Bytes no
// setting names hold what the editors write there, so a write of the same settings leaves the
// image as it is.
DataBuf OddImage() {
  DataBuf image = BuiltinImage(1);
  image[a::kFlags0] = 0x80 | 0x70 | a::kKeyModeNotKeptBit | a::kFireNeedsFnBit;  // two-colour
  image[a::kFlags1] = 0xC0 | a::kEepromSmoothingBit | a::kLightingFamilyThirdBit |
                      a::kLightingFamilySecondBit | 0x03;  // middle and DPI long press
  image[a::kLevelCount] = 5;
  image[a::kLeds] = 0x90;  // 4 LEDs, half brightness
  // Value indexes 11 and 12 lie past the table, and level 5 holds kNoDpiValue. Level 7 (0xFE) is
  // past the level count of 5.
  image[a::kDpiValues + 0] = 11;
  image[a::kDpiValues + 2] = 12;
  image[a::kDpiValues + 4] = kNoDpiValue;
  image[a::kDpiValues + 6] = 0xFE;
  image[a::DpiColourOf(1)] = 0x12;
  PutWithComplement(RegionOf(image, regions::kSectionB), b::kCurrentLevel, 2);
  PutWithComplement(RegionOf(image, regions::kSectionB), b::kLightingState, 0x07);
  PutWithComplement(RegionOf(image, regions::kSectionB), b::kKeyMode, b::kKeyMode2Bit);
  // 0x0A codes with 11 in their second byte are the AIM at 8000 named above; the AIM test below
  // stores 11 for 8000.
  PutCode(image, 1, 8, {0x0A, 11, 0x00});
  PutCode(image, 2, 6, {0x0A, 11, 0x00});
  PutCode(image, 2, 9, {0x02, 0x05, 0x04});
  // The two extremes of a signed Y offset, 0x80 and 0x7F, at offset indexes 0 and 18.
  PutWithComplement(RegionOf(image, regions::kYOffsets), 0, 0x80);
  PutWithComplement(RegionOf(image, regions::kYOffsets), 18, 0x7F);
  image[regions::kFireKey.offset + layout::fire_key::kRepeatCount] =
      layout::fire_key::kContinuousFire;
  image[regions::kFireKey.offset + layout::fire_key::kInterval] = 0xFF;
  // Sealing comes last so that the checksums cover every byte edited above.
  SealSections(image);
  return image;
}

// AIM buttons whose value lies past the DPI table, and a gaming profile of macro-free odd codes.
DataBuf AimPastTheTableImage() {
  DataBuf image = BuiltinImage(2);
  // Index 0x14 (20) is past the DPI table on both AIM buttons.
  PutCode(image, 1, 9, {0x0A, 0x14, 0x00});
  PutCode(image, 2, 2, {0x0A, 0x14, 0x00});
  PutCode(image, 2, 3, {0x03, 0x02, 0x26});
  image[a::kDpiValues + 1] = 0x63;
  SealSections(image);
  return image;
}

// A virtual mouse holding built-in image 1 in a state file of its own folder, run in a home of
// the test's own (so a test may give the user's settings file).
class SettingsCommands : public ::testing::Test {
 protected:
  // Every test starts with S holding built-in image 1. Other state names (T, D, M0 and so on) are
  // absent until a test writes or imports them.
  void SetUp() override { ASSERT_TRUE(WriteFileAtomic(dir_.File("S"), BuiltinImage(1))); }

  // `state` names a file in dir_, which is also the macro folder. home_ is the home, so
  // settings.ini written there is what zeltctl reads.
  test_support::ProgramResult Run(const std::string& state, std::vector<std::string> args) {
    std::vector<std::string> all = {"--virtual=" + dir_.File(state), "--virtual-time",
                                    "--macro-folder=" + dir_.path().string()};
    all.insert(all.end(), args.begin(), args.end());
    return RunProgramAtHome(home_.path(), ZELTCTL_PATH, all);
  }

  // The user's settings file gives DPI_Count.
  void UseDpiCount(int count) {
    std::filesystem::create_directories(home_.path() / ".config/zelt507k");
    WriteText((home_.path() / ".config/zelt507k/settings.ini").string(),
              "[org]\nDPI_Count=" + std::to_string(count) + "\n");
  }

  // show --json without the fields that describe the connection rather than the configuration.
  std::string Settings(const std::string& state) {
    const auto show = Run(state, {"show", "--json"});
    EXPECT_EQ(show.exit_code, 0) << show.err;
    std::string kept;
    std::size_t start = 0;
    while (start < show.out.size()) {
      const std::size_t end = show.out.find('\n', start);
      // end - start + 1 keeps each line's newline, so the kept lines join back into the same text.
      const std::string line = show.out.substr(start, end - start + 1);
      if (line.find("\"connection\"") == std::string::npos &&
          line.find("\"storage-mode\"") == std::string::npos) {
        kept += line;
      }
      start = end == std::string::npos ? show.out.size() : end + 1;
    }
    return kept;
  }

  TempDir home_;
  TempDir dir_;
};

// Each changed byte must be one of the owned offsets; the ones checked below carry the new values.
TEST_F(SettingsCommands, SetChangesOnlyTheBytesItsSettingsOwn) {
  const auto run = Run("S", {"set", "dpi.3=1600", "dpi.count=5", "button.office.4=Right Click"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const DataBuf before = BuiltinImage(1);
  const DataBuf after = ReadImage(dir_.File("S"));
  const std::set<std::size_t> owned = {0x02, 0x08, 0x2F, 0x30, 0x31, 0x49, 0x4A, 0x4B, 0x76};
  for (std::size_t at = 0; at < after.size(); ++at) {
    if (before[at] != after[at]) {
      EXPECT_TRUE(owned.count(at)) << "byte " << at << " changed";
    }
  }
  EXPECT_EQ(after[0x02], 5);
  EXPECT_EQ(after[0x08], 4);  // "1600"
  EXPECT_EQ(after[0x30], 4);  // a new count makes its highest level current
  // The current level 4 at 0x30 followed by its complement: ~0x04 is 0xFB.
  EXPECT_EQ(after[0x31], 0xFB);
  // The middle byte of the code at 0x49 to 0x4B, matching the 010200 shown for button.office.4.
  EXPECT_EQ(after[0x4A], 0x02);
  EXPECT_TRUE(SectionChecksumValid(RegionOf(after, regions::kSectionA)));
  EXPECT_TRUE(SectionChecksumValid(RegionOf(after, regions::kProfile)));

  const std::string shown = Settings("S");
  EXPECT_THAT(shown, HasSubstr("\"dpi.count\": 5,"));
  EXPECT_THAT(shown, HasSubstr("\"dpi.current\": 5,"));
  EXPECT_THAT(shown, HasSubstr("\"dpi.3\": \"1600\","));
  EXPECT_THAT(shown, HasSubstr("\"button.office.4\": \"010200\","));
  EXPECT_THAT(shown, HasSubstr("\"button.office.4.caption\": \"Right Click\","));
}

// Exit 1 is used for the rules the window enforces, exit 2 for a malformed key or value. In
// several cases a valid setting stands beside the refused one, and it must not be written either.
TEST_F(SettingsCommands, RefusedSettingsWriteNothing) {
  struct Case {
    std::vector<std::string> settings;
    int exit_code;
    const char* message;
  };
  const Case cases[] = {
      {{"dpi.3=800", "button.office.1=Right Click"}, 1, "Please keep a Left Key"},
      {{"aim=1600"}, 1, "Please select a AIM Key in Profile!"},
      {{"lighting.kind=SyncLED", "lighting.mode=2"}, 1, "has no modes"},
      {{"dpi.3=800", "dpi.count=9"}, 2, "dpi.count takes 2..7, not \"9\""},
      {{"dpi.count=3", "dpi.current=4"}, 2, "dpi.current takes 1..3"},
      {{"aim=9000"}, 2, "aim takes 500|800"},
      {{"dpi.2=index 255"}, 2, "dpi.2 takes 500|800"},
      {{"engineer.y-offset.11=1"}, 2, "unknown setting engineer.y-offset.11"},
      {{"dpi.3"}, 2, "set takes KEY=VALUE"},
      {{"lighting.offered="}, 2, "lighting.offered takes a comma list of 1..7, each once, or none"},
      {{"lighting.offered=1,1,1"}, 2, "lighting.offered takes"},
      {{"lighting.offered=2,5,2"}, 2, "not \"2,5,2\""},
      {{"lighting.offered=1,"}, 2, "lighting.offered takes"},
  };
  // S is not reset between cases, so a stray write in one case also fails every later comparison.
  for (const Case& c : cases) {
    std::vector<std::string> args = {"set"};
    args.insert(args.end(), c.settings.begin(), c.settings.end());
    const auto run = Run("S", args);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.message;
    EXPECT_THAT(run.err, HasSubstr(c.message));
    EXPECT_EQ(ReadImage(dir_.File("S")), BuiltinImage(1)) << c.message;
  }
}

// The Left Click rule is applied to the outcome of the whole set, so office.1 may give up Left
// Click because office.5 takes it in the same command.
TEST_F(SettingsCommands, LeftClickMayMoveWithinOneSet) {
  const auto run = Run("S", {"set", "button.office.1=Right Click", "button.office.5=Left Click"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::string shown = Settings("S");
  EXPECT_THAT(shown, HasSubstr("\"button.office.1\": \"010200\","));
  EXPECT_THAT(shown, HasSubstr("\"button.office.5\": \"010100\","));
}

TEST_F(SettingsCommands, ExportThenImportMakesAnotherMouseShowTheSame) {
  const auto set = Run(
      "S", {"set", "lighting.kind=RBLED", "lighting.mode=3", "button.gaming.6=AIM", "aim=2400",
            "fire-key.count=continuous", "engineer.y-offset.2=-7", "engineer.orientation=90°",
            "dpi.2.colour=12AB0F", "key-mode=gaming", "switch.dpi=on", "engineer.trigger=fn-left"});
  ASSERT_EQ(set.exit_code, 0) << set.err;
  const auto exported = Run("S", {"export", dir_.File("E.json")});
  ASSERT_EQ(exported.exit_code, 0) << exported.err;
  // T is not written beforehand; the import alone has to give it everything that S shows.
  const auto imported = Run("T", {"import", dir_.File("E.json")});
  ASSERT_EQ(imported.exit_code, 0) << imported.err;
  // Settings drops the connection and storage-mode lines, which differ between two state files of
  // the same configuration.
  EXPECT_EQ(Settings("T"), Settings("S"));
  EXPECT_THAT(Settings("T"), HasSubstr("\"aim\": \"2400\""));
}

// "none" offers no flowing mode, as unticking every mode in the window does; export writes it as
// an empty list and import takes that back.
TEST_F(SettingsCommands, NoOfferedFlowingModeIsNoneAndAnEmptyList) {
  const auto set = Run("S", {"set", "lighting.offered=none"});
  ASSERT_EQ(set.exit_code, 0) << set.err;
  // Bits 1 to 7 of byte 0x04 are all clear; bit 0 is not checked.
  EXPECT_EQ(ReadImage(dir_.File("S"))[0x04] & 0xFE, 0);
  EXPECT_THAT(Settings("S"), HasSubstr("\"lighting.offered\": [],"));
  ASSERT_EQ(Run("S", {"export", dir_.File("E.json")}).exit_code, 0);
  const auto imported = Run("T", {"import", dir_.File("E.json")});
  ASSERT_EQ(imported.exit_code, 0) << imported.err;
  EXPECT_EQ(Settings("T"), Settings("S"));
  const auto again = Run("S", {"set", "lighting.offered=3,1"});
  ASSERT_EQ(again.exit_code, 0) << again.err;
  // The modes come back in ascending order: 3,1 is shown as [1, 3].
  EXPECT_THAT(Settings("S"), HasSubstr("\"lighting.offered\": [\n    1,\n    3\n  ],"));
}

// The AIM value keeps what it is given: 8000 whether or not the slider reaches it, and an index
// past the DPI table as a mouse may hold it.
TEST_F(SettingsCommands, AimKeepsEightThousandAndValuesPastTheTable) {
  struct Case {
    int dpi_count;
    const char* value;
    int index;
  };
  // 8000 is stored as index 11 with either DPI_Count, 6400 as 10 with 12, and "index 20" as 20
  // itself.
  for (const Case& c : {Case{12, "8000", 11}, Case{11, "8000", 11}, Case{12, "6400", 10},
                        Case{11, "index 20", 20}}) {
    UseDpiCount(c.dpi_count);
    // S is rewritten for each case because the previous case changed it.
    ASSERT_TRUE(WriteFileAtomic(dir_.File("S"), BuiltinImage(1)));
    const auto run = Run("S", {"set", "button.office.6=AIM", std::string("aim=") + c.value});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const DataBuf after = ReadImage(dir_.File("S"));
    // The second byte of office button 6's code holds the AIM value index.
    EXPECT_EQ(after[regions::kProfile.offset + layout::profile::CodeOffset(1, 6) + 1], c.index)
        << c.value << " with DPI_Count " << c.dpi_count;
    EXPECT_THAT(Settings("S"), HasSubstr(std::string("\"aim\": \"") + c.value + "\""));
  }
}

TEST_F(SettingsCommands, DpiLevelsTakeValuesPastTheTableAndNone) {
  // Three forms of a level value: a raw index past the table (99), an empty value stored as
  // kNoDpiValue, and 8000, stored as index 11 as in the AIM test.
  const auto run = Run("S", {"set", "dpi.2=index 99", "dpi.3=", "dpi.4=8000"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const DataBuf after = ReadImage(dir_.File("S"));
  EXPECT_EQ(after[a::kDpiValues + 1], 99);
  EXPECT_EQ(after[a::kDpiValues + 2], kNoDpiValue);
  EXPECT_EQ(after[a::kDpiValues + 3], 11);
  const std::string shown = Settings("S");
  EXPECT_THAT(shown, HasSubstr("\"dpi.2\": \"index 99\","));
  EXPECT_THAT(shown, HasSubstr("\"dpi.3\": null,"));
}

// Both long-press switches on, as the engineer page's check boxes allow, when both are given;
// one given alone still turns the other off, as on the main page.
TEST_F(SettingsCommands, BothSwitchesGivenTakeTheirValues) {
  ASSERT_EQ(Run("S", {"set", "switch.middle=on", "switch.dpi=on"}).exit_code, 0);
  EXPECT_EQ(ReadImage(dir_.File("S"))[a::kFlags1] & a::kKeyModeSwitchMask, 0x03);
  // A lone switch.middle=on after both were on leaves only bit 0x01, so the DPI switch went off
  // without being named.
  ASSERT_EQ(Run("S", {"set", "switch.middle=off"}).exit_code, 0);
  ASSERT_EQ(Run("S", {"set", "switch.middle=on"}).exit_code, 0);
  EXPECT_EQ(ReadImage(dir_.File("S"))[a::kFlags1] & a::kKeyModeSwitchMask, 0x01);
}

// Export, then import into a mouse that meanwhile took another configuration: the mouse holds
// its exported bytes again, for the built-in images and for values no control offers, with
// either DPI_Count.
TEST_F(SettingsCommands, ImportOfAnExportRestoresTheMouseByteForByte) {
  const std::vector<std::pair<std::string, DataBuf>> images = {
      {"image 1", BuiltinImage(1)},
      {"odd", OddImage()},
      {"image 2", BuiltinImage(2)},
      {"AIM past the table", AimPastTheTableImage()}};
  // Each image is exported from its own state file M0 to M3 into a file named by its index, once
  // for each DPI_Count.
  for (const int dpi_count : {11, 12}) {
    UseDpiCount(dpi_count);
    for (std::size_t i = 0; i < images.size(); ++i) {
      ASSERT_TRUE(WriteFileAtomic(dir_.File("M" + std::to_string(i)), images[i].second));
      const auto exported = Run("M" + std::to_string(i), {"export", dir_.File(std::to_string(i))});
      ASSERT_EQ(exported.exit_code, 0) << exported.err;
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
      // The next image's export, wrapping around: for the last image (i = 3), (3 + 1) % 4 gives
      // "0".
      const std::string other = std::to_string((i + 1) % images.size());
      const std::string where = images[i].first + ", DPI_Count " + std::to_string(dpi_count);
      // Into the same mouse, then over the next image's settings.
      for (const std::string& first : {std::string(), other}) {
        ASSERT_TRUE(WriteFileAtomic(dir_.File("T"), images[i].second));
        if (!first.empty()) {
          const auto scrambled = Run("T", {"import", dir_.File(first)});
          ASSERT_EQ(scrambled.exit_code, 0) << where << ": " << scrambled.err;
        }
        const auto imported = Run("T", {"import", dir_.File(std::to_string(i))});
        EXPECT_EQ(imported.exit_code, 0) << where << ": " << imported.err;
        const DataBuf after = ReadImage(dir_.File("T"));
        // Every byte is compared one by one, so a failure names its offset in hex.
        for (std::size_t at = 0; at < after.size(); ++at) {
          EXPECT_EQ(after[at], images[i].second[at])
              << where << (first.empty() ? "" : ", after another import") << ": byte 0x" << std::hex
              << at;
        }
      }
    }
  }
}

TEST_F(SettingsCommands, ImportNamesTheBadEntryAndWritesNothing) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Each bad file must give exit 3 and a message that names the entry by its JSON path, and S must
  // keep image 1.
  const Case cases[] = {
      {R"({"dpi.count": 1e400})", "/dpi.count: a number out of range"},
      {R"({"lighting.offered": [1, -1e999]})", "/lighting.offered/1: a number out of range"},
      {R"({"dpi.count": 18446744073709551616})",
       "dpi.count takes 2..7, not \"18446744073709551616\""},
      {R"({"dpi.count": 4, "dpi.3": "800", "dpi.count": 5})",
       "/dpi.count: \"dpi.count\" is given more than once"},
      {R"({"dpi.count": 4} {"dpi.count": 5})", "not JSON"},
      {R"({"dpi.count": "5"})", "/dpi.count: dpi.count must be a whole number"},
      {R"({"dpi.count": 9})", "/dpi.count: dpi.count takes 2..7"},
      {R"({"lighting.offered": [1, "x"]})", "/lighting.offered/1:"},
      {R"({"dpi.3": "1600", "colour": "red"})", "/colour: unknown setting colour"},
      {R"({"button.office.1.caption": 4})", "/button.office.1.caption: "},
      {R"([1, 2])", "one JSON object"},
      {R"({"dpi.count": )", "not JSON"},
  };
  for (const Case& c : cases) {
    WriteText(dir_.File("bad.json"), c.json);
    const auto run = Run("S", {"import", dir_.File("bad.json")});
    EXPECT_EQ(run.exit_code, 3) << c.json;
    EXPECT_THAT(run.err, HasSubstr(c.message)) << c.json;
    EXPECT_EQ(ReadImage(dir_.File("S")), BuiltinImage(1)) << c.json;
  }
  // Nothing may follow the object, not even behind a NUL byte.
  WriteText(dir_.File("nul.json"), std::string("{\"dpi.count\": 4}\0{\"dpi.count\": 5}", 33));
  const auto nul = Run("S", {"import", dir_.File("nul.json")});
  EXPECT_EQ(nul.exit_code, 3);
  EXPECT_THAT(nul.err, HasSubstr("not JSON: a NUL byte at byte 17"));
  EXPECT_EQ(ReadImage(dir_.File("S")), BuiltinImage(1));
  // A well-formed import that breaks the Left Key rule gets exit 1, like the same refusal from
  // set, not exit 3.
  WriteText(dir_.File("guard.json"), R"({"button.office.1": "Right Click"})");
  const auto guarded = Run("S", {"import", dir_.File("guard.json")});
  EXPECT_EQ(guarded.exit_code, 1);
  EXPECT_THAT(guarded.err, HasSubstr("Please keep a Left Key"));
}

TEST_F(SettingsCommands, DriverOnlyModeRefusesWhatItsApplyWouldNotKeep) {
  // State D exists only in driver mode. dpi.count and lighting.step are among what this mode
  // keeps.
  const auto set = Run("D", {"--mode=driver", "set", "dpi.count=4", "lighting.step=3"});
  ASSERT_EQ(set.exit_code, 0) << set.err;
  const auto show = Run("D", {"--mode=driver", "show", "--json"});
  EXPECT_THAT(show.out, HasSubstr("\"dpi.count\": 4,"));
  EXPECT_THAT(show.out, HasSubstr("\"lighting.step\": 3,"));
  // The refused Y offset also stops the dpi.count=5 given with it, so 4 is still shown afterwards.
  const auto refused = Run("D", {"--mode=driver", "set", "dpi.count=5", "engineer.y-offset.1=4"});
  EXPECT_EQ(refused.exit_code, 2);
  EXPECT_THAT(refused.err, HasSubstr("engineer.y-offset.1 is not kept in driver-only mode"));
  EXPECT_THAT(Run("D", {"--mode=driver", "show", "--json"}).out, HasSubstr("\"dpi.count\": 4,"));
}

TEST(SettingsCommandsHelp, SetHelpListsEveryKeyWithItsValues) {
  const auto help = RunZeltctl({"set", "--help"});
  ASSERT_EQ(help.exit_code, 0) << help.err;
  // A sample of the keys set --help must name: the first and last of the numbered button, DPI
  // level and Y offset keys, and keys from every group.
  for (const char* key : {"key-mode",
                          "key-mode-kept",
                          "switch.middle",
                          "switch.gun",
                          "button.office.1",
                          "button.gaming.9",
                          "aim",
                          "dpi.count",
                          "dpi.current",
                          "dpi.7",
                          "dpi.7.colour",
                          "lighting.led",
                          "lighting.mode",
                          "lighting.leds",
                          "lighting.step",
                          "lighting.brightness",
                          "lighting.offered",
                          "lighting.switch-led",
                          "lighting.switch-mode",
                          "lighting.kind",
                          "fire-key.count",
                          "fire-key.interval",
                          "engineer.vendor",
                          "engineer.product",
                          "engineer.orientation",
                          "engineer.smoothing",
                          "engineer.trigger",
                          "engineer.y-offset.10"}) {
    EXPECT_THAT(help.out, HasSubstr(key));
  }
  // Value lists must appear too: the lighting kinds, a quoted key name that contains a slash, and
  // the fire key's count range.
  EXPECT_THAT(help.out, HasSubstr("MCULED|RBLED|SyncLED|BreLED"));
  EXPECT_THAT(help.out, HasSubstr("\"Play/Pause\""));
  EXPECT_THAT(help.out, HasSubstr("1..255|continuous"));
}

}  // namespace
}  // namespace zelt
