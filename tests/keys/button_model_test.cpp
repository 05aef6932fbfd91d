/*
 * Checks the button page model that ModelRig builds over built-in image 1, or over a given image
 * and settings. A test selects a button by page and number, then assigns menu entries by tag
 * through KeyStatusOnClick, sets the AIM index through the combo or the slider, and toggles switch
 * options and key mode memory. Changes go to the editor in rig.state and the profile copy, and
 * come back as texts, values and pictures in view(). A refused step returns a message with its
 * string id and leaves the code and the view as they were.
 */
#include "keys/button_model.h"

#include <gtest/gtest.h>

#include "support/model_rig.h"

namespace zelt {
namespace {

using test_support::ModelRig;

// Menu tags of Left Click, Right Click and AIM, as MenuTagToCode maps them.
constexpr int kLeftTag = 900;
constexpr int kRightTag = 901;
constexpr int kAimTag = 1002;

TEST(ButtonModel, LastLeftClickStaysUntilAnotherButtonTakesIt) {
  ModelRig rig;  // image 1: button 1 is the only left click of both key modes
  ButtonModel& buttons = rig.models().buttons;
  // rig.changes, reset to 0 just below, must stay 0 over the refused click, so a refusal sends no
  // change notice.
  rig.Count(buttons);
  ASSERT_TRUE(buttons.SelectButton(ButtonView::kMainPage, 1));
  rig.changes = 0;
  // Turning the only left click into a right click is refused with Str108's text; the code and the
  // caption keep Left Click.
  const auto refused = buttons.KeyStatusOnClick(kRightTag);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->string_id, "Str108");
  EXPECT_EQ(refused->text, "Please keep a Left Key");
  EXPECT_EQ(buttons.view().key[0].text, "Left Click");
  EXPECT_EQ(rig.state.editors.buttons.code(1, 1), "010100");
  EXPECT_EQ(rig.changes, 0);

  // Once button 4 is a left click, button 1 may become a right click; its middle byte goes from
  // 0x01 to 0x02, and both the main and the engineer page captions follow.
  buttons.SelectButton(ButtonView::kMainPage, 4);
  EXPECT_FALSE(buttons.KeyStatusOnClick(kLeftTag));
  buttons.SelectButton(ButtonView::kMainPage, 1);
  EXPECT_FALSE(buttons.KeyStatusOnClick(kRightTag));
  EXPECT_EQ(rig.state.editors.buttons.code(1, 1), "010200");
  const std::size_t at = layout::profile::CodeOffset(1, 1);
  EXPECT_EQ(rig.state.copies.profile[at + 1], 0x02);
  EXPECT_EQ(buttons.view().key[0].text, "Right Click");
  EXPECT_EQ(buttons.view().engineer_key[0][0].text, "Right Click");
}

TEST(ButtonModel, GuardLooksAtTheKeyModeOfTheView) {
  ModelRig rig;
  ButtonModel& buttons = rig.models().buttons;
  buttons.SelectButton(ButtonView::kMainPage, 4);
  // Engineer page numbers are key mode times 100 plus button, as tags 106 and 207 confirm below:
  // 201 is key mode 2's button 1 and 101 key mode 1's.
  ASSERT_FALSE(buttons.KeyStatusOnClick(kLeftTag));  // office now has two left clicks
  // The engineer page's gaming button 1 is still the gaming mode's only left click.
  buttons.SelectButton(ButtonView::kEngineerPage, 201);
  // Refused, since key mode 2 has no other left click.
  EXPECT_TRUE(buttons.KeyStatusOnClick(kRightTag));
  buttons.SelectButton(ButtonView::kEngineerPage, 101);
  // Accepted, since key mode 1 also has button 4.
  EXPECT_FALSE(buttons.KeyStatusOnClick(kRightTag));
  // The main page edits the key mode of the page shown.
  buttons.SetKeyMode(2);
  buttons.SelectButton(ButtonView::kMainPage, 1);
  // Refused, since main page button 1 now edits key mode 2's button 1.
  EXPECT_TRUE(buttons.KeyStatusOnClick(kRightTag));
}

TEST(ButtonModel, ConfirmedCombinationMayReplaceTheLastLeftClick) {
  ModelRig rig;
  ButtonModel& buttons = rig.models().buttons;
  buttons.SelectButton(ButtonView::kMainPage, 1);
  // AssignUnguarded skips the last-left-click check and writes the keyboard code 020104, captioned
  // Ctrl+A.
  buttons.AssignUnguarded("Ctrl+A", "020104");
  EXPECT_EQ(rig.state.editors.buttons.code(1, 1), "020104");
  EXPECT_EQ(buttons.view().key[0].text, "Ctrl+A");
}

TEST(ButtonModel, AimValueNeedsAnAimButton) {
  ModelRig rig;
  ButtonModel& buttons = rig.models().buttons;
  // With no AIM button both the combo and the slider refuse: the combo stays at entry 0, the
  // slider returns to 0 and the label shows index 0's text 500.
  const auto refused = buttons.cb_AIMKeyValueChange(5);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->text, "Please select a AIM Key in Profile!");
  EXPECT_EQ(buttons.view().aim_combo.selected, 0);
  EXPECT_TRUE(buttons.slider_AIMKeyRelease(150));
  EXPECT_EQ(buttons.view().aim_slider.value, 0);
  EXPECT_EQ(buttons.view().aim_label.text, "500");
}

