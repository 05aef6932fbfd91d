/*
 * Presents the ButtonEditor's codes as the main page and engineer page show and edit them, and
 * turns the pages' clicks into edits. Captions come from the caption function, unless the
 * combination dialog gave a button its own caption, which is kept in caption_overrides_ until that
 * button's code changes. Each edit runs inside Change, and MakeView rebuilds the whole
 * ButtonViewState from the editor, the overrides and the selection. Assignments go to the selected
 * button and write the editor text and the profile copy together through ButtonEditor::SetCode.
 */
#include "keys/button_model.h"

#include <algorithm>

#include "config/dpi_values.h"
#include "config/function_code.h"
#include "keys/function_captions.h"
#include "keys/left_click_guard.h"
#include "util/bits.h"

namespace zelt {
namespace {

// A button counts as an AIM button when its caption equals the text of this id.
constexpr std::string_view kAimStringId = "Str222";
constexpr int kButtons = static_cast<int>(kButtonCount);

// Switch method bits of the three options, and the bit an option turns off when turned on.
constexpr std::uint8_t kMiddleBit = layout::section_a::kKeyModeSwitchByMiddleBit;
constexpr std::uint8_t kDpiBit = layout::section_a::kKeyModeSwitchByDpiBit;
// Caption string ids of switch options 1..3, indexed by option - 1.
constexpr std::string_view kOptionStringIds[] = {"Str700", "Str701", "Str702"};
// Engineer check box names in option order, used by ForEachControl.
constexpr std::string_view kEngineerOptionNames[] = {"cb_MidPress", "cb_CPIPress", "cb_GunPress"};

std::string OnOffPicture(bool on) { return on ? "CbS_E" : "CbS_D"; }

}  // namespace

ButtonModel::ButtonModel(ButtonEditor& editor, ProfileCopy& profile, const StringTable& texts,
                         CaptionOfCode caption, ButtonModelSettings settings)
    : editor_(editor),
      profile_(profile),
      texts_(texts),
      caption_(std::move(caption)),
      settings_(settings) {
  Republish();
}

// at() throws std::out_of_range for a key mode outside 1..2 or a button outside 1..9.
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

// The reload runs inside one change, and every override is dropped: the overrides named codes from
// the image being replaced.
void ButtonModel::Reload(const std::function<void()>& read) {
  Change([&] {
    if (read) read();
    for (auto& mode : caption_overrides_) mode.fill(std::nullopt);
  });
}

// The editor takes the AIM index from the buttons whose caption equals the AIM text.
void ButtonModel::TakeAimFromCaptions() {
  Change([this] { editor_.RefreshAimKey(caption_, texts_.Text("Str222")); });
}

void ButtonModel::PutAimKeyCodes(bool driver_only, bool continuous_fire) {
  Change([&] {
    // The AIM text and the fire-key text are passed as captions, so the editor recognises these
    // buttons by caption and not by code.
    editor_.AIMKeyToDataBuf(profile_, caption_, texts_.Text("Str222"), texts_.Text("Str220"),
                            driver_only, continuous_fire);
  });
}

void ButtonModel::SetCode(int key_mode, int button, std::string_view code) {
  EditCode(key_mode, button, [&] { editor_.SetCode(key_mode, button, code, profile_); });
}

void ButtonModel::EditCode(int key_mode, int button, const std::function<void()>& edit) {
  // Out-of-range numbers still run the edit but skip the override bookkeeping, which would index
  // past the arrays.
  const bool named =
      key_mode >= 1 && key_mode <= kKeyModeCount && button >= 1 && button <= kButtons;
  Change([&] {
    const std::string before = named ? editor_.code(key_mode, button) : std::string();
    edit();
    // Only a real change drops the override; an edit that leaves the code the same keeps the
    // dialog's caption.
    if (named && editor_.code(key_mode, button) != before) {
      caption_overrides_[key_mode - 1][button - 1].reset();
    }
  });
}

bool ButtonModel::SelectButton(ButtonView view, int number) {
  ButtonSelection selection{view, editor_.key_mode(), number};
  if (view == ButtonView::kEngineerPage) {
    // Engineer numbers carry the key mode in the hundreds: 205 gives key mode 2, button 5, while
    // 110 gives button 10 and is refused below.
    selection.key_mode = number / 100;
    selection.button = number % 100;
    if (selection.key_mode < 1 || selection.key_mode > kKeyModeCount) return false;
  }
  if (selection.button < 1 || selection.button > kButtons) return false;
  Change([&] { selection_ = selection; });
  return true;
}

void ButtonModel::Store(std::string_view caption, std::string_view code) {
  // The main page always stores into the key mode shown now, not the one recorded when the button
  // was selected.
  const int mode =
      selection_.view == ButtonView::kMainPage ? editor_.key_mode() : selection_.key_mode;
  editor_.SetCode(mode, selection_.button, code, profile_);
  auto& override_caption = caption_overrides_[mode - 1][selection_.button - 1];
  // The override is kept only when the given caption differs from what the code would show anyway,
  // so a caption that matches its code follows later language or name changes.
  override_caption.reset();
  if (caption != caption_(editor_.code(mode, selection_.button))) {
    override_caption = std::string(caption);
  }
}

std::optional<UserMessage> ButtonModel::AssignGuarded(std::string_view caption,
                                                      std::string_view code) {
  const int mode =
      selection_.view == ButtonView::kMainPage ? editor_.key_mode() : selection_.key_mode;
  // The guard looks at the nine captions of the key mode the store goes to; when it refuses,
  // nothing is changed.
  if (!KeepsLeftClick(Captions(mode), selection_.button, caption, texts_)) {
    return KeepLeftKeyMessage(texts_);
  }
  Change([&] { Store(caption, code); });
  return std::nullopt;
}

std::optional<UserMessage> ButtonModel::KeyStatusOnClick(int tag) {
  // An unknown tag gives an empty code and is ignored. The AIM entry's code gets the current AIM
  // DPI index as its second byte.
  const std::string code = MenuTagToCode(tag, editor_.aim_dpi_index());
  if (code.empty()) return std::nullopt;
  for (const FixedFunction& entry : FixedFunctions()) {
    if (entry.tag == tag) return AssignGuarded(texts_.Text(entry.string_id), code);
  }
  return std::nullopt;
}

void ButtonModel::AssignUnguarded(std::string_view caption, std::string_view code) {
  Change([&] { Store(caption, code); });
}

bool ButtonModel::HasAimButton() const {
  const std::string aim = texts_.Text(kAimStringId);
  // Without an AIM text, buttons with empty captions would otherwise count as AIM buttons.
  if (aim.empty()) return false;
  for (int mode = 1; mode <= kKeyModeCount; ++mode) {
    for (int button = 1; button <= kButtons; ++button) {
      if (Caption(mode, button) == aim) return true;
    }
  }
  return false;
}

// Called inside a change. Each button whose caption is the AIM text gets the code 0A, index, 00;
// the AIM entry matches on its type byte alone, so these buttons keep the AIM caption.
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
  // Taken before the change, so the refusal resets the index to 0 and still tells the user.
  const bool has_aim = HasAimButton();
  Change([&] { SetAimIndex(has_aim ? index : 0); });
  if (!has_aim) return UserMessage{"", kNoAimKeyText};
  return std::nullopt;
}

