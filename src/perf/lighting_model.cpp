#include "perf/lighting_model.h"

#include "config/dpi_values.h"
#include "util/slider_ruler.h"

namespace zelt {
namespace {

constexpr const char* kChosen = "RdS_E";
constexpr const char* kNotChosen = "RdS_D";
constexpr const char* kMarkOn = "Bar1_E";
constexpr const char* kMarkOff = "Bar1_D";
constexpr int kMaxStep = 7;

struct KindRadio {
  std::string_view name;
  LightingFamily kind;
};
constexpr KindRadio kKindRadios[] = {{"rb_MCULED", LightingFamily::kFlowing},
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
constexpr SwitchControl kSwitchControls[] = {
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
  number_text_ = std::to_string(editor_.led_count());
  step_text_ = std::to_string(editor_.step());
}

int LightingModel::BreathSpeedPosition(int x) { return GetSliderRulerByX(x, kStepMarks, -15, 30); }

void LightingModel::Refresh() {
  Run([this] {
    number_text_ = std::to_string(editor_.led_count());
    step_text_ = std::to_string(editor_.step());
  });
}

bool LightingModel::ChooseKind(LightingFamily kind) {
  if (!unlocked_()) return false;
  Run([&] { editor_.SetKind(kind); });
  return true;
}

void LightingModel::SetSwitch(LightingSwitch which, bool on) {
  Run([&] {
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
  Run([&] { editor_.SetFlowingMode(mode - 1); });
}

void LightingModel::ChooseTwoColourMode(int mode) {
  Run([&] { editor_.SetTwoColourMode(mode - 1); });
}

void LightingModel::ModeCaptionClick(int mode) {
  if (flowing()) ChooseFlowingMode(mode);
  if (two_colour()) ChooseTwoColourMode(mode);
}

void LightingModel::cb_ModeClick(int mode, bool offered) {
  if (mode < 1 || mode > kLightingModeCount) return;
  Run([&] { editor_.SetModeOffered(mode - 1, offered); });
}

void LightingModel::edt_MCULEDNumChange(std::string_view text) {
  Run([&] {
    number_text_ = number_rule_.Typed(text, number_text_);
    if (const auto count = number_rule_.Value(number_text_)) editor_.SetLedCount(*count);
  });
}

void LightingModel::edt_MCULEDNumExit() {
  Run([this] {
    number_text_ = number_rule_.Left(number_text_);
    if (const auto count = number_rule_.Value(number_text_)) editor_.SetLedCount(*count);
  });
}

void LightingModel::Img_MCULEDNumClick(int mark) {
  if (mark < 1 || mark > kNumberMarks) return;
  Run([&] {
    editor_.SetLedCount(mark + 3);
    number_text_ = std::to_string(mark + 3);
  });
}

void LightingModel::edt_MCULEDCrtStepChange(std::string_view text) {
  Run([&] {
    step_text_ = step_rule_.Typed(text, step_text_);
    if (const auto step = step_rule_.Value(step_text_)) editor_.SetStep(*step);
  });
}

void LightingModel::Img_MCULEDStepClick(int mark) {
  if (mark < 1 || mark > kStepMarks) return;
  Run([&] {
    editor_.SetStep(mark - 1);
    step_text_ = std::to_string(mark - 1);
  });
}

void LightingModel::slider_Breath_SpeedRelease(int x) {
  Run([&] {
    editor_.SetStep(kMaxStep - BreathSpeedPosition(x));
    step_text_ = std::to_string(editor_.step());
  });
}

std::string LightingModel::NumberMarkLabel(int mark) const {
  return std::to_string(settings_.num_order == 1 ? kNumberMarks + 1 - mark : mark);
}

std::string LightingModel::MarkPicture(int mark, int lit) const {
  const bool on = settings_.dpiled_status ? mark == lit : mark <= lit;
  return on ? kMarkOn : kMarkOff;
}

ControlState LightingModel::Control(std::string_view name) const {
  ControlState state;
  for (const KindRadio& radio : kKindRadios) {
    if (name != radio.name) continue;
    state.value = editor_.kind() == radio.kind ? 1 : 0;
    state.enabled = unlocked_();
    return state;
  }
  for (const SwitchControl& control : kSwitchControls) {
    if (name != control.radio && name != control.picture) continue;
    const bool chosen = SwitchValue(control.which) == control.on;
    state.value = chosen ? 1 : 0;
    if (name == control.picture) state.picture = chosen ? kChosen : kNotChosen;
    if (control.which == LightingSwitch::kLeftDpi) state.shown = flowing() || two_colour();
    if (control.which == LightingSwitch::kFullBrightness) state.shown = flowing();
    return state;
  }
  if (name == "cb_MCULEDCurrentMode" || name == "cb_RBLEDCurrentMode") {
    const bool is_flowing = name == "cb_MCULEDCurrentMode";
    for (int mode = 0; mode < kLightingModeCount; ++mode) {
      if (is_flowing) {
        state.items.push_back(editor_.mode_offered(mode) ? settings_.flowing_mode_texts[mode]
                                                         : kNoModeText);
      } else {
        state.items.push_back(settings_.two_colour_mode_texts[mode]);
      }
    }
    state.value = is_flowing ? editor_.flowing_mode() : editor_.two_colour_mode();
    state.text = state.items[static_cast<std::size_t>(state.value)];
    state.shown = is_flowing ? flowing() : two_colour();
    return state;
  }
  if (const auto mode = NumberInName(name, "Img_MCULEDMode", "", 1, kLightingModeCount)) {
    state.value = *mode - 1 == editor_.flowing_mode() ? 1 : 0;
    state.picture = state.value ? kChosen : kNotChosen;
    state.shown = flowing() && editor_.mode_offered(*mode - 1);
    return state;
  }
  if (const auto mode = NumberInName(name, "Img_RBLEDMode", "", 1, kLightingModeCount)) {
    state.value = *mode - 1 == editor_.two_colour_mode() ? 1 : 0;
    state.picture = state.value ? kChosen : kNotChosen;
    state.shown = two_colour();
    return state;
  }
  if (const auto mode = NumberInName(name, "cb_Mode", "", 1, kLightingModeCount)) {
    state.value = editor_.mode_offered(*mode - 1) ? 1 : 0;
    return state;
  }
  if (name == "edt_MCULEDNum" || name == "edt_MCULEDCrtStep") {
    const bool number = name == "edt_MCULEDNum";
    state.text = number ? number_text_ : step_text_;
    state.value = number ? editor_.led_count() : editor_.step();
    state.shown = flowing();
    return state;
  }
  if (const auto mark = NumberInName(name, "Img_MCULEDNum_", "", 1, kNumberMarks)) {
    state.picture = MarkPicture(*mark, editor_.led_count() - 3);
    state.shown = flowing();
    return state;
  }
  // The number under each mark, shown with the marks.
  if (const auto mark = NumberInName(name, "lbl_MCULEDNum_", "", 1, kNumberMarks)) {
    state.text = NumberMarkLabel(*mark);
    state.shown = flowing();
    return state;
  }
  if (const auto mark = NumberInName(name, "Img_MCULEDStep_", "", 1, kStepMarks)) {
    state.picture = MarkPicture(*mark, editor_.step() + 1);
    state.shown = flowing();
    return state;
  }
  if (const auto mark = NumberInName(name, "lbl_MCULEDStep_", "", 1, kStepMarks)) {
    state.text = std::to_string(*mark);
    state.shown = flowing();
    return state;
  }
  if (name == "slider_Breath_Speed") {
    state.value = (kMaxStep - editor_.step()) * 100;
    state.shown = flowing();
    return state;
  }
  return state;
}

std::vector<std::string> LightingModel::ControlNames() {
  std::vector<std::string> names;
  for (const KindRadio& radio : kKindRadios) names.emplace_back(radio.name);
  for (const SwitchControl& control : kSwitchControls) {
    names.emplace_back(control.radio);
    names.emplace_back(control.picture);
  }
  names.insert(names.end(), {"cb_MCULEDCurrentMode", "cb_RBLEDCurrentMode", "edt_MCULEDNum",
                             "edt_MCULEDCrtStep", "slider_Breath_Speed"});
  for (int mode = 1; mode <= kLightingModeCount; ++mode) {
    names.push_back("Img_MCULEDMode" + std::to_string(mode));
    names.push_back("Img_RBLEDMode" + std::to_string(mode));
    names.push_back("cb_Mode" + std::to_string(mode));
  }
  for (int mark = 1; mark <= kNumberMarks; ++mark) {
    names.push_back("Img_MCULEDNum_" + std::to_string(mark));
    names.push_back("lbl_MCULEDNum_" + std::to_string(mark));
  }
  for (int mark = 1; mark <= kStepMarks; ++mark) {
    names.push_back("Img_MCULEDStep_" + std::to_string(mark));
    names.push_back("lbl_MCULEDStep_" + std::to_string(mark));
  }
  return names;
}

}  // namespace zelt
