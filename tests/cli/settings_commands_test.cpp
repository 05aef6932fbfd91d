// zeltctl's set, export and import against the virtual mouse, as a person runs them.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "config/builtin_images.h"
#include "config/config_image.h"
#include "support/run_program.h"
#include "util/file_io.h"

namespace zelt {
namespace {

using test_support::RunZeltctl;
using test_support::TempDir;
using ::testing::HasSubstr;

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  return ReadFileBytes(path, 1 << 20).value_or(std::vector<std::uint8_t>{});
}

DataBuf ReadImage(const std::string& path) {
  const auto bytes = ReadBytes(path);
  DataBuf image{};
  if (bytes.size() == image.size()) std::copy(bytes.begin(), bytes.end(), image.begin());
  return image;
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// A virtual mouse holding built-in image 1 in a state file of its own folder.
class SettingsCommands : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(WriteFileAtomic(dir_.File("S"), BuiltinImage(1))); }

  test_support::ProgramResult Run(const std::string& state, std::vector<std::string> args) {
    std::vector<std::string> all = {"--virtual=" + dir_.File(state), "--virtual-time",
                                    "--macro-folder=" + dir_.path().string()};
    all.insert(all.end(), args.begin(), args.end());
    return RunZeltctl(all);
  }

  // show --json without the fields that describe the connection rather than the configuration.
  std::string Settings(const std::string& state) {
    const auto show = Run(state, {"show", "--json"});
    EXPECT_EQ(show.exit_code, 0) << show.err;
    std::string kept;
    std::size_t start = 0;
    while (start < show.out.size()) {
      const std::size_t end = show.out.find('\n', start);
      const std::string line = show.out.substr(start, end - start + 1);
      if (line.find("\"connection\"") == std::string::npos &&
          line.find("\"storage-mode\"") == std::string::npos) {
        kept += line;
      }
      start = end == std::string::npos ? show.out.size() : end + 1;
    }
    return kept;
  }

  TempDir dir_;
};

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
  EXPECT_EQ(after[0x31], 0xFB);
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
      {{"aim=8000"}, 2, "aim takes 500|800"},
      {{"engineer.y-offset.11=1"}, 2, "unknown setting engineer.y-offset.11"},
      {{"dpi.3"}, 2, "set takes KEY=VALUE"},
      {{"lighting.offered="}, 2, "lighting.offered takes a comma list of 1..7, each once, or none"},
      {{"lighting.offered=1,1,1"}, 2, "lighting.offered takes"},
      {{"lighting.offered=2,5,2"}, 2, "not \"2,5,2\""},
      {{"lighting.offered=1,"}, 2, "lighting.offered takes"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"set"};
    args.insert(args.end(), c.settings.begin(), c.settings.end());
    const auto run = Run("S", args);
    EXPECT_EQ(run.exit_code, c.exit_code) << c.message;
    EXPECT_THAT(run.err, HasSubstr(c.message));
    EXPECT_EQ(ReadImage(dir_.File("S")), BuiltinImage(1)) << c.message;
  }
}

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
  const auto imported = Run("T", {"import", dir_.File("E.json")});
  ASSERT_EQ(imported.exit_code, 0) << imported.err;
  EXPECT_EQ(Settings("T"), Settings("S"));
  EXPECT_THAT(Settings("T"), HasSubstr("\"aim\": \"2400\""));
}

// "none" offers no flowing mode, as unticking every mode in the window does; export writes it as
// an empty list and import takes that back.
TEST_F(SettingsCommands, NoOfferedFlowingModeIsNoneAndAnEmptyList) {
  const auto set = Run("S", {"set", "lighting.offered=none"});
  ASSERT_EQ(set.exit_code, 0) << set.err;
  EXPECT_EQ(ReadImage(dir_.File("S"))[0x04] & 0xFE, 0);
  EXPECT_THAT(Settings("S"), HasSubstr("\"lighting.offered\": [],"));
  ASSERT_EQ(Run("S", {"export", dir_.File("E.json")}).exit_code, 0);
  const auto imported = Run("T", {"import", dir_.File("E.json")});
  ASSERT_EQ(imported.exit_code, 0) << imported.err;
  EXPECT_EQ(Settings("T"), Settings("S"));
  const auto again = Run("S", {"set", "lighting.offered=3,1"});
  ASSERT_EQ(again.exit_code, 0) << again.err;
  EXPECT_THAT(Settings("S"), HasSubstr("\"lighting.offered\": [\n    1,\n    3\n  ],"));
}

TEST_F(SettingsCommands, ImportNamesTheBadEntryAndWritesNothing) {
  struct Case {
    const char* json;
    const char* message;
  };
  const Case cases[] = {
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
  WriteText(dir_.File("guard.json"), R"({"button.office.1": "Right Click"})");
  const auto guarded = Run("S", {"import", dir_.File("guard.json")});
  EXPECT_EQ(guarded.exit_code, 1);
  EXPECT_THAT(guarded.err, HasSubstr("Please keep a Left Key"));
}

TEST_F(SettingsCommands, DriverOnlyModeRefusesWhatItsApplyWouldNotKeep) {
  const auto set = Run("D", {"--mode=driver", "set", "dpi.count=4", "lighting.step=3"});
  ASSERT_EQ(set.exit_code, 0) << set.err;
  const auto show = Run("D", {"--mode=driver", "show", "--json"});
  EXPECT_THAT(show.out, HasSubstr("\"dpi.count\": 4,"));
  EXPECT_THAT(show.out, HasSubstr("\"lighting.step\": 3,"));
  const auto refused = Run("D", {"--mode=driver", "set", "dpi.count=5", "engineer.y-offset.1=4"});
  EXPECT_EQ(refused.exit_code, 2);
  EXPECT_THAT(refused.err, HasSubstr("engineer.y-offset.1 is not kept in driver-only mode"));
  EXPECT_THAT(Run("D", {"--mode=driver", "show", "--json"}).out, HasSubstr("\"dpi.count\": 4,"));
}

TEST(SettingsCommandsHelp, SetHelpListsEveryKeyWithItsValues) {
  const auto help = RunZeltctl({"set", "--help"});
  ASSERT_EQ(help.exit_code, 0) << help.err;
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
  EXPECT_THAT(help.out, HasSubstr("MCULED|RBLED|SyncLED|BreLED"));
  EXPECT_THAT(help.out, HasSubstr("\"Play/Pause\""));
  EXPECT_THAT(help.out, HasSubstr("1..255|continuous"));
}

}  // namespace
}  // namespace zelt
