/*
 * These tests drive `ConfigSettings` over a `ModelRig`'s state and language. Values are set by
 * string key through `SetAll` and read back through `Get`. They check that `SetAll` applies its
 * pairs in its own order, and that buttons take six-digit hex codes or menu captions. Each failure
 * is reported as a bad key, a bad value with its allowed range, or a rule's refusal carrying an
 * optional language string id.
 */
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
  ASSERT_TRUE(settings
                  .SetAll({{"dpi.current", "2"},
                           {"lighting.mode", "5"},
                           {"dpi.count", "4"},
                           {"lighting.kind", "RBLED"}})
                  .ok());
  EXPECT_EQ(settings.Get("dpi.count"), "4");
  EXPECT_EQ(settings.Get("dpi.current"), "2");
  EXPECT_EQ(settings.Get("lighting.kind"), "RBLED");
  EXPECT_EQ(settings.Get("lighting.mode"), "5");
  // Lighting mode 5 reads back as "5" while the editor's `two_colour_mode()` holds 4.
  EXPECT_EQ(rig.state.editors.lighting.two_colour_mode(), 4);
}

TEST(ConfigSettings, PresentValuesNeedNoActionAndSoNoRule) {
  ModelRig rig;  // no AIM button: no AIM value is kept, and choosing one is refused
  ConfigSettings settings(rig.state, rig.language);
  // `Get` gives no value for an absent key, and setting it to empty is accepted.
  EXPECT_EQ(settings.Get("aim"), std::nullopt);
  EXPECT_TRUE(settings.SetAll({{"aim", ""}, {"button.office.1", "Left Click"}}).ok());
  for (const char* value : {"500", "800"}) {
    const auto refused = settings.SetAll({{"aim", value}});
    ASSERT_FALSE(refused.ok()) << value;
    EXPECT_EQ(refused.error().failure, SettingFailure::kRefused);
    EXPECT_EQ(refused.error().key, "aim");
    // A refusal with fixed text leaves `string_id` empty.
    EXPECT_EQ(refused.error().string_id, "");  // a fixed text, no language string
  }
  // A rule's refusal with a language string carries its id, for a window to show.
  const auto left = settings.SetAll({{"button.office.1", "Play/Pause"}});
  ASSERT_FALSE(left.ok());
  EXPECT_EQ(left.error().failure, SettingFailure::kRefused);
  EXPECT_EQ(left.error().string_id, "Str108");
  EXPECT_EQ(left.error().message, rig.language.Text("Str108"));
}

TEST(ConfigSettings, ButtonsTakeCodesOrLanguageOneCaptions) {
  ModelRig rig;
  ConfigSettings settings(rig.state, rig.language);
  ASSERT_TRUE(settings
                  .SetAll({{"button.office.6", "Play/Pause"},
                           {"button.office.7", "02010a"},
                           {"button.gaming.9", "DPI +"}})
                  .ok());
  // A caption becomes its code. Typed hex is stored in upper case.
  EXPECT_EQ(settings.Get("button.office.6"), "0300CD");
  EXPECT_EQ(settings.Get("button.office.7"), "02010A");
  EXPECT_EQ(settings.Get("button.gaming.9"), "070000");
  const auto bad = settings.SetAll({{"button.office.2", "Fly"}});
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error().failure, SettingFailure::kBadValue);
  EXPECT_THAT(bad.error().message, HasSubstr("six hex digits or a menu entry"));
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
    ASSERT_FALSE(error.ok()) << c.key;
    EXPECT_EQ(error.error().failure, SettingFailure::kBadValue) << c.key;
    EXPECT_THAT(error.error().message, HasSubstr(c.message)) << c.key;
  }
  // An unknown key is `kBadKey`, a different failure from a bad value.
  const auto unknown = settings.SetAll({{"dpi.8", "500"}});
  ASSERT_FALSE(unknown.ok());
  EXPECT_EQ(unknown.error().failure, SettingFailure::kBadKey);
}

}  // namespace
}  // namespace zelt
