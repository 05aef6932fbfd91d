#pragma once
// The pointer settings of the current user on the DPI page: speed, enhanced precision,
// double-click speed and wheel scrolling. They are read from the desktops (where one holds a
// value) and else from the store, and every change is written to the store and carried to the
// running desktops at once.

#include <array>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "perf/pointer_desktop.h"
#include "perf/pointer_levels.h"
#include "perf/pointer_settings_store.h"
#include "util/control_state.h"
#include "util/observable.h"

namespace zelt {

// slider_Spd, slider_DbSpd, slider_SrcSpd.
enum class PointerSlider { kSpeed, kDoubleClick, kScroll };

inline constexpr std::string_view kPictureOn = "CbS_E";
inline constexpr std::string_view kPictureOff = "CbS_D";

// What the DPI page's pointer controls show.
struct PointerViewState {
  std::array<ControlState, 3> slider;  // slider_Spd, slider_DbSpd, slider_SrcSpd (PointerSlider)
  ControlState precision;              // Img_IsControl
  ControlState one_screen;             // Img_IsScreen
  bool operator==(const PointerViewState&) const = default;
};
void ForEachControl(const PointerViewState& view, const ControlVisitor& visit);

class PointerSettingsEditor : public Observable<PointerViewState> {
 public:
  struct State {
    int speed_level = 6;
    int sensitivity = 10;
    PointerPrecision precision = kPrecisionOn;
    int double_click_level = 7;
    int double_click_ms = 480;
    ScrollSetting scroll;  // scroll.level is the level shown while not one screen
    int last_scroll_level = 3;
    int wheel_lines = 3;
    bool operator==(const State&) const = default;
  };

  // `desktops` are asked in order; the first that holds a value gives it.
  PointerSettingsEditor(PointerSettingsStore& store, std::vector<PointerDesktop*> desktops);

  // Reading: the mouse values, then the wheel value. A key that cannot be opened and that no
  // desktop holds leaves the editor as it is.
  void RefreshMouseSystemParameterA();
  void RefreshMouseSystemParameterB();
  void Refresh();
  // Writing: the mouse values, then the wheel value, into the store. Only the values that differ
  // from what the store held when this editor last read or wrote it, and those the store lacks,
  // are written, so a value another program changed since, and this editor did not, is kept.
  Status ChangedMouseSystemParameterA();
  Status ChangedMouseSystemParameterB();
  // The four steps to the running desktops: speed, precision, double-click time, wheel lines.
  void ApplyToSystem();
  // Both writes, then the four steps; the steps run even when the store refuses a write.
  Status Apply();

  // User actions; each ends with Apply.
  // The mouse was released on a slider at `x` pixels: snaps to 12 positions, start -7, step 26.
  Status SliderReleased(PointerSlider slider, int x);
  Status TogglePrecision();  // Img_IsControl, lbl_IsControl
  Status ToggleOneScreen();  // Img_IsScreen, lbl_IsScreen

  // Setters without the apply, for a caller that sets several values and applies once. A level
  // outside 1..11 is refused (false).
  bool SetLevel(PointerSlider slider, int level);
  void SetPrecisionOn(bool on);
  void SetOneScreen(bool on);

  const State& state() const { return state_; }
  int level(PointerSlider slider) const;
  // The slider's value, 0..1000 in steps of 100.
  int SliderValue(PointerSlider slider) const { return (level(slider) - 1) * 100; }
  bool SliderEnabled(PointerSlider slider) const;
  std::string_view PrecisionPicture() const;
  std::string_view OneScreenPicture() const;

 private:
  // Store values of `key` overlaid with what the desktops hold; nothing when neither has any.
  std::optional<PointerValues> ReadValues(PointerKey key);
  // The values of `key` the editor's state stands for, as they are written.
  PointerValues ValuesOfState(PointerKey key) const;
  // Remembers the state's values of `key` as the store's, for the names the store holds.
  void NoteStored(PointerKey key, const PointerValues& held);
  // Writes the state's values of `key` that differ from the store's.
  Status WriteChanged(PointerKey key);
  PointerViewState MakeView() const override;

  PointerSettingsStore& store_;
  std::vector<PointerDesktop*> desktops_;
  State state_;
  // Per key, the values the store is known to hold (as read or written last); a name missing
  // here is written whatever its value.
  std::map<PointerKey, PointerValues> stored_;
};

}  // namespace zelt