TEST(ButtonModel, AimValueReachesTheAimButtonsOfBothKeyModes) {
  ModelRig rig;
  ButtonModel& buttons = rig.models().buttons;
  // Tags 106 and 207 make key mode 1's button 6 and key mode 2's button 7 AIM buttons.
  buttons.SelectButton(ButtonView::kEngineerPage, 106);
  ASSERT_FALSE(buttons.KeyStatusOnClick(kAimTag));
  buttons.SelectButton(ButtonView::kEngineerPage, 207);
  ASSERT_FALSE(buttons.KeyStatusOnClick(kAimTag));
  // Combo entry 4 goes into both AIM codes as 0A0400; the slider shows index times 100, so 400.
  EXPECT_FALSE(buttons.cb_AIMKeyValueChange(4));
  EXPECT_EQ(rig.state.editors.buttons.code(1, 6), "0A0400");
  EXPECT_EQ(rig.state.editors.buttons.code(2, 7), "0A0400");
  EXPECT_EQ(buttons.view().aim_slider.value, 400);
  EXPECT_EQ(buttons.view().aim_label.text, "1600");
  EXPECT_FALSE(buttons.slider_AIMKeyRelease(40));  // position 2
  // A release at position 40 sets index 2 in the code and in the combo.
  EXPECT_EQ(rig.state.editors.buttons.code(2, 7), "0A0200");
  EXPECT_EQ(buttons.view().aim_combo.selected, 2);
}

TEST(ButtonModel, AimIndexElevenHasNoComboEntryButKeepsItsText) {
  Settings settings;
  // Twelve DPI levels give indexes 0 to 11, yet the combo lists only the 11 entries 0 to 10.
  settings.dpi_count = 12;
  ModelRig rig(BuiltinImage(1), settings);
  ButtonModel& buttons = rig.models().buttons;
  buttons.SelectButton(ButtonView::kMainPage, 6);
  ASSERT_FALSE(buttons.KeyStatusOnClick(kAimTag));
  EXPECT_FALSE(buttons.slider_AIMKeyRelease(500));
  EXPECT_EQ(rig.state.editors.buttons.aim_dpi_index(), 11);
  // Index 11 has no entry to select, so the combo shows 8000 as its text while the slider reads 11
  // × 100 = 1100.
  EXPECT_EQ(buttons.view().aim_combo.selected, std::nullopt);
  EXPECT_EQ(buttons.view().aim_combo.text, "8000");
  EXPECT_EQ(buttons.view().aim_combo.items.size(), 11u);
  EXPECT_EQ(buttons.view().aim_slider.value, 1100);
}

