/*
 * Converts between stored decimal text and the 1..11 level scales for speed, double-click time and
 * wheel lines. Every parser goes through ParseStoredNumber and falls back to a fixed default, or
 * to nothing, instead of failing.
 */
#include "perf/pointer_levels.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace zelt {
namespace {

constexpr int kSlowestDoubleClickMs = 900;
constexpr int kDoubleClickStepMs = 70;
constexpr int kMaxSensitivity = 20;
constexpr int kMiddleSpeedLevel = 6;
constexpr int kDefaultDoubleClickMs = 480;
constexpr int kLevelForZeroLines = 3;

}  // namespace

std::optional<int> ParseStoredNumber(std::optional<std::string_view> text) {
  // Empty text, a lone "+", trailing characters such as "12 " and numbers too large for int all
  // give nothing, because from_chars must consume the whole text without error.
  if (!text || text->empty()) return std::nullopt;
  std::string_view digits = *text;
  if (digits.front() == '+') digits.remove_prefix(1);
  int value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// Level 6 gives 10 and level 11 gives 20; level 0 or below gives 1.
int SensitivityForSpeedLevel(int level) { return level <= 1 ? 1 : 2 * (level - 1); }

int SpeedLevelFromSensitivity(std::optional<std::string_view> text) {
  // A missing value becomes 20, which is level 11. Otherwise 10 maps to 6, 3 maps to 2 and 1 maps
  // to 1, while 25 or -1 falls back to level 6.
  const int sensitivity = ParseStoredNumber(text).value_or(kMaxSensitivity);
  if (sensitivity < 0 || sensitivity > kMaxSensitivity) return kMiddleSpeedLevel;
  return sensitivity / 2 + 1;
}

// Goes through the text parser so the same range rule applies: sensitivity 20 is level 11, giving
// (11-6)/5 = 1.0, and sensitivity 1 is level 1, giving -1.0.
double AccelSpeedForSensitivity(int sensitivity) {
  const int level = SpeedLevelFromSensitivity(std::to_string(sensitivity));
  return static_cast<double>(level - kMiddleSpeedLevel) / (kMiddleSpeedLevel - 1);
}

int SensitivityForAccelSpeed(double speed) {
  const double clamped = std::clamp(speed, -1.0, 1.0);
  // For example, 0.3 rounds 1.5 up to 2, which is level 8 and sensitivity 14.
  const int level =
      static_cast<int>(std::lround(clamped * (kMiddleSpeedLevel - 1))) + kMiddleSpeedLevel;
  return SensitivityForSpeedLevel(level);
}

int DoubleClickTimeForLevel(int level) {
  return kSlowestDoubleClickMs - kDoubleClickStepMs * (level - 1);
}

int DoubleClickLevelFromTime(std::optional<std::string_view> text) {
  const int time = ParseStoredNumber(text).value_or(kDefaultDoubleClickMs);
  // Only levels 1..10 are tried: 500 ms fails level 6 (550) and meets level 7 (480), so it maps to
  // 7. Anything under 270 ms, including negatives, ends at level 11.
  for (int level = 1; level < kPointerLevelCount; ++level) {
    if (time >= DoubleClickTimeForLevel(level)) return level;
  }
  return kPointerLevelCount;
}

std::optional<ScrollSetting> ScrollSettingFromLines(std::optional<std::string_view> text) {
  auto lines = ParseStoredNumber(text);
  if (!lines) return std::nullopt;
  // The level 1 here also becomes last_scroll_level on refresh, so turning one screen off after
  // reading -1 shows level 1.
  if (*lines == kOneScreenLines) return ScrollSetting{true, 1};
  if (*lines >= 1 && *lines <= kPointerLevelCount) return ScrollSetting{false, *lines};
  if (*lines == 0) return ScrollSetting{false, kLevelForZeroLines};
  // For example, 50 or -3 maps to level 11.
  return ScrollSetting{false, kPointerLevelCount};
}

}  // namespace zelt
