#pragma once
// The settings only the engineer page edits, as its controls show and edit them: the vendor and
// product code edits, the read-only codes of the connected mouse, the sensor orientation,
// smoothing, the gun-key trigger, the ten Y offset edits, and the unlock that a double click on
// the page's logo gives. The values live in the EngineerEditor the flows read and write.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "perf/engineer_editor.h"
#include "util/change_notifier.h"
#include "util/control_state.h"
#include "util/numeric_field.h"

namespace zelt {

class EngineerModel {
 public:
  // `codes_read`: the vendor and product codes read from the connected mouse; `orientation_texts`:
  // the orientation combo's eight entries ("0°" .. "XY Swap XY NoReverse").
  EngineerModel(EngineerEditor& editor, const std::array<std::uint8_t, 2>& codes_read,
                std::array<std::string, kOrientationEntries> orientation_texts);

  void SetListener(std::function<void()> listener) { notifier_.SetListener(std::move(listener)); }
  ControlState Control(std::string_view name) const;
  static std::vector<std::string> ControlNames();
  void Refresh();

  // The unlock flag: off at start, turned on by a double click on Img_Logo4, never off again.
  bool unlocked() const { return unlocked_; }
  void Img_Logo4DblClick();

  void edt_VendorIDChange(std::string_view text);
  void edt_ProductIDChange(std::string_view text);
  // Refused (false) before the unlock.
  bool cb_SensorOriChange(int entry);
  void cb_SmoothClick(bool on);
  void SetTriggerNeedsFn(bool fn_and_left);  // rb_FireFnOn (true) / rb_FireFnOff (false)
  void edt_YOffsetChange(int gun, std::string_view text);  // guns 1..10
  void edt_YOffsetExit(int gun);

  const std::array<std::string, kOrientationEntries>& orientation_texts() const {
    return orientation_texts_;
  }
  static const NumericFieldRule& CodeRule();
  static const NumericFieldRule& YOffsetRule();

 private:
  struct Snapshot {
    EngineerEditor editor;
    std::array<std::uint8_t, 2> codes_read;
    bool unlocked;
    std::string vendor_text;
    std::string product_text;
    std::array<std::string, kFireMacroCount> y_texts;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot Take() const {
    return {editor_, codes_read_, unlocked_, vendor_text_, product_text_, y_texts_};
  }
  template <typename Action>
  auto Run(Action&& action) {
    return notifier_.Run([this] { return Take(); }, action);
  }
  void ShowEditorTexts();

  EngineerEditor& editor_;
  const std::array<std::uint8_t, 2>& codes_read_;
  std::array<std::string, kOrientationEntries> orientation_texts_;
  bool unlocked_ = false;
  std::string vendor_text_;
  std::string product_text_;
  std::array<std::string, kFireMacroCount> y_texts_;
  ChangeNotifier notifier_;
};

}  // namespace zelt
