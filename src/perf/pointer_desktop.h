#pragma once
// One desktop's own pointer settings (GNOME, KDE, the X server): what it holds, read back under
// the stored value names, and the four steps that carry the settings to it. A desktop that lacks
// a piece skips that step silently.

#include <memory>
#include <vector>

#include "perf/pointer_levels.h"
#include "perf/pointer_settings_store.h"

namespace zelt {

class PointerDesktop {
 public:
  virtual ~PointerDesktop() = default;
  // The values this desktop holds, under the stored value names (MouseSensitivity, ...); a value
  // it does not hold is absent.
  virtual PointerValues Read() = 0;
  // Pointer speed as MouseSensitivity (1..20).
  virtual void SetMouseSpeed(int sensitivity) = 0;
  virtual void SetPrecision(const PointerPrecision& precision) = 0;
  virtual void SetDoubleClickTime(int milliseconds) = 0;
  // Lines per wheel notch; kOneScreenLines for a screen at a time.
  virtual void SetWheelScrollLines(int lines) = 0;
};

// The desktops of the platform the program runs on that can hold pointer settings, in the order
// they are asked and applied; none where the platform has none.
std::vector<std::unique_ptr<PointerDesktop>> CreatePlatformPointerDesktops();

}  // namespace zelt
