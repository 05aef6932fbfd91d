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
#include "util/control_state.h"
#include "util/numeric_field.h"
#include "util/observable.h"

namespace zelt {

// What the engineer controls show, and the unlock the lighting model reads.
struct EngineerViewState {
  ControlState vendor;                                 // edt_VendorID
  ControlState product;                                // edt_ProductID
  ControlState vendor_read;                            // edt_VendorID_Rd
  ControlState product_read;                           // edt_ProductID_Rd
  ControlState orientation;                            // cb_SensorOri
  ControlState smoothing;                              // cb_Smooth
  ControlState fire_fn_on;                             // rb_FireFnOn
  ControlState fire_fn_off;                            // rb_FireFnOff
  ControlState defaults;                               // Btn_Default
  ControlState import_gun_macro;                       // Btn_ImportGunMacro
  std::array<ControlState, kFireMacroCount> y_offset;  // edt_YOffset1..10
  bool unlocked = false;
  bool operator==(const EngineerViewState&) const = default;
};
void ForEachControl(const EngineerViewState& view, const ControlVisitor& visit);

class EngineerModel : public Observable<EngineerViewState> {
 public:
  // `codes_read`: the vendor and product codes read from the connected mouse; `orientation_texts`:
  // the orientation combo's eight entries ("0°" .. "XY Swap XY NoReverse").
  EngineerModel(EngineerEditor& editor, const std::array<std::uint8_t, 2>& codes_read,
                std::array<std::string, kOrientationEntries> orientation_texts);

  // The codes read from the mouse changed outside the model.
  using Observable<EngineerViewState>::Republish;
  // The editor is filled from the image by `read`, run inside the model's change: the fields
  // show it again.
  void Reload(const std::function<void()>& read = {});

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
  // An offset of Macro1..10 (`macro` 0..9) stored elsewhere (the fire page): the field shows it
  // and an apply writes it.
  void TakeYOffset(int macro, int offset);

  const std::array<std::string, kOrientationEntries>& orientation_texts() const {
    return orientation_texts_;
  }
  static const NumericFieldRule& CodeRule();
  static const NumericFieldRule& YOffsetRule();

 private:
  EngineerViewState MakeView() const override;
  void ShowEditorTexts();

  EngineerEditor& editor_;
  const std::array<std::uint8_t, 2>& codes_read_;
  std::array<std::string, kOrientationEntries> orientation_texts_;
  bool unlocked_ = false;
  std::string vendor_text_;
  std::string product_text_;
  std::array<std::string, kFireMacroCount> y_texts_;
};

}  // namespace zelt