TEST(ButtonModel, RefreshTakesTheLastAimButtonOfTheGamingMode) {
  DataBuf image = BuiltinImage(1);
  // Writes an AIM code into the full image at 0x40 plus the profile offset, before the rig reads
  // it.
  const auto put = [&image](int mode, int button, std::uint8_t index) {
    const std::size_t at = 0x40 + layout::profile::CodeOffset(mode, button);
    image[at] = 0x0A;
    image[at + 1] = index;
    image[at + 2] = 0;
  };
  put(1, 9, 3);
  put(2, 2, 5);
  put(2, 8, 7);
  // Key mode 2 has AIM buttons 2 and 8 with indexes 5 and 7, and key mode 1 has button 9 with 3;
  // combo and slider take 7, from key mode 2's last AIM button.
  ModelRig rig(image);
  EXPECT_EQ(rig.models().buttons.view().aim_combo.selected, 7);
  EXPECT_EQ(rig.models().buttons.view().aim_slider.value, 700);
}

TEST(ButtonModel, MainPageSwitchOptionsExcludeEachOtherButNotOnTheEngineerPage) {
  Settings settings;
  settings.gd_enable = true;
  ModelRig rig(BuiltinImage(1), settings);
  ButtonModel& buttons = rig.models().buttons;
  // Switch options 1 to 3 are bits 0 to 2 of switch_methods; options 1 and 2 start off here.
  buttons.SetSwitchMethod(1, false);
  buttons.SetSwitchMethod(2, false);
  buttons.ComboKeyClick(1);
  EXPECT_EQ(buttons.view().combo_picture[0].picture, "CbS_E");
  // On the main page option 2 turns option 1 off, option 3 joins it (0x02 | 0x04 = 0x06), and
  // clicking option 2 again clears it, leaving 0x04.
  buttons.ComboKeyClick(2);
  EXPECT_EQ(buttons.view().combo_picture[0].picture, "CbS_D");
  EXPECT_EQ(buttons.view().combo_picture[1].picture, "CbS_E");
  buttons.ComboKeyClick(3);
  EXPECT_EQ(rig.state.editors.buttons.switch_methods(), 0x06);
  buttons.ComboKeyClick(2);
  EXPECT_EQ(rig.state.editors.buttons.switch_methods(), 0x04);

  // SetSwitchMethod sets options 1 and 2 together with no exclusion, giving 0x07.
  buttons.SetSwitchMethod(1, true);
  buttons.SetSwitchMethod(2, true);
  EXPECT_EQ(rig.state.editors.buttons.switch_methods(), 0x07);
  EXPECT_EQ(buttons.view().engineer_option[0].value, 1);

  // Option 3's picture shows only in key mode 2 with gd_enable set; the rig built without that
  // setting hides it.
  buttons.SetKeyMode(1);
  EXPECT_FALSE(buttons.view().combo_picture[2].shown);
  buttons.SetKeyMode(2);
  EXPECT_TRUE(buttons.view().combo_picture[2].shown);
  ModelRig no_gun_display;
  no_gun_display.models().buttons.SetKeyMode(2);
  EXPECT_FALSE(no_gun_display.models().buttons.view().combo_picture[2].shown);
}

TEST(ButtonModel, KeyModeMemoryRadiosFollowTheEditor) {
  ModelRig rig;
  ButtonModel& buttons = rig.models().buttons;
  // Turning key mode memory off selects the no_save radio and shows the save radio's off picture.
  buttons.SetKeyModeKept(false);
  EXPECT_EQ(buttons.view().no_save.value, 1);
  EXPECT_EQ(buttons.view().save_picture.picture, "RdS_D");
  EXPECT_FALSE(rig.state.editors.buttons.key_mode_kept());
}

}  // namespace
}  // namespace zelt
