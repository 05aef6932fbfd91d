// The X server's pointer control: acceleration and its threshold. Enhanced precision on becomes
// an acceleration of 2 (MouseSpeed 1) or 4 (MouseSpeed 2) past MouseThreshold1 (or
// MouseThreshold2 for 4); off becomes no acceleration. Pointer speed, double-click time and wheel
// lines have no X server setting, and the server's values are not read back: they hold less than
// the stored ones.

#include <algorithm>

#include "perf/linux/pointer_desktops.h"

// Xlib defines macros (Status, True, None) that clash with our names: it comes last.
// clang-format off
#include <X11/Xlib.h>
// clang-format on

namespace zelt {
namespace {

class X11PointerDesktop final : public PointerDesktop {
 public:
  X11PointerDesktop() : display_(XOpenDisplay(nullptr)) {}
  ~X11PointerDesktop() override {
    if (display_) XCloseDisplay(display_);
  }

  PointerValues Read() override { return {}; }
  void SetMouseSpeed(int) override {}
  void SetPrecision(const PointerPrecision& precision) override {
    if (!display_) return;
    if (precision.mouse_speed <= 0) {
      XChangePointerControl(display_, True, False, 1, 1, 0);
    } else {
      // A negative threshold would be refused by the server (and end the program through
      // Xlib's default error handler); 0 accelerates from the first movement.
      const bool doubled_twice = precision.mouse_speed >= 2;
      const int threshold = doubled_twice ? precision.threshold2 : precision.threshold1;
      XChangePointerControl(display_, True, True, doubled_twice ? 4 : 2, 1, std::max(threshold, 0));
    }
    XFlush(display_);
  }
  void SetDoubleClickTime(int) override {}
  void SetWheelScrollLines(int) override {}

 private:
  Display* display_;
};

}  // namespace

std::unique_ptr<PointerDesktop> CreateX11PointerDesktop() {
  return std::make_unique<X11PointerDesktop>();
}

}  // namespace zelt
