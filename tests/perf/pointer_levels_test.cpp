/*
 * Checks the pointer level conversions: speed levels to sensitivities, double-click levels to
 * times, stored wheel lines to a scroll setting, sensitivity to and from an acceleration speed,
 * and slider x to one of twelve positions. Stored values arrive as optional strings, so the tests
 * also cover missing, empty and non-numeric input and map each back to a level or setting.
 */
#include "perf/pointer_levels.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "util/slider_ruler.h"

namespace zelt {
namespace {

TEST(PointerLevels, SpeedLevelsToSensitivityAndBack) {
  const int sensitivities[] = {1, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20};
  for (int level = 1; level <= kPointerLevelCount; ++level) {
    EXPECT_EQ(SensitivityForSpeedLevel(level), sensitivities[level - 1]);
    EXPECT_EQ(SpeedLevelFromSensitivity(std::to_string(sensitivities[level - 1])), level);
  }
  struct Case {
    std::optional<std::string_view> stored;
    int level;
  };
  // A number between two sensitivities takes the lower level ("3" gives 2), and "0" gives level 1.
  // Other numbers outside 1..20 give level 6. Text that is not wholly a number gives 11; this
  // covers a leading space, trailing letters and a value too large to read. A leading "+" is
  // accepted, so "+8" gives 5.
  const Case cases[] = {{"0", 1},   {"3", 2},   {"10", 6},   {"20", 11},         {"21", 6},
                        {"25", 6},  {"-1", 6},  {"abc", 11}, {"", 11},           {std::nullopt, 11},
                        {"7x", 11}, {" 7", 11}, {"+8", 5},   {"99999999999", 11}};
  for (const auto& c : cases) {
    EXPECT_EQ(SpeedLevelFromSensitivity(c.stored), c.level) << c.stored.value_or("(missing)");
  }
}

TEST(PointerLevels, DoubleClickLevelsToTimeAndBack) {
  // The times fall by 70 ms per level, from 900 to 200.
  const int times[] = {900, 830, 760, 690, 620, 550, 480, 410, 340, 270, 200};
  for (int level = 1; level <= kPointerLevelCount; ++level) {
    EXPECT_EQ(DoubleClickTimeForLevel(level), times[level - 1]);
    EXPECT_EQ(DoubleClickLevelFromTime(std::to_string(times[level - 1])), level);
  }
  struct Case {
    std::optional<std::string_view> stored;
    int level;
  };
  // A time maps to the first level whose time is not above it. For "500", 550 is above it and 480
  // is not, giving level 7. "269" is below every time and gives 11, as do 0 and negatives.
  // Non-numbers give 7.
  const Case cases[] = {{"5000", 1}, {"899", 2},  {"500", 7},       {"479", 8},
                        {"270", 10}, {"269", 11}, {"0", 11},        {"-5", 11},
                        {"slow", 7}, {"", 7},     {std::nullopt, 7}};
  for (const auto& c : cases) {
    EXPECT_EQ(DoubleClickLevelFromTime(c.stored), c.level) << c.stored.value_or("(missing)");
  }
}

TEST(PointerLevels, WheelLinesToScrollSetting) {
  struct Case {
    std::optional<std::string_view> stored;
    std::optional<ScrollSetting> setting;
  };
  // "-1" means one screen per notch and "0" becomes 3 lines. Values above 11 and other negatives
  // become 11. A non-number or a missing value yields no setting at all.
  const Case cases[] = {
      {"-1", ScrollSetting{true, 1}},   {"1", ScrollSetting{false, 1}},
      {"11", ScrollSetting{false, 11}}, {"0", ScrollSetting{false, 3}},
      {"30", ScrollSetting{false, 11}}, {"-7", ScrollSetting{false, 11}},
      {"three", std::nullopt},          {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScrollSettingFromLines(c.stored), c.setting) << c.stored.value_or("(missing)");
  }
}

TEST(PointerLevels, AccelSpeedSpreadsTheLevelsOverMinusOneToOne) {
  EXPECT_DOUBLE_EQ(AccelSpeedForSensitivity(1), -1.0);
  EXPECT_DOUBLE_EQ(AccelSpeedForSensitivity(10), 0.0);
  EXPECT_DOUBLE_EQ(AccelSpeedForSensitivity(20), 1.0);
  for (int level = 1; level <= kPointerLevelCount; ++level) {
    const int sensitivity = SensitivityForSpeedLevel(level);
    EXPECT_EQ(SensitivityForAccelSpeed(AccelSpeedForSensitivity(sensitivity)), sensitivity);
  }
  EXPECT_EQ(SensitivityForAccelSpeed(-3.0), 1);  // out of range: the nearest end
  // A speed a little above 0.0 still maps back to sensitivity 10.
  EXPECT_EQ(SensitivityForAccelSpeed(0.09), 10);
}

TEST(PointerLevels, SliderSnapsToTwelvePositions) {
  // 12 positions, start -7, step 26: the pointer sliders.
  struct Case {
    int x;
    int position;
  };
  // Position p starts at x = -7 + 26p + 1. So 19 is still 0, 20 is 1, 46 is 2, 254 is 10 and 280
  // is 11, and x beyond either end clamps to 0 or 11.
  const Case cases[] = {{-100, 0}, {-7, 0},  {-6, 0},   {19, 0},   {20, 1},   {45, 1},
                        {46, 2},   {253, 9}, {254, 10}, {279, 10}, {280, 11}, {1000, 11}};
  for (const auto& c : cases) EXPECT_EQ(GetSliderRulerByX(c.x, 12, -7, 26), c.position) << c.x;
}

}  // namespace
}  // namespace zelt