std::optional<UserMessage> ButtonModel::cb_AIMKeyValueChange(int entry) {
  // Only the combo's own entries are taken; the index 0..255 range is checked in TakeAimIndex.
  if (entry < 0 || entry >= kAimComboEntries) return std::nullopt;
  return TakeAimIndex(entry);
}

std::optional<UserMessage> ButtonModel::slider_AIMKeyRelease(int x) {
  return TakeAimIndex(DpiSliderPosition(x, settings_.dpi_count));
}

int ButtonModel::aim_slider_value() const {
  // The slider uses 100 per position and is capped at the last position: with dpi_count 11, index
  // 11 gives min(1100, 1000) = 1000.
  return std::min(editor_.aim_dpi_index() * 100, (settings_.dpi_count - 1) * 100);
}

void ButtonModel::SetKeyMode(int key_mode) {
  Change([&] { editor_.SetKeyMode(key_mode); });
}

void ButtonModel::SetKeyModeKept(bool kept) {
  Change([&] { editor_.SetKeyModeKept(kept); });
}

// With the DPI option on, clicking option 1 turns the middle option on and the DPI option off.
// Clicking an option that is on only turns it off, and option 3 never clears another bit.
void ButtonModel::ComboKeyClick(int option) {
  if (option < 1 || option > kKeyModeSwitchOptions) return;
  Change([&] {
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
  Change([&] {
    std::uint8_t bits = editor_.switch_methods();
    // One bit is set or cleared; the other options are left as they are.
    SetBit(bits, kKeyModeSwitchBits[option - 1], on);
    editor_.SetSwitchMethods(bits);
  });
}

// Captions, AIM controls, key mode, memory radios and switch options are all derived from the
// editor and settings on each call; nothing here is cached.
ButtonViewState ButtonModel::MakeView() const {
  ButtonViewState view;
  for (int button = 1; button <= kButtons; ++button) {
    view.key[button - 1].text = Caption(editor_.key_mode(), button);
    for (int mode = 1; mode <= kKeyModeCount; ++mode) {
      view.engineer_key[mode - 1][button - 1].text = Caption(mode, button);
    }
  }
  const int aim = editor_.aim_dpi_index();
  for (int index = 0; index < kAimComboEntries; ++index) {
    view.aim_combo.items.push_back(DpiValueText(texts_, index));
  }
  // Index 11 ("8000", DPI_Count 12) has no entry: the combo selects none and shows its text.
  if (aim < kAimComboEntries) view.aim_combo.selected = aim;
  view.aim_combo.text = DpiValueText(texts_, aim);
  view.aim_slider.value = aim_slider_value();
  view.aim_label.text = view.aim_combo.text;
  view.key_mode.items = {texts_.Text("Str004"), texts_.Text("Str005")};
  view.key_mode.selected = editor_.key_mode() - 1;
  // selected is key_mode - 1, which is 0 or 1, because SetKeyMode ignores other values.
  view.key_mode.text = view.key_mode.items[static_cast<std::size_t>(*view.key_mode.selected)];
  const bool kept = editor_.key_mode_kept();
  // The save and no-save radios and their pictures are always opposite, following key_mode_kept.
  view.save.value = kept ? 1 : 0;
  view.no_save.value = kept ? 0 : 1;
  view.save_picture.value = view.save.value;
  view.save_picture.picture = kept ? "RdS_E" : "RdS_D";
  view.no_save_picture.value = view.no_save.value;
  view.no_save_picture.picture = kept ? "RdS_D" : "RdS_E";
  for (int option = 1; option <= kKeyModeSwitchOptions; ++option) {
    const bool on = editor_.switch_method(option);
    ControlState& picture = view.combo_picture[option - 1];
    ControlState& caption = view.combo_caption[option - 1];
    picture.value = caption.value = on ? 1 : 0;
    picture.picture = OnOffPicture(on);
    caption.text = texts_.Text(kOptionStringIds[option - 1]);
    // The gun-key option is offered on the gaming page with gun display on.
    if (option == 3) picture.shown = caption.shown = editor_.key_mode() == 2 && settings_.gd_enable;
    view.engineer_option[option - 1].value = on ? 1 : 0;
  }
  view.selection = selection_;
  return view;
}

void ForEachControl(const ButtonViewState& view, const ControlVisitor& visit) {
  // The control names are built once, on the first call, and shared by every later call.
  static const auto names = [] {
    struct Names {
      std::array<std::string, kButtonCount> key;
      std::array<std::array<std::string, kButtonCount>, 2> engineer_key;
      std::array<std::string, 3> combo_picture, combo_caption;
    } table;
    for (int button = 1; button <= kButtons; ++button) {
      table.key[button - 1] = "Key" + std::to_string(button);
      for (int mode = 1; mode <= 2; ++mode) {
        // The name joins the mode and button numbers as SelectButton decodes them, e.g. mode 2,
        // button 5 gives btn_Key205.
        table.engineer_key[mode - 1][button - 1] = "btn_Key" + std::to_string(mode * 100 + button);
      }
    }
    for (int option = 1; option <= 3; ++option) {
      table.combo_picture[option - 1] = "Img_ComboKey" + std::to_string(option);
      table.combo_caption[option - 1] = "IB_ComboKey" + std::to_string(option);
    }
    return table;
  }();
  for (std::size_t i = 0; i < kButtonCount; ++i) visit(names.key[i], view.key[i]);
  for (std::size_t mode = 0; mode < 2; ++mode) {
    for (std::size_t i = 0; i < kButtonCount; ++i) {
      visit(names.engineer_key[mode][i], view.engineer_key[mode][i]);
    }
  }
  visit("cb_AIMKeyValue", view.aim_combo);
  visit("slider_AIMKey", view.aim_slider);
  visit("lbl_AIMKeyValue", view.aim_label);
  visit("cb_KeyMode", view.key_mode);
  visit("rb_Save", view.save);
  visit("rb_NoSave", view.no_save);
  visit("Img_SaveKeyMode", view.save_picture);
  visit("Img_NoSaveKeyMode", view.no_save_picture);
  for (std::size_t i = 0; i < 3; ++i) {
    visit(names.combo_picture[i], view.combo_picture[i]);
    visit(names.combo_caption[i], view.combo_caption[i]);
    visit(kEngineerOptionNames[i], view.engineer_option[i]);
  }
}

}  // namespace zelt
