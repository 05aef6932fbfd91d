#pragma once
// Where the desktop pointer settings of the current user are kept between runs: two keys of
// decimal text values, the mouse key (MouseSensitivity, MouseSpeed, MouseThreshold1,
// MouseThreshold2, DoubleClickSpeed) and the desktop key (WheelScrollLines).

#include <functional>
#include <map>
#include <string>

#include "util/result.h"

namespace zelt {

enum class PointerKey { kMouse, kDesktop };

using PointerValues = std::map<std::string, std::string, std::less<>>;

inline constexpr const char* kMouseSensitivityValue = "MouseSensitivity";
inline constexpr const char* kMouseSpeedValue = "MouseSpeed";
inline constexpr const char* kMouseThreshold1Value = "MouseThreshold1";
inline constexpr const char* kMouseThreshold2Value = "MouseThreshold2";
inline constexpr const char* kDoubleClickSpeedValue = "DoubleClickSpeed";
inline constexpr const char* kWheelScrollLinesValue = "WheelScrollLines";

class PointerSettingsStore {
 public:
  virtual ~PointerSettingsStore() = default;
  // The values of one key; an error when the key cannot be opened (nothing stored yet included).
  virtual Result<PointerValues> Read(PointerKey key) = 0;
  // Sets these values in the key and keeps its others.
  virtual Status Write(PointerKey key, const PointerValues& values) = 0;
};

}  // namespace zelt
