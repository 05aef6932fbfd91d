#include "app/config_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/model_rig.h"

namespace zelt {
namespace {

using test_support::ModelRig;
using ::testing::HasSubstr;

TEST(ConfigSettings, AppliesInItsOwnOrderWhateverTheOrderGiven) {
  ModelRig rig;
  ConfigSettings settings(rig.state, rig.language);
  // The current level after the count (which makes its highest level current), the mode after
  // the kind.
  ASSERT_FALSE(settings.SetAll({{"dpi.current", "2"},
                                {"lighting.mode", "5"},
                                {"dpi.count", "4"},
                                {"lighting.kind", "RBLED"}}));
  EXPECT_EQ(settings.Get("dpi.count"), "4");
  EXPECT_EQ(settings.Get("dpi.current"), "2");
  EXPECT_EQ(settings.Get("lighting.kind"), "RBLED");
  EXPECT_EQ(settings.Get("lighting.mode"), "5");
  EXPECT_EQ(rig.state.editors.lighting.two_colour_mode(), 4);
}

TEST(ConfigSettings, PresentValuesNeedNoActionAndSoNoRule) {
  ModelRig rig;  // no AIM button: no AIM value is kept, and choosing one is refused
  ConfigSettings settings(rig.state, rig.language);
  EXPECT_EQ(settings.Get("aim"), std::nullopt);
  EXPECT_FALSE(settings.SetAll({{"aim", ""}, {"button.office.1", "Left Click"}}));
  for (const char* value : {"500", "800"}) {
    const auto refused = settings.SetAll({{"aim", value}});
    ASSERT_TRUE(refused) << value;
    EXPECT_EQ(refused->failure, SettingFailure::kRefused);
    EXPECT_EQ(refused->key, "aim");
  }
}

TEST(ConfigSettings, ButtonsTakeCodesOrLanguageOneCaptions) {
  ModelRig rig;
  ConfigSettings settings(rig.state, rig.language);
  ASSERT_FALSE(settings.SetAll({{"button.office.6", "Play/Pause"},
                                {"button.office.7", "02010a"},
                                {"button.gaming.9", "DPI +"}}));
  EXPECT_EQ(settings.Get("button.office.6"), "0300CD");
  EXPECT_EQ(settings.Get("button.office.7"), "02010A");
  EXPECT_EQ(settings.Get("button.gaming.9"), "070000");
  const auto bad = settings.SetAll({{"button.office.2", "Fly"}});
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->failure, SettingFailure::kBadValue);
  EXPECT_THAT(bad->message, HasSubstr("six hex digits or a menu entry"));
}

TEST(ConfigSettings, ValuesOutsideTheirRangeAreRefusedWithTheRange) {
  ModelRig rig;
  ConfigSettings settings(rig.state, rig.language);
  struct Case {
    const char* key;
    const char* value;
    const char* message;
  };
  for (const Case& c :
       {Case{"lighting.leds", "3", "lighting.leds takes 4..13"},
        Case{"engineer.y-offset.4", "128", "takes -128..127"},
        Case{"fire-key.count", "0", "1..255|continuous"}, Case{"dpi.2.colour", "12345G", "RRGGBB"},
        Case{"lighting.offered", "1,8", "comma list of 1..7"},
        Case{"engineer.orientation", "45°", "\"90°\""},
        Case{"key-mode", "Office", "office|gaming"}}) {
    const auto error = settings.SetAll({{c.key, c.value}});
    ASSERT_TRUE(error) << c.key;
    EXPECT_EQ(error->failure, SettingFailure::kBadValue) << c.key;
    EXPECT_THAT(error->message, HasSubstr(c.message)) << c.key;
  }
  const auto unknown = settings.SetAll({{"dpi.8", "500"}});
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->failure, SettingFailure::kBadKey);
}

}  // namespace
}  // namespace zelt
