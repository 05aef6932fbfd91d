/*
 * Checks that the dialog skin builders turn a skin file's keys into per-control placements and
 * text styles. CombinationKeyDialogSkin and InputDialogSkin each read a SkinFile parsed from text
 * and return a SkinLayout, which the tests search by control name. Keys the text lacks leave the
 * matching optional fields empty, and the built-in skins 1 to 3 are expected to fill every field
 * of both dialogs.
 */
#include "app/dialog_skin.h"

#include <gtest/gtest.h>

#include <string>

#include "app/ui_resources.h"

namespace zelt {
namespace {

// Linear scan for the first placement with this control name; returns null when the layout places
// no such control.
const SkinPlacement* FindPlacement(const SkinLayout& layout, std::string_view control) {
  for (const auto& placement : layout.placements) {
    if (placement.control == control) return &placement;
  }
  return nullptr;
}

// The same lookup over the text styles; null is an expected answer for a control drawn as a
// picture only.
const SkinTextStyle* FindStyle(const SkinLayout& layout, std::string_view control) {
  for (const auto& style : layout.styles) {
    if (style.control == control) return &style;
  }
  return nullptr;
}

TEST(DialogSkin, CombinationDialogPlacesItsControlsAndStepsTheTextSizes) {
  const SkinFile skin = SkinFile::FromText(
      "[org1]\nSize_J=10\nColor_K_R=1\nColor_K_G=2\nColor_K_B=3\nColor_K_AK_R=4\n"
      "Color_K_AK_G=5\nColor_K_AK_B=6\nAKT_X=11\nAKT_Y=12\nAKC_X=13\nAKC_Y=14\nAKC_W=250\n"
      "MK_W_X=230\nMK_W_Y=100\nAK_Cfm_X=40\nAK_Cfm_Y=150\nAK_Close_X=290\nAK_Close_Y=8\n",
      1);
  const SkinLayout layout = CombinationKeyDialogSkin(skin);
  struct Expected {
    const char* control;
    int left, top, size;
    RgbColour colour;
  };
  // All four sizes derive from the single Size_J=10: the caption label expects 15, the edit field
  // 13, the window checkbox 10 and the confirm button 11, the base plus 5, 3, 0 and 1. The edit
  // field takes the Color_K_AK triple and the others take Color_K.
  const Expected expected[] = {
      {"lbl_Assembly", 11, 12, 15, {1, 2, 3}},
      {"Edt_Assembly", 13, 14, 13, {4, 5, 6}},
      {"CB_Win", 230, 100, 10, {1, 2, 3}},
      {"IB_Confirm", 40, 150, 11, {1, 2, 3}},
  };
  // ASSERT_NE returns from the whole test function, so one missing control ends the test rather
  // than just this iteration.
  for (const Expected& e : expected) {
    const SkinPlacement* placement = FindPlacement(layout, e.control);
    const SkinTextStyle* style = FindStyle(layout, e.control);
    ASSERT_NE(placement, nullptr) << e.control;
    ASSERT_NE(style, nullptr) << e.control;
    EXPECT_EQ(placement->left, e.left) << e.control;
    EXPECT_EQ(placement->top, e.top) << e.control;
    EXPECT_EQ(style->point_size, e.size) << e.control;
    EXPECT_EQ(style->colour, e.colour) << e.control;
  }
  // The edit field is the only control given a width, 250 from AKC_W.
  EXPECT_EQ(FindPlacement(layout, "Edt_Assembly")->width, 250);
  EXPECT_EQ(FindPlacement(layout, "IB_Close")->left, 290);
  EXPECT_EQ(FindStyle(layout, "IB_Close"), nullptr);  // a picture without text
  // Keys the file lacks leave the control where it is.
  EXPECT_FALSE(FindPlacement(layout, "CB_Ctrl")->left.has_value());
  // The cancel button's top stays unset, just as CB_Ctrl's left does.
  EXPECT_FALSE(FindPlacement(layout, "IB_Cancel")->top.has_value());
}

TEST(DialogSkin, InputDialogsNameTheirOwnCaptionAndField) {
  const SkinFile skin = SkinFile::FromText(
      "[org2]\nSize_L=9\nColor_L_MN_R=7\nColor_L_MN_G=8\nColor_L_MN_B=9\nMNT_X=20\nMNT_Y=21\n"
      "MNC_X=22\nMNC_Y=23\nMNC_W=200\nMN_Clear_X=140\nMN_Clear_Y=110\n",
      2);
  // The caller names the caption and field controls, so one builder serves several input dialogs,
  // while the button names such as IB_Cancel stay the same.
  const SkinLayout layout = InputDialogSkin(skin, "lbl_EditKey", "Edt_EditKey");
  EXPECT_EQ(FindPlacement(layout, "lbl_EditKey")->left, 20);
  // Sizes step from Size_L=9: the caption expects 9+5=14, the field 9+3=12 and the cancel button
  // 9+1=10.
  EXPECT_EQ(FindStyle(layout, "lbl_EditKey")->point_size, 14);
  EXPECT_EQ(FindPlacement(layout, "Edt_EditKey")->width, 200);
  EXPECT_EQ(FindStyle(layout, "Edt_EditKey")->point_size, 12);
  EXPECT_EQ(FindStyle(layout, "Edt_EditKey")->colour, (RgbColour{7, 8, 9}));
  EXPECT_FALSE(FindStyle(layout, "lbl_EditKey")->colour.has_value());  // Color_L absent
  EXPECT_EQ(FindPlacement(layout, "IB_Cancel")->top, 110);
  EXPECT_EQ(FindStyle(layout, "IB_Cancel")->point_size, 10);
}

// Loops over skins 1 to 3 and both builders, so a built-in skin missing any key fails with its
// number and the control's name.
TEST(DialogSkin, EveryBuiltInSkinGivesEveryDialogKey) {
  const auto resources = UiResources::BuiltIn();
  ASSERT_TRUE(resources.ok());
  for (int number = 1; number <= 3; ++number) {
    const SkinFile& skin = resources->skin(number);
    // The braced list holds both layouts for the duration of the loop, so each is checked in turn.
    for (const SkinLayout& layout :
         {CombinationKeyDialogSkin(skin), InputDialogSkin(skin, "lbl_Input", "Edt_Input")}) {
      for (const SkinPlacement& placement : layout.placements) {
        // The && tests whether the optionals are present, not their values, so a position of 0
        // still passes.
        EXPECT_TRUE(placement.left && placement.top) << number << " " << placement.control;
      }
      for (const SkinTextStyle& style : layout.styles) {
        EXPECT_TRUE(style.point_size && style.colour) << number << " " << style.control;
      }
    }
  }
}

}  // namespace
}  // namespace zelt
