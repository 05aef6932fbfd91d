/*
 * Checks how LayOutSpecialKeyMenu turns a comma-separated list of entry names into rows 25 high,
 * each named entry taking the top of its row and the panel height being the row count times 25
 * plus 2. Also checks that SpecialKeyEntryFromName maps only exact control names to entries.
 */
#include "app/special_key_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "app/settings.h"

namespace zelt {
namespace {

using E = SpecialKeyEntry;

TEST(SpecialKeyMenu, TheBuiltInListStacksSevenEntriesAndHidesGunKeyFn) {
  // The default setting lists seven entries: 7 × 25 + 2 = 177.
  const SpecialKeyMenuLayout layout = LayOutSpecialKeyMenu(Settings{}.special_config);
  EXPECT_EQ(layout.Top(E::kCPIKey), 0);
  EXPECT_EQ(layout.Top(E::kFire), 25);
  EXPECT_EQ(layout.Top(E::kAIMKey), 50);
  EXPECT_EQ(layout.Top(E::kLEDMode), 75);
  EXPECT_EQ(layout.Top(E::kLEDSwitch), 100);
  EXPECT_EQ(layout.Top(E::kKeyMode), 125);
  EXPECT_EQ(layout.Top(E::kKeyOff), 150);
  EXPECT_EQ(layout.Top(E::kFnFire), std::nullopt);
  EXPECT_EQ(layout.panel_height, 177);
}

TEST(SpecialKeyMenu, PlacesNamesInTheirOrder) {
  const SpecialKeyMenuLayout layout = LayOutSpecialKeyMenu("Key_Fire,Key_CPIKey");
  EXPECT_EQ(layout.Top(E::kFire), 0);
  EXPECT_EQ(layout.Top(E::kCPIKey), 25);
  EXPECT_EQ(layout.panel_height, 52);
  for (E hidden : {E::kAIMKey, E::kLEDMode, E::kLEDSwitch, E::kKeyMode, E::kKeyOff, E::kFnFire}) {
    EXPECT_EQ(layout.Top(hidden), std::nullopt);
  }
}

TEST(SpecialKeyMenu, UnknownAndRepeatedNamesKeepTheirRows) {
  struct Case {
    const char* config;
    std::optional<int> fire;
    std::optional<int> key_off;
    int height;
  };
  // Every item takes a row, known or not, and an empty item between commas does too. Names are
  // trimmed of spaces but matched case-sensitively, and an empty config has no rows at all.
  const Case cases[] = {
      {"Key_Fire,Bogus,Key_KeyOff", 0, 50, 77},
      {"Key_Fire,Key_KeyOff,Key_Fire", 50, 25, 77},   // the later place counts
      {"key_fire,Key_KeyOff", std::nullopt, 25, 52},  // names are exact
      {" Key_Fire , Key_KeyOff ", 0, 25, 52},
      {"Key_Fire,,Key_KeyOff", 0, 50, 77},
      {"11111110", std::nullopt, std::nullopt, 27},  // the value when the setting is absent
      {"", std::nullopt, std::nullopt, 2},
  };
  for (const Case& c : cases) {
    const SpecialKeyMenuLayout layout = LayOutSpecialKeyMenu(c.config);
    EXPECT_EQ(layout.Top(E::kFire), c.fire) << c.config;
    EXPECT_EQ(layout.Top(E::kKeyOff), c.key_off) << c.config;
    EXPECT_EQ(layout.panel_height, c.height) << c.config;
  }
}

TEST(SpecialKeyMenu, StopsCountingAtTheRowLimit) {
  std::string config;
  // 5000 unknown names push Key_Fire past kMaxSpecialKeyRows, so it gets no row and the height
  // stops at the limit.
  for (int i = 0; i < 5000; ++i) config += "x,";
  config += "Key_Fire";
  const SpecialKeyMenuLayout layout = LayOutSpecialKeyMenu(config);
  EXPECT_EQ(layout.panel_height, kMaxSpecialKeyRows * kSpecialKeyRowHeight + 2);
  EXPECT_EQ(layout.Top(E::kFire), std::nullopt);
}

TEST(SpecialKeyMenu, EachEntryIsFoundByItsControlName) {
  const std::pair<std::string_view, E> names[] = {
      {"Key_CPIKey", E::kCPIKey},   {"Key_Fire", E::kFire},           {"Key_AIMKey", E::kAIMKey},
      {"Key_LEDMode", E::kLEDMode}, {"Key_LEDSwitch", E::kLEDSwitch}, {"Key_KeyMode", E::kKeyMode},
      {"Key_KeyOff", E::kKeyOff},   {"Key_FnFire", E::kFnFire}};
  // The table must name every entry once.
  static_assert(std::size(names) == kSpecialKeyEntryCount);
  for (const auto& [name, entry] : names) EXPECT_EQ(SpecialKeyEntryFromName(name), entry) << name;
  for (std::string_view other : {"Key_Nothing", "key_fire", " Key_Fire", ""}) {
    EXPECT_EQ(SpecialKeyEntryFromName(other), std::nullopt) << other;
  }
}

}  // namespace
}  // namespace zelt
