#pragma once
// The level scales of the desktop pointer settings and their stored values: pointer speed,
// enhanced precision, double-click speed and wheel scrolling. Levels run 1..11; stored values are
// decimal text under the value names MouseSensitivity, MouseSpeed, MouseThreshold1,
// MouseThreshold2, DoubleClickSpeed and WheelScrollLines.

#include <optional>
#include <string_view>

namespace zelt {

inline constexpr int kPointerLevelCount = 11;

// A stored value read as a whole decimal number (an optional sign, then digits); nothing for a
// missing value or any other text.
std::optional<int> ParseStoredNumber(std::optional<std::string_view> text);

// Speed level n -> MouseSensitivity: 1 for level 1, 2 (n - 1) above (1, 2, 4, .. 20).
int SensitivityForSpeedLevel(int level);
// MouseSensitivity -> speed level: s div 2 + 1 for 0..20, level 6 for any other number; a missing
// or malformed value counts as 20.
int SpeedLevelFromSensitivity(std::optional<std::string_view> text);

// Pointer speed as the desktops' acceleration speed, -1 (slowest) .. 1 (fastest): the speed
// level spread evenly, level 6 at 0. Back again through the nearest level.
double AccelSpeedForSensitivity(int sensitivity);
int SensitivityForAccelSpeed(double speed);

// Double-click level n -> 900 - 70 (n - 1) ms.
int DoubleClickTimeForLevel(int level);
// DoubleClickSpeed -> level: 1 from 900 ms up, 11 below 270 ms, else the level whose time is the
// largest not above it; a missing or malformed value counts as 480 ms (level 7).
int DoubleClickLevelFromTime(std::optional<std::string_view> text);

// Wheel scrolling: a level 1..11, or one screen at a time (stored as -1).
struct ScrollSetting {
  bool one_screen = false;
  int level = 3;
  bool operator==(const ScrollSetting&) const = default;
};
inline constexpr int kOneScreenLines = -1;
// WheelScrollLines -> setting: -1 one screen, 1..11 that level, 0 level 3, any other number level
// 11; nothing (leave the setting as it is) for a missing or malformed value.
std::optional<ScrollSetting> ScrollSettingFromLines(std::optional<std::string_view> text);

// Enhanced pointer precision as its three stored integers.
struct PointerPrecision {
  int mouse_speed = 0;
  int threshold1 = 0;
  int threshold2 = 0;
  bool on() const { return mouse_speed != 0 || threshold1 != 0 || threshold2 != 0; }
  bool operator==(const PointerPrecision&) const = default;
};
inline constexpr PointerPrecision kPrecisionOn{1, 6, 10};
inline constexpr PointerPrecision kPrecisionOff{0, 0, 0};

}  // namespace zelt
