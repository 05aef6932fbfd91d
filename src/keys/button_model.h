#pragma once
// The button assignment as the main page and the engineer page show and edit it: the captions of
// the nine buttons of the shown key mode and of all eighteen engineer buttons, the selected
// button, assigning a fixed code with the left-click guard, a confirmed combination, the AIM
// value (engineer combo and main-page slider), the key mode, the key-mode memory and the key-mode
// switch options. The codes live in the ButtonEditor and the profile copy the flows read and
// write.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_image.h"
#include "keys/button_editor.h"
#include "keys/combination_key_dialog.h"
#include "util/control_state.h"
#include "util/observable.h"
#include "util/string_table.h"
#include "util/user_message.h"

namespace zelt {

enum class ButtonView { kMainPage, kEngineerPage };

struct ButtonSelection {
  ButtonView view = ButtonView::kMainPage;
  int key_mode = 1;  // the main page's shown key mode, or the engineer button's (1xx / 2xx)
  int button = 1;    // 1..9
  bool operator==(const ButtonSelection&) const = default;
};

struct ButtonModelSettings {
  int dpi_count = 11;      // DPI_Count: positions of the AIM slider
  bool gd_enable = false;  // GD_Enable: the gun-key switch option on the gaming page
};

// What the button controls show: the captions of the shown key mode's buttons (Key1..Key9) and of
// all engineer buttons (btn_Key101..btn_Key209), the AIM controls, the key mode and its memory,
// and the key-mode switch options; and the selected button, which the function menu reads.
struct ButtonViewState {
  std::array<ControlState, kButtonCount> key;                          // Key1..Key9
  std::array<std::array<ControlState, kButtonCount>, 2> engineer_key;  // btn_Key101..209
  ControlState aim_combo;                                              // cb_AIMKeyValue
  ControlState aim_slider;                                             // slider_AIMKey
  ControlState aim_label;                                              // lbl_AIMKeyValue
  ControlState key_mode;                                               // cb_KeyMode
  ControlState save;                                                   // rb_Save
  ControlState no_save;                                                // rb_NoSave
  ControlState save_picture;                                           // Img_SaveKeyMode
  ControlState no_save_picture;                                        // Img_NoSaveKeyMode
  std::array<ControlState, 3> combo_picture;                           // Img_ComboKey1..3
  std::array<ControlState, 3> combo_caption;                           // IB_ComboKey1..3
  std::array<ControlState, 3> engineer_option;  // cb_MidPress, cb_CPIPress, cb_GunPress
  ButtonSelection selection;
  bool operator==(const ButtonViewState&) const = default;
};
void ForEachControl(const ButtonViewState& view, const ControlVisitor& visit);

class ButtonModel : public Observable<ButtonViewState> {
 public:
  static constexpr int kAimComboEntries = 11;  // cb_AIMKeyValue: "500" .. "6400"
  static constexpr const char* kNoAimKeyText = "Please select a AIM Key in Profile!";

  ButtonModel(ButtonEditor& editor, ProfileCopy& profile, const StringTable& texts,
              CaptionOfCode caption, ButtonModelSettings settings);

  // The captions read a language, macro names and gun names that change outside the model.
  using Observable<ButtonViewState>::Republish;
  // The editor is filled from the image (and its AIM index from the AIM buttons) by `read`, run
  // inside the model's change: captions and the AIM controls show it again.
  void Reload(const std::function<void()>& read = {});
  // The AIM index from the buttons whose caption is the AIM text (after the captions' inputs
  // changed: a read, the slot names a verified write makes known).
  void TakeAimFromCaptions();
  // Before the profile goes out: the AIM buttons get the AIM index; in driver-only mode the fire
  // key buttons get the type of the fire mode (`continuous_fire`).
  void PutAimKeyCodes(bool driver_only, bool continuous_fire);
  // A code set by a flow (the fire page's gun key) for button 1..9 of key mode 1..2.
  void SetCode(int key_mode, int button, std::string_view code);
  // An edit of that button's code made elsewhere (a library macro assigned), run inside the
  // model's change. Either way a caption the combination dialog gave the button goes when its
  // code changed: the caption named the old code.
  void EditCode(int key_mode, int button, const std::function<void()>& edit);

  // The caption a button shows (key modes 1..2, buttons 1..9).
  std::string Caption(int key_mode, int button) const;
  const ButtonSelection& selection() const { return selection_; }
  // Clicking Key1..Key9 (number 1..9) or btn_Key101..btn_Key209 (number 101..209). Numbers that
  // name no button are ignored (false).
  bool SelectButton(ButtonView view, int number);

  // `KeyStatusOnClick`: the fixed-code menu entry with this Tag for the selected button. Refused
  // with Str108 when no left click would remain among the nine captions of its view and key
  // mode; the code then stays.
  std::optional<UserMessage> KeyStatusOnClick(int tag);
  // The same guard for any caption and code (the macro list uses it too).
  std::optional<UserMessage> AssignGuarded(std::string_view caption, std::string_view code);
  // A confirmed combination (or any other assignment the guard does not cover, such as the
  // engineer page's fire-macro list): the caption and code as given.
  void AssignUnguarded(std::string_view caption, std::string_view code);
  // The combination dialog's confirmed result for the selected button.
  void ApplyCombination(const CombinationKeyResult& result) {
    AssignUnguarded(result.caption, result.code);
  }

  // cb_AIMKeyValue: entry 0..10. Without an AIM button the combo returns to entry 0 and the
  // message is given.
  std::optional<UserMessage> cb_AIMKeyValueChange(int entry);
  // The main page's AIM slider released at x.
  std::optional<UserMessage> slider_AIMKeyRelease(int x);
  // AIM value index 0..255 as the combo and the slider take theirs, for a value they may not
  // offer (8000 beside 11 slider positions, an index past the DPI table that a mouse holds):
  // every AIM button takes it; without an AIM button it is refused and the value returns to 0.
  std::optional<UserMessage> TakeAimIndex(int index);
  bool HasAimButton() const;

  // The page switch (office 1, gaming 2) and cb_KeyMode.
  void SetKeyMode(int key_mode);
  void SetKeyModeKept(bool kept);  // rb_Save / Img_SaveKeyMode (true), rb_NoSave (false)
  // Main-page options 1..3 (middle button, DPI button, gun key): a click toggles; turning the
  // middle or DPI option on turns the other of the two off.
  void ComboKeyClick(int option);
  // Engineer check boxes cb_MidPress, cb_CPIPress, cb_GunPress (options 1..3): no exclusion.
  void SetSwitchMethod(int option, bool on);

  int aim_slider_value() const;

 private:
  ButtonViewState MakeView() const override;
  void Store(std::string_view caption, std::string_view code);
  void SetAimIndex(int index);
  std::vector<std::string> Captions(int key_mode) const;

  ButtonEditor& editor_;
  ProfileCopy& profile_;
  const StringTable& texts_;
  CaptionOfCode caption_;
  ButtonModelSettings settings_;
  ButtonSelection selection_;
  // A caption given by the combination dialog, shown until the button's code changes again.
  std::array<std::array<std::optional<std::string>, kButtonCount>, kKeyModeCount>
      caption_overrides_{};
};

}  // namespace zelt
