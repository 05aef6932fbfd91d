#include "keys/button_model.h"

#include <algorithm>

#include "config/dpi_values.h"
#include "config/function_code.h"
#include "keys/function_captions.h"
#include "keys/left_click_guard.h"
#include "util/bits.h"

namespace zelt {
namespace {

constexpr std::string_view kAimStringId = "Str222";
constexpr int kButtons = static_cast<int>(kButtonCount);

// Switch method bits of the three options, and the bit an option turns off when turned on.
constexpr std::uint8_t kMiddleBit = layout::section_a::kKeyModeSwitchByMiddleBit;
constexpr std::uint8_t kDpiBit = layout::section_a::kKeyModeSwitchByDpiBit;
constexpr std::string_view kOptionStringIds[] = {"Str700", "Str701", "Str702"};
constexpr std::string_view kEngineerOptionNames[] = {"cb_MidPress", "cb_CPIPress", "cb_GunPress"};

std::string OnOffPicture(bool on) { return on ? "CbS_E" : "CbS_D"; }

}  // namespace

ButtonModel::ButtonModel(ButtonEditor& editor, ProfileCopy& profile, const StringTable& texts,
                         CaptionOfCode caption, ButtonModelSettings settings)
    : editor_(editor),
      profile_(profile),
      texts_(texts),
      caption_(std::move(caption)),
      settings_(settings) {}

std::string ButtonModel::Caption(int key_mode, int button) const {
  const auto& override_caption = caption_overrides_.at(key_mode - 1).at(button - 1);
  if (override_caption) return *override_caption;
  return caption_(editor_.code(key_mode, button));
}

std::vector<std::string> ButtonModel::Captions(int key_mode) const {
  std::vector<std::string> captions;
  for (int button = 1; button <= kButtons; ++button) captions.push_back(Caption(key_mode, button));
  return captions;
}

void ButtonModel::Refresh() {
  Run([this] {
    for (auto& mode : caption_overrides_) mode.fill(std::nullopt);
  });
}

bool ButtonModel::SelectButton(ButtonView view, int number) {
  ButtonSelection selection{view, editor_.key_mode(), number};
  if (view == ButtonView::kEngineerPage) {
    selection.key_mode = number / 100;
    selection.button = number % 100;
    if (selection.key_mode < 1 || selection.key_mode > kKeyModeCount) return false;
  }
  if (selection.button < 1 || selection.button > kButtons) return false;
  Run([&] { selection_ = selection; });
  return true;
}

void ButtonModel::Store(std::string_view caption, std::string_view code) {
  const int mode =
      selection_.view == ButtonView::kMainPage ? editor_.key_mode() : selection_.key_mode;
  editor_.SetCode(mode, selection_.button, code, profile_);
  auto& override_caption = caption_overrides_[mode - 1][selection_.button - 1];
  override_caption.reset();
  if (caption != caption_(editor_.code(mode, selection_.button))) {
    override_caption = std::string(caption);
  }
}

std::optional<UserMessage> ButtonModel::AssignGuarded(std::string_view caption,
                                                      std::string_view code) {
  const int mode =
      selection_.view == ButtonView::kMainPage ? editor_.key_mode() : selection_.key_mode;
  if (!KeepsLeftClick(Captions(mode), selection_.button, caption, texts_)) {
    return KeepLeftKeyMessage(texts_);
  }
  Run([&] { Store(caption, code); });
  return std::nullopt;
}

std::optional<UserMessage> ButtonModel::KeyStatusOnClick(int tag) {
  const std::string code = MenuTagToCode(tag, editor_.aim_dpi_index());
  if (code.empty()) return std::nullopt;
  for (const FixedFunction& entry : FixedFunctions()) {
    if (entry.tag == tag) return AssignGuarded(texts_.Text(entry.string_id), code);
  }
  return std::nullopt;
}

void ButtonModel::AssignUnguarded(std::string_view caption, std::string_view code) {
  Run([&] { Store(caption, code); });
}

bool ButtonModel::HasAimButton() const {
  const std::string aim = texts_.Text(kAimStringId);
  if (aim.empty()) return false;
  for (int mode = 1; mode <= kKeyModeCount; ++mode) {
    for (int button = 1; button <= kButtons; ++button) {
      if (Caption(mode, button) == aim) return true;
    }
  }
  return false;
}

void ButtonModel::SetAimIndex(int index) {
  editor_.SetAimDpiIndex(static_cast<std::uint8_t>(index));
  const std::string aim = texts_.Text(kAimStringId);
  for (int mode = 1; mode <= kKeyModeCount; ++mode) {
    for (int button = 1; button <= kButtons; ++button) {
      if (aim.empty() || Caption(mode, button) != aim) continue;
      editor_.SetCode(mode, button,
                      CodeBytesToText(kCodeTypeAim, static_cast<std::uint8_t>(index), 0x00),
                      profile_);
    }
  }
}

std::optional<UserMessage> ButtonModel::TakeAimIndex(int index) {
  if (index < 0 || index > 0xFF) return std::nullopt;
  const bool has_aim = HasAimButton();
  Run([&] { SetAimIndex(has_aim ? index : 0); });
  if (!has_aim) return UserMessage{"", kNoAimKeyText};
  return std::nullopt;
}

std::optional<UserMessage> ButtonModel::cb_AIMKeyValueChange(int entry) {
  if (entry < 0 || entry >= kAimComboEntries) return std::nullopt;
  return TakeAimIndex(entry);
}

std::optional<UserMessage> ButtonModel::slider_AIMKeyRelease(int x) {
  return TakeAimIndex(DpiSliderPosition(x, settings_.dpi_count));
}

int ButtonModel::aim_slider_value() const {
  return std::min(editor_.aim_dpi_index() * 100, (settings_.dpi_count - 1) * 100);
}

void ButtonModel::SetKeyMode(int key_mode) {
  Run([&] { editor_.SetKeyMode(key_mode); });
}

void ButtonModel::SetKeyModeKept(bool kept) {
  Run([&] { editor_.SetKeyModeKept(kept); });
}

void ButtonModel::ComboKeyClick(int option) {
  if (option < 1 || option > kKeyModeSwitchOptions) return;
  Run([&] {
    std::uint8_t bits = editor_.switch_methods();
    const std::uint8_t bit = kKeyModeSwitchBits[option - 1];
    bits ^= bit;
    if ((bits & bit) != 0 && bit == kMiddleBit) bits &= ~kDpiBit;
    if ((bits & bit) != 0 && bit == kDpiBit) bits &= ~kMiddleBit;
    editor_.SetSwitchMethods(bits);
  });
}

void ButtonModel::SetSwitchMethod(int option, bool on) {
  if (option < 1 || option > kKeyModeSwitchOptions) return;
  Run([&] {
    std::uint8_t bits = editor_.switch_methods();
    SetBit(bits, kKeyModeSwitchBits[option - 1], on);
    editor_.SetSwitchMethods(bits);
  });
}

ControlState ButtonModel::Control(std::string_view name) const {
  ControlState state;
  if (const auto button = NumberInName(name, "Key", "", 1, kButtons)) {
    state.text = Caption(editor_.key_mode(), *button);
    return state;
  }
  if (const auto number = NumberInName(name, "btn_Key", "", 101, 209)) {
    const int mode = *number / 100;
    const int button = *number % 100;
    if (button >= 1 && button <= kButtons) state.text = Caption(mode, button);
    return state;
  }
  const int aim = editor_.aim_dpi_index();
  if (name == "cb_AIMKeyValue") {
    for (int index = 0; index < kAimComboEntries; ++index) {
      state.items.push_back(DpiValueText(texts_, index));
    }
    // Index 11 ("8000", DPI_Count 12) has no entry: the combo selects none and shows its text.
    state.value = aim < kAimComboEntries ? aim : -1;
    state.text = DpiValueText(texts_, aim);
    return state;
  }
  if (name == "slider_AIMKey") {
    state.value = aim_slider_value();
    return state;
  }
  if (name == "lbl_AIMKeyValue") {
    state.text = DpiValueText(texts_, aim);
    return state;
  }
  if (name == "cb_KeyMode") {
    state.items = {texts_.Text("Str004"), texts_.Text("Str005")};
    state.value = editor_.key_mode() - 1;
    state.text = state.items[static_cast<std::size_t>(state.value)];
    return state;
  }
  const bool kept = editor_.key_mode_kept();
  if (name == "rb_Save" || name == "rb_NoSave") {
    state.value = kept == (name == "rb_Save") ? 1 : 0;
    return state;
  }
  if (name == "Img_SaveKeyMode" || name == "Img_NoSaveKeyMode") {
    state.value = kept == (name == "Img_SaveKeyMode") ? 1 : 0;
    state.picture = state.value ? "RdS_E" : "RdS_D";
    return state;
  }
  for (int option = 1; option <= kKeyModeSwitchOptions; ++option) {
    const bool on = editor_.switch_method(option);
    const std::string n = std::to_string(option);
    const bool picture = name == "Img_ComboKey" + n;
    const bool caption = name == "IB_ComboKey" + n;
    if (picture || caption) {
      state.value = on ? 1 : 0;
      if (picture) state.picture = OnOffPicture(on);
      if (caption) state.text = texts_.Text(kOptionStringIds[option - 1]);
      // The gun-key option is offered on the gaming page with gun display on.
      if (option == 3) state.shown = editor_.key_mode() == 2 && settings_.gd_enable;
      return state;
    }
    if (name == kEngineerOptionNames[option - 1]) {
      state.value = on ? 1 : 0;
      return state;
    }
  }
  return state;
}

std::vector<std::string> ButtonModel::ControlNames() {
  std::vector<std::string> names;
  for (int button = 1; button <= kButtons; ++button)
    names.push_back("Key" + std::to_string(button));
  for (int mode = 1; mode <= kKeyModeCount; ++mode) {
    for (int button = 1; button <= kButtons; ++button) {
      names.push_back("btn_Key" + std::to_string(mode * 100 + button));
    }
  }
  names.insert(names.end(),
               {"cb_AIMKeyValue", "slider_AIMKey", "lbl_AIMKeyValue", "cb_KeyMode", "rb_Save",
                "rb_NoSave", "Img_SaveKeyMode", "Img_NoSaveKeyMode", "Img_ComboKey1",
                "Img_ComboKey2", "Img_ComboKey3", "IB_ComboKey1", "IB_ComboKey2", "IB_ComboKey3",
                "cb_MidPress", "cb_CPIPress", "cb_GunPress"});
  return names;
}

}  // namespace zelt
