#pragma once
// The lighting settings as both lighting views show and edit them: the LED kind radios (usable
// after the engineer unlock) and what each kind shows, the paired radios and option pictures,
// the mode combos and options, the offered flowing modes, the LED number and step edits with
// their marks, and the breathing-speed slider. The values live in the LightingEditor the flows
// read and write.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "perf/lighting_editor.h"
#include "util/control_state.h"
#include "util/numeric_field.h"
#include "util/observable.h"

namespace zelt {

struct LightingModelSettings {
  bool dpiled_status = true;  // DPILED_Status: true lights only the value's mark
  int num_order = 0;          // Num_Order: 1 numbers the LED count labels from 10 down
  // Entries of the engineer mode combos ("Mode 1".., "Colors Breath Fast"..).
  std::array<std::string, kLightingModeCount> flowing_mode_texts;
  std::array<std::string, kLightingModeCount> two_colour_mode_texts;
};

// The switches that come in pairs of radios (engineer page) and option pictures (graphical page).
enum class LightingSwitch { kLedOn, kMidDpi, kLeftDpi, kFullBrightness };

inline constexpr int kLightingKindRadios = 4;
inline constexpr int kLightingSwitchControls = 8;  // four switches, an "on" and an "off" each
inline constexpr int kLightingNumberMarks = 10;    // marks 1..10 stand for 4..13 LEDs
inline constexpr int kLightingStepMarks = 8;       // marks 1..8 stand for steps 0..7

// What the lighting controls show.
struct LightingViewState {
  std::array<ControlState, kLightingKindRadios> kind;  // rb_MCULED, rb_RBLED, rb_SyncLED, rb_BreLED
  // rb_LEDOn/Off, rb_B4CPIOn/Off, rb_LCPIOn/Off, rb_MCULED3Control/6Control and their pictures.
  std::array<ControlState, kLightingSwitchControls> switch_radio;
  std::array<ControlState, kLightingSwitchControls> switch_picture;
  ControlState flowing_mode;                                             // cb_MCULEDCurrentMode
  ControlState two_colour_mode;                                          // cb_RBLEDCurrentMode
  ControlState led_count;                                                // edt_MCULEDNum
  ControlState step;                                                     // edt_MCULEDCrtStep
  ControlState breath_speed;                                             // slider_Breath_Speed
  std::array<ControlState, kLightingModeCount> flowing_mode_picture;     // Img_MCULEDMode1..7
  std::array<ControlState, kLightingModeCount> two_colour_mode_picture;  // Img_RBLEDMode1..7
  std::array<ControlState, kLightingModeCount> mode_offered;             // cb_Mode1..7
  std::array<ControlState, kLightingNumberMarks> number_mark;            // Img_MCULEDNum_1..10
  std::array<ControlState, kLightingNumberMarks> number_label;           // lbl_MCULEDNum_1..10
  std::array<ControlState, kLightingStepMarks> step_mark;                // Img_MCULEDStep_1..8
  std::array<ControlState, kLightingStepMarks> step_label;               // lbl_MCULEDStep_1..8
  bool operator==(const LightingViewState&) const = default;
};
void ForEachControl(const LightingViewState& view, const ControlVisitor& visit);

class LightingModel : public Observable<LightingViewState> {
 public:
  static constexpr int kNumberMarks = kLightingNumberMarks;
  static constexpr int kStepMarks = kLightingStepMarks;
  static constexpr const char* kNoModeText = "------";

  LightingModel(LightingEditor& editor, LightingModelSettings settings,
                std::function<bool()> unlocked);

  // The unlock it reads changed outside the model.
  using Observable<LightingViewState>::Republish;
  // The editor is filled from the image (or the kind the mouse reports) by `read`, run inside
  // the model's change: the edits show it again.
  void Reload(const std::function<void()>& read = {});

  // rb_MCULED, rb_RBLED, rb_SyncLED, rb_BreLED: refused (false) before the unlock.
  bool ChooseKind(LightingFamily kind);
  // The kind the mouse reports when it connects: taken whatever the unlock.
  void TakeKind(LightingFamily kind);
  // Either radio or option picture of a pair (rb_LEDOn / Img_LEDOn, rb_LEDOff / Img_LEDOff...).
  void SetSwitch(LightingSwitch which, bool on);
  // Mode 1..7 of the kind shown: a graphical option click or a mode combo choice. A combo
  // choice of the other kind's combo (cb_RBLEDCurrentMode while flowing) still selects there.
  void ChooseFlowingMode(int mode);
  void ChooseTwoColourMode(int mode);
  // LED_Mode_1_Lable..LED_Mode_7_Lable: both kinds' modes share the captions, so a caption
  // chooses the mode of the kind shown.
  void ModeCaptionClick(int mode);
  // cb_Mode1..cb_Mode7 (then `TLRefreshMCULEDMode`).
  void cb_ModeClick(int mode, bool offered);
  void edt_MCULEDNumChange(std::string_view text);
  void edt_MCULEDNumExit();
  void Img_MCULEDNumClick(int mark);  // 1..10
  void edt_MCULEDCrtStepChange(std::string_view text);
  void Img_MCULEDStepClick(int mark);  // 1..8
  void slider_Breath_SpeedRelease(int x);

  // The flowing step's slider: 8 positions, start -15, step 30; the left end is step 7.
  static int BreathSpeedPosition(int x);
  // Whether a control of the kind-dependent groups is shown for the current kind.
  bool flowing() const { return editor_.kind() == LightingFamily::kFlowing; }
  bool two_colour() const { return editor_.kind() == LightingFamily::kTwoColour; }

 private:
  LightingViewState MakeView() const override;
  // Mark `mark` of a row whose value stands at mark `lit`, in the indicator style.
  std::string MarkPicture(int mark, int lit) const;
  // The number under LED number mark `mark` (lbl_MCULEDNum_1..10): 1 to 10 left to right, or
  // 10 down to 1 with Num_Order 1.
  std::string NumberMarkLabel(int mark) const;
  bool SwitchValue(LightingSwitch which) const;

  LightingEditor& editor_;
  LightingModelSettings settings_;
  std::function<bool()> unlocked_;
  NumericFieldRule number_rule_{4, 13, 13, 2, false};
  NumericFieldRule step_rule_{0, 7, 0, 1, false};
  std::string number_text_;
  std::string step_text_;
};

}  // namespace zelt
