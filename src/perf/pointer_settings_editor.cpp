/*
 * Backs the pointer controls of the DPI page. Refresh reads each key from the store, overlays what
 * the desktops hold, and sets the state inside Change. It then records through NoteStored the
 * values that state stands for, as the store's known values. Apply writes only the values that
 * differ from those known values, then pushes the whole state to every desktop. Each user action
 * changes the state and ends in Apply; until Refresh runs, the state keeps its defaults.
 */
#include "perf/pointer_settings_editor.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "util/slider_ruler.h"

namespace zelt {
namespace {

// These four constants feed GetSliderRulerByX and the cap on the slider value in SliderReleased.
constexpr int kSliderPositions = 12;
constexpr int kSliderStart = -7;
constexpr int kSliderStep = 26;
constexpr int kSliderMaximum = 1000;

// The names each key carries; ReadValues takes only these from a desktop's own values.
constexpr std::array<const char*, 5> kMouseKeyValues = {
    kMouseSensitivityValue, kMouseSpeedValue, kMouseThreshold1Value, kMouseThreshold2Value,
    kDoubleClickSpeedValue};
constexpr std::array<const char*, 1> kDesktopKeyValues = {kWheelScrollLinesValue};

// The returned view points into `values`, so it must not outlive that map.
std::optional<std::string_view> Find(const PointerValues& values, std::string_view name) {
  auto found = values.find(name);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

bool IsLevel(int level) { return level >= 1 && level <= kPointerLevelCount; }

}  // namespace

PointerSettingsEditor::PointerSettingsEditor(PointerSettingsStore& store,
                                             std::vector<PointerDesktop*> desktops)
    : store_(store), desktops_(std::move(desktops)) {
  Republish();
}

std::optional<PointerValues> PointerSettingsEditor::ReadValues(PointerKey key) {
  // A store that cannot be opened gives an empty map rather than an error.
  auto stored = store_.Read(key);
  PointerValues values = stored ? *stored : PointerValues{};
  // What the store holds, until the refresh notes the state's values for it.
  stored_[key] = values;
  bool held = stored.ok();
  const std::span<const char* const> names = key == PointerKey::kMouse
                                                 ? std::span<const char* const>(kMouseKeyValues)
                                                 : std::span<const char* const>(kDesktopKeyValues);
  // Later desktops are overlaid first so the first desktop's value wins.
  for (auto desktop = desktops_.rbegin(); desktop != desktops_.rend(); ++desktop) {
    const PointerValues own = (*desktop)->Read();
    for (const char* name : names) {
      if (auto value = Find(own, name)) {
        values[name] = std::string(*value);
        held = true;
      }
    }
  }
  // Neither the store nor any desktop holds the key, so the caller leaves the state as it is.
  if (!held) return std::nullopt;
  return values;
}

void PointerSettingsEditor::RefreshMouseSystemParameterA() {
  auto values = ReadValues(PointerKey::kMouse);
  if (!values) return;
  Change([&] {
    // The sensitivity is re-derived from the level, so a stored 7 becomes level 4 and sensitivity
    // 6.
    state_.speed_level = SpeedLevelFromSensitivity(Find(*values, kMouseSensitivityValue));
    state_.sensitivity = SensitivityForSpeedLevel(state_.speed_level);
    auto number = [&](const char* name) {
      // Missing or malformed precision values count as 0, so if all three are missing the
      // precision reads as off.
      return ParseStoredNumber(Find(*values, name)).value_or(0);
    };
    state_.precision = {number(kMouseSpeedValue), number(kMouseThreshold1Value),
                        number(kMouseThreshold2Value)};
    state_.double_click_level = DoubleClickLevelFromTime(Find(*values, kDoubleClickSpeedValue));
    state_.double_click_ms = DoubleClickTimeForLevel(state_.double_click_level);
    NoteStored(PointerKey::kMouse, stored_[PointerKey::kMouse]);
  });
}

void PointerSettingsEditor::RefreshMouseSystemParameterB() {
  auto values = ReadValues(PointerKey::kDesktop);
  if (!values) return;
  auto scroll = ScrollSettingFromLines(Find(*values, kWheelScrollLinesValue));
  // Unlike the mouse values, a malformed wheel value leaves the state untouched.
  if (!scroll) return;
  Change([&] {
    state_.scroll = *scroll;
    state_.last_scroll_level = scroll->level;
    state_.wheel_lines = scroll->one_screen ? kOneScreenLines : scroll->level;
    NoteStored(PointerKey::kDesktop, stored_[PointerKey::kDesktop]);
  });
}

void PointerSettingsEditor::Refresh() {
  RefreshMouseSystemParameterA();
  RefreshMouseSystemParameterB();
}

// The desktop key yields only WheelScrollLines. The mouse key yields up to five names, leaving out
// sensitivity and double-click time when their level is outside 1..11.
PointerValues PointerSettingsEditor::ValuesOfState(PointerKey key) const {
  PointerValues values;
  if (key == PointerKey::kDesktop) {
    values[kWheelScrollLinesValue] = std::to_string(state_.wheel_lines);
    return values;
  }
  if (IsLevel(state_.speed_level)) {
    values[kMouseSensitivityValue] = std::to_string(SensitivityForSpeedLevel(state_.speed_level));
  }
  values[kMouseSpeedValue] = std::to_string(state_.precision.mouse_speed);
  values[kMouseThreshold1Value] = std::to_string(state_.precision.threshold1);
  values[kMouseThreshold2Value] = std::to_string(state_.precision.threshold2);
  if (IsLevel(state_.double_click_level)) {
    values[kDoubleClickSpeedValue] =
        std::to_string(DoubleClickTimeForLevel(state_.double_click_level));
  }
  return values;
}

void PointerSettingsEditor::NoteStored(PointerKey key, const PointerValues& held) {
  // A value read (even a malformed one, which the state shows by its default) counts as the
  // state's own, so only the user's changes are written, never a copy of what was read.
  PointerValues noted;
  for (const auto& [name, value] : ValuesOfState(key)) {
    // For example, if the store held MouseSensitivity "7", the state shows level 4 and renders
    // "6". "6" is noted here, so an apply with no user change does not write "6" over "7".
    if (held.contains(name)) noted[name] = value;
  }
  stored_[key] = std::move(noted);
}

Status PointerSettingsEditor::WriteChanged(PointerKey key) {
  PointerValues changed;
  PointerValues& stored = stored_[key];
  // A value the store lacks now (its file was removed, or never had it) is written too: an apply
  // carries the editor's values to the store.
  const auto held_now = store_.Read(key);
  for (const auto& [name, value] : ValuesOfState(key)) {
    const auto held = stored.find(name);
    const bool missing = !held_now || !held_now->contains(name);
    // A value is written when the store lacks it now, when it was never noted, or when it differs
    // from the noted value.
    if (missing || held == stored.end() || held->second != value) changed[name] = value;
  }
  if (changed.empty()) return Ok();
  // After a refused write the noted values stay as they were, so the next apply tries the same
  // values again.
  if (Status written = store_.Write(key, changed); !written) return written;
  for (const auto& [name, value] : changed) stored[name] = value;
  return Ok();
}

Status PointerSettingsEditor::ChangedMouseSystemParameterA() {
  if (IsLevel(state_.speed_level)) {
    state_.sensitivity = SensitivityForSpeedLevel(state_.speed_level);
  }
  if (IsLevel(state_.double_click_level)) {
    state_.double_click_ms = DoubleClickTimeForLevel(state_.double_click_level);
  }
  return WriteChanged(PointerKey::kMouse);
}

Status PointerSettingsEditor::ChangedMouseSystemParameterB() {
  state_.wheel_lines = state_.scroll.one_screen ? kOneScreenLines : state_.scroll.level;
  return WriteChanged(PointerKey::kDesktop);
}

// Each step reaches every desktop before the next step starts.
void PointerSettingsEditor::ApplyToSystem() {
  for (auto* desktop : desktops_) desktop->SetMouseSpeed(state_.sensitivity);
  for (auto* desktop : desktops_) desktop->SetPrecision(state_.precision);
  for (auto* desktop : desktops_) desktop->SetDoubleClickTime(state_.double_click_ms);
  for (auto* desktop : desktops_) desktop->SetWheelScrollLines(state_.wheel_lines);
}

Status PointerSettingsEditor::Apply() {
  // Both writes are attempted even when the first fails; if both fail, the mouse error is the one
  // returned.
  Status mouse = ChangedMouseSystemParameterA();
  Status desktop = ChangedMouseSystemParameterB();
  ApplyToSystem();
  if (!mouse) return mouse;
  return desktop;
}

Status PointerSettingsEditor::SliderReleased(PointerSlider slider, int x) {
  // The scroll slider is disabled while one screen is on; a release there changes nothing and does
  // not apply.
  if (!SliderEnabled(slider)) return Ok();
  const int position = GetSliderRulerByX(x, kSliderPositions, kSliderStart, kSliderStep);
  // Position 4 gives 400, which is level 5; position 11 would give 1100, capped at 1000, which is
  // level 11. Position -1 gives level 0, which SetLevel refuses, yet the apply still runs.
  const int value = std::min(position * 100, kSliderMaximum);
  SetLevel(slider, value / 100 + 1);
  return Apply();
}

Status PointerSettingsEditor::TogglePrecision() {
  // Any nonzero precision value counts as on, so a custom {0, 3, 0} toggles to off.
  SetPrecisionOn(!state_.precision.on());
  return Apply();
}

Status PointerSettingsEditor::ToggleOneScreen() {
  SetOneScreen(!state_.scroll.one_screen);
  return Apply();
}

bool PointerSettingsEditor::SetLevel(PointerSlider slider, int level) {
  if (!IsLevel(level)) return false;
  Change([&] {
    switch (slider) {
      case PointerSlider::kSpeed:
        state_.speed_level = level;
        break;
      case PointerSlider::kDoubleClick:
        state_.double_click_level = level;
        break;
      case PointerSlider::kScroll:
        state_.scroll.level = level;
        // Kept apart from scroll.level so that leaving one-screen mode can restore it.
        state_.last_scroll_level = level;
        break;
    }
  });
  return true;
}

void PointerSettingsEditor::SetPrecisionOn(bool on) {
  Change([&] { state_.precision = on ? kPrecisionOn : kPrecisionOff; });
}

void PointerSettingsEditor::SetOneScreen(bool on) {
  // Turning it to the value it already has skips Change.
  if (on == state_.scroll.one_screen) return;
  Change([&] {
    state_.scroll.one_screen = on;
    // Turning one screen on leaves scroll.level untouched.
    if (!on) state_.scroll.level = state_.last_scroll_level;
  });
}

int PointerSettingsEditor::level(PointerSlider slider) const {
  switch (slider) {
    case PointerSlider::kSpeed:
      return state_.speed_level;
    case PointerSlider::kDoubleClick:
      return state_.double_click_level;
    case PointerSlider::kScroll:
      return state_.scroll.level;
  }
  // Reached only for a value outside the enum's three cases.
  return 1;
}

bool PointerSettingsEditor::SliderEnabled(PointerSlider slider) const {
  return slider != PointerSlider::kScroll || !state_.scroll.one_screen;
}

std::string_view PointerSettingsEditor::PrecisionPicture() const {
  return state_.precision.on() ? kPictureOn : kPictureOff;
}

std::string_view PointerSettingsEditor::OneScreenPicture() const {
  return state_.scroll.one_screen ? kPictureOn : kPictureOff;
}

PointerViewState PointerSettingsEditor::MakeView() const {
  PointerViewState view;
  // Casting index i to PointerSlider relies on the enum order kSpeed, kDoubleClick, kScroll
  // matching the slider array.
  for (std::size_t i = 0; i < view.slider.size(); ++i) {
    const auto slider = static_cast<PointerSlider>(i);
    view.slider[i].value = SliderValue(slider);
    view.slider[i].enabled = SliderEnabled(slider);
  }
  view.precision.picture = std::string(PrecisionPicture());
  view.one_screen.picture = std::string(OneScreenPicture());
  return view;
}

// Slider names are listed in the same index order as the PointerSlider cast in MakeView.
void ForEachControl(const PointerViewState& view, const ControlVisitor& visit) {
  visit("slider_Spd", view.slider[0]);
  visit("slider_DbSpd", view.slider[1]);
  visit("slider_SrcSpd", view.slider[2]);
  visit("Img_IsControl", view.precision);
  visit("Img_IsScreen", view.one_screen);
}

}  // namespace zelt
