/*
 * Turns lighting-control events into LightingEditor edits and builds, from the editor, the
 * LightingViewState both views draw. Each handler wraps its edit in Change, and MakeView derives
 * every control's value, picture, text and visibility from the editor's kind, modes, count and
 * step. The LED number and step edit texts are kept by the model, so they can differ from the
 * editor's values while input does not parse. ForEachControl hands each control's state to a
 * visitor under its control name.
 */
#include "perf/lighting_model.h"

#include "config/dpi_values.h"
#include "util/slider_ruler.h"

namespace zelt {
namespace {

// Picture names for a chosen and an unchosen option; used by the switch pictures and both rows of
// mode pictures.
constexpr const char* kChosen = "RdS_E";
constexpr const char* kNotChosen = "RdS_D";
constexpr const char* kMarkOn = "Bar1_E";
constexpr const char* kMarkOff = "Bar1_D";
constexpr int kMaxStep = 7;

// Entry i names the radio whose state is view.kind[i], so this order fixes values and names alike.
struct KindRadio {
  std::string_view name;
  LightingFamily kind;
};
constexpr KindRadio kKindRadios[kLightingKindRadios] = {
    {"rb_MCULED", LightingFamily::kFlowing},
    {"rb_RBLED", LightingFamily::kTwoColour},
    {"rb_SyncLED", LightingFamily::kSynchronous},
    {"rb_BreLED", LightingFamily::kBreathing}};

// Each switch has a radio pair on the engineer page and an option picture pair on the graphical
// page; the first of each pair stands for "on".
struct SwitchControl {
  std::string_view radio;
  std::string_view picture;
  LightingSwitch which;
  bool on;
};
// Entry i drives switch_radio[i] and switch_picture[i]; each switch takes two adjacent entries, on
// then off.
constexpr SwitchControl kSwitchControls[kLightingSwitchControls] = {
    {"rb_LEDOn", "Img_LEDOn", LightingSwitch::kLedOn, true},
    {"rb_LEDOff", "Img_LEDOff", LightingSwitch::kLedOn, false},
    {"rb_B4CPIOn", "Img_B4CPIOn", LightingSwitch::kMidDpi, true},
    {"rb_B4CPIOff", "Img_B4CPIOff", LightingSwitch::kMidDpi, false},
    {"rb_LCPIOn", "Img_LEDSwitchOn", LightingSwitch::kLeftDpi, true},
    {"rb_LCPIOff", "Img_LEDSwitchOff", LightingSwitch::kLeftDpi, false},
    {"rb_MCULED3Control", "Img_LED3Control", LightingSwitch::kFullBrightness, true},
    {"rb_MCULED6Control", "Img_LED6Control", LightingSwitch::kFullBrightness, false},
};

}  // namespace

LightingModel::LightingModel(LightingEditor& editor, LightingModelSettings settings,
                             std::function<bool()> unlocked)
    : editor_(editor), settings_(std::move(settings)), unlocked_(std::move(unlocked)) {
  // The edit texts start from the editor's values before the first view is published.
  number_text_ = std::to_string(editor_.led_count());
  step_text_ = std::to_string(editor_.step());
  Republish();
}

int LightingModel::BreathSpeedPosition(int x) { return GetSliderRulerByX(x, kStepMarks, -15, 30); }

void LightingModel::Reload(const std::function<void()>& read) {
  // The texts are re-derived after read; without this the edits would keep showing the old count
  // and step.
  Change([&] {
    if (read) read();
    number_text_ = std::to_string(editor_.led_count());
    step_text_ = std::to_string(editor_.step());
  });
}

void LightingModel::TakeKind(LightingFamily kind) {
  Change([&] { editor_.SetKind(kind); });
}

bool LightingModel::ChooseKind(LightingFamily kind) {
  // A refused choice returns before Change, leaving the editor untouched; TakeKind skips this
  // check.
  if (!unlocked_()) return false;
  Change([&] { editor_.SetKind(kind); });
  return true;
}

void LightingModel::SetSwitch(LightingSwitch which, bool on) {
  Change([&] {
    switch (which) {
      case LightingSwitch::kLedOn:
        editor_.SetLedOn(on);
        break;
      case LightingSwitch::kMidDpi:
        editor_.SetMidDpiSwitch(on);
        break;
      case LightingSwitch::kLeftDpi:
        editor_.SetLeftDpiSwitch(on);
        break;
      case LightingSwitch::kFullBrightness:
        editor_.SetFullBrightness(on);
        break;
    }
  });
}

bool LightingModel::SwitchValue(LightingSwitch which) const {
  switch (which) {
    case LightingSwitch::kLedOn:
      return editor_.led_on();
    case LightingSwitch::kMidDpi:
      return editor_.mid_dpi_switch();
    case LightingSwitch::kLeftDpi:
      return editor_.left_dpi_switch();
    case LightingSwitch::kFullBrightness:
      return editor_.full_brightness();
  }
  return false;
}

void LightingModel::ChooseFlowingMode(int mode) {
  // Modes arrive 1..7 and are stored as editor indexes 0..6, so mode 3 selects index 2.
  Change([&] { editor_.SetFlowingMode(mode - 1); });
}

void LightingModel::ChooseTwoColourMode(int mode) {
  Change([&] { editor_.SetTwoColourMode(mode - 1); });
}

void LightingModel::ModeCaptionClick(int mode) {
  // At most one branch runs since the kinds differ; for the synchronous and breathing kinds a
  // caption click does nothing.
  if (flowing()) ChooseFlowingMode(mode);
  if (two_colour()) ChooseTwoColourMode(mode);
}

void LightingModel::cb_ModeClick(int mode, bool offered) {
  // Clicks outside 1..7 are dropped before any edit.
  if (mode < 1 || mode > kLightingModeCount) return;
  Change([&] { editor_.SetModeOffered(mode - 1, offered); });
}

void LightingModel::edt_MCULEDNumChange(std::string_view text) {
  Change([&] {
    // The rule turns the typed and previous text into the text kept; the count changes only when
    // Value yields a number.
    number_text_ = number_rule_.Typed(text, number_text_);
    if (const auto count = number_rule_.Value(number_text_)) editor_.SetLedCount(*count);
  });
}

void LightingModel::edt_MCULEDNumExit() {
  Change([this] {
    // Leaving the edit settles the text through the rule's Left, then applies its value as typing
    // does.
    number_text_ = number_rule_.Left(number_text_);
    if (const auto count = number_rule_.Value(number_text_)) editor_.SetLedCount(*count);
  });
}

void LightingModel::Img_MCULEDNumClick(int mark) {
  if (mark < 1 || mark > kNumberMarks) return;
  Change([&] {
    // Mark 1 stands for 4 LEDs and mark 10 for 13; the text is set directly to match.
    editor_.SetLedCount(mark + 3);
    number_text_ = std::to_string(mark + 3);
  });
}

void LightingModel::edt_MCULEDCrtStepChange(std::string_view text) {
  Change([&] {
    step_text_ = step_rule_.Typed(text, step_text_);
    if (const auto step = step_rule_.Value(step_text_)) editor_.SetStep(*step);
  });
}

void LightingModel::Img_MCULEDStepClick(int mark) {
  if (mark < 1 || mark > kStepMarks) return;
  Change([&] {
    editor_.SetStep(mark - 1);
    step_text_ = std::to_string(mark - 1);
  });
}

void LightingModel::slider_Breath_SpeedRelease(int x) {
  Change([&] {
    // The slider is inverted: position p gives step 7 - p, so position 0 at the left end gives
    // step 7.
    editor_.SetStep(kMaxStep - BreathSpeedPosition(x));
    step_text_ = std::to_string(editor_.step());
  });
}

std::string LightingModel::NumberMarkLabel(int mark) const {
  // With Num_Order 1 the labels run backwards: mark 1 reads 10 and mark 10 reads 1.
  return std::to_string(settings_.num_order == 1 ? kNumberMarks + 1 - mark : mark);
}

std::string LightingModel::MarkPicture(int mark, int lit) const {
  // In the single-mark style only the lit mark is on; otherwise lit 3 lights marks 1..3 as a bar.
  const bool on = settings_.dpiled_status ? mark == lit : mark <= lit;
  return on ? kMarkOn : kMarkOff;
}

LightingViewState LightingModel::MakeView() const {
  LightingViewState view;
  // Kind radios are enabled only while unlocked, yet always show which kind is current.
  const bool unlocked = unlocked_();
  for (std::size_t i = 0; i < view.kind.size(); ++i) {
    view.kind[i].value = editor_.kind() == kKindRadios[i].kind ? 1 : 0;
    view.kind[i].enabled = unlocked;
  }
  for (std::size_t i = 0; i < view.switch_radio.size(); ++i) {
    const SwitchControl& control = kSwitchControls[i];
    ControlState state;
    // The value is 1 when the control's meaning matches the switch, so the off radio is 1 while
    // the switch is off. Only two switches get a kind-dependent shown flag.
    state.value = SwitchValue(control.which) == control.on ? 1 : 0;
    if (control.which == LightingSwitch::kLeftDpi) state.shown = flowing() || two_colour();
    if (control.which == LightingSwitch::kFullBrightness) state.shown = flowing();
    view.switch_radio[i] = state;
    // The radio was stored before this, so only the picture entry carries kChosen or kNotChosen.
    state.picture = state.value ? kChosen : kNotChosen;
    view.switch_picture[i] = state;
  }
  for (int mode = 0; mode < kLightingModeCount; ++mode) {
    // Unoffered modes stay listed as kNoModeText, keeping the combo index equal to the mode index.
    view.flowing_mode.items.push_back(
        editor_.mode_offered(mode) ? settings_.flowing_mode_texts[mode] : kNoModeText);
  }
  view.two_colour_mode.items.assign(settings_.two_colour_mode_texts.begin(),
                                    settings_.two_colour_mode_texts.end());
  view.flowing_mode.selected = editor_.flowing_mode();
  view.two_colour_mode.selected = editor_.two_colour_mode();
  for (ControlState* combo : {&view.flowing_mode, &view.two_colour_mode}) {
    // Relies on both selections lying in 0..6; the text is the item at that index.
    combo->text = combo->items[static_cast<std::size_t>(*combo->selected)];
  }
  view.flowing_mode.shown = flowing();
  view.two_colour_mode.shown = two_colour();
  for (int mode = 1; mode <= kLightingModeCount; ++mode) {
    ControlState& flowing_picture = view.flowing_mode_picture[mode - 1];
    flowing_picture.value = mode - 1 == editor_.flowing_mode() ? 1 : 0;
    flowing_picture.picture = flowing_picture.value ? kChosen : kNotChosen;
    // A flowing mode's picture hides when that mode is not offered, unlike the two-colour
    // pictures.
    flowing_picture.shown = flowing() && editor_.mode_offered(mode - 1);
    ControlState& two_colour_picture = view.two_colour_mode_picture[mode - 1];
    two_colour_picture.value = mode - 1 == editor_.two_colour_mode() ? 1 : 0;
    two_colour_picture.picture = two_colour_picture.value ? kChosen : kNotChosen;
    two_colour_picture.shown = two_colour();
    view.mode_offered[mode - 1].value = editor_.mode_offered(mode - 1) ? 1 : 0;
  }
  view.led_count.text = number_text_;
  view.led_count.value = editor_.led_count();
  view.led_count.shown = flowing();
  view.step.text = step_text_;
  view.step.value = editor_.step();
  view.step.shown = flowing();
  for (int mark = 1; mark <= kNumberMarks; ++mark) {
    // lit is count - 3, so 4 LEDs lights mark 1 and 13 LEDs mark 10.
    view.number_mark[mark - 1].picture = MarkPicture(mark, editor_.led_count() - 3);
    view.number_mark[mark - 1].shown = flowing();
    // The number under each mark, shown with the marks.
    view.number_label[mark - 1].text = NumberMarkLabel(mark);
    view.number_label[mark - 1].shown = flowing();
  }
  for (int mark = 1; mark <= kStepMarks; ++mark) {
    view.step_mark[mark - 1].picture = MarkPicture(mark, editor_.step() + 1);
    view.step_mark[mark - 1].shown = flowing();
    view.step_label[mark - 1].text = std::to_string(mark);
    view.step_label[mark - 1].shown = flowing();
  }
  // Mirrors the slider's inversion scaled by 100: step 7 gives 0 and step 0 gives 700.
  view.breath_speed.value = (kMaxStep - editor_.step()) * 100;
  view.breath_speed.shown = flowing();
  return view;
}

void ForEachControl(const LightingViewState& view, const ControlVisitor& visit) {
  // The numbered control names are built once, on the first call, into a function-local static and
  // reused afterwards.
  static const auto names = [] {
    const auto numbered = [](std::string_view prefix, int number) {
      return std::string(prefix) + std::to_string(number);
    };
    struct Names {
      std::array<std::string, kLightingModeCount> flowing_picture, two_colour_picture, offered;
      std::array<std::string, kLightingNumberMarks> number_mark, number_label;
      std::array<std::string, kLightingStepMarks> step_mark, step_label;
    } table;
    for (int mode = 1; mode <= kLightingModeCount; ++mode) {
      table.flowing_picture[mode - 1] = numbered("Img_MCULEDMode", mode);
      table.two_colour_picture[mode - 1] = numbered("Img_RBLEDMode", mode);
      table.offered[mode - 1] = numbered("cb_Mode", mode);
    }
    for (int mark = 1; mark <= kLightingNumberMarks; ++mark) {
      table.number_mark[mark - 1] = numbered("Img_MCULEDNum_", mark);
      table.number_label[mark - 1] = numbered("lbl_MCULEDNum_", mark);
    }
    for (int mark = 1; mark <= kLightingStepMarks; ++mark) {
      table.step_mark[mark - 1] = numbered("Img_MCULEDStep_", mark);
      table.step_label[mark - 1] = numbered("lbl_MCULEDStep_", mark);
    }
    return table;
  }();
  // Visits run in a fixed order: kinds, each switch's radio then picture, combos and edits, then
  // the mode and mark rows.
  for (std::size_t i = 0; i < view.kind.size(); ++i) visit(kKindRadios[i].name, view.kind[i]);
  for (std::size_t i = 0; i < view.switch_radio.size(); ++i) {
    visit(kSwitchControls[i].radio, view.switch_radio[i]);
    visit(kSwitchControls[i].picture, view.switch_picture[i]);
  }
  visit("cb_MCULEDCurrentMode", view.flowing_mode);
  visit("cb_RBLEDCurrentMode", view.two_colour_mode);
  visit("edt_MCULEDNum", view.led_count);
  visit("edt_MCULEDCrtStep", view.step);
  visit("slider_Breath_Speed", view.breath_speed);
  for (std::size_t i = 0; i < kLightingModeCount; ++i) {
    visit(names.flowing_picture[i], view.flowing_mode_picture[i]);
    visit(names.two_colour_picture[i], view.two_colour_mode_picture[i]);
    visit(names.offered[i], view.mode_offered[i]);
  }
  for (std::size_t i = 0; i < kLightingNumberMarks; ++i) {
    visit(names.number_mark[i], view.number_mark[i]);
    visit(names.number_label[i], view.number_label[i]);
  }
  for (std::size_t i = 0; i < kLightingStepMarks; ++i) {
    visit(names.step_mark[i], view.step_mark[i]);
    visit(names.step_label[i], view.step_label[i]);
  }
}

}  // namespace zelt
