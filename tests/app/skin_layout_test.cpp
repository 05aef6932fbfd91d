/*
 * Drives the skin pass on small key texts and checks where it places, sizes, shows and styles
 * controls. Each test builds a skin section through Pass, which hands RunSkinPass fixed picture
 * sizes so expected widths and heights are plain numbers. Find and StyleOf then look up one
 * control's placement or style in the result. Further tests check the built-in skins, colour
 * reading from a skin section, and the language pass's reverse lookup and caption bindings.
 */
#include "app/skin_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/language_pass.h"
#include "app/ui_resources.h"
#include "support/built_in_language.h"

namespace zelt {
namespace {

// Every picture measures 110 × 30, every mark 26 × 18.
PictureSize FixedSizes(std::string_view name) {
  // Mark pictures are told apart by "MCULED" in their name, so the mark-row test sees 26 × 18
  // while every button picture is 110 × 30.
  if (name.find("MCULED") != std::string_view::npos) return {26, 18};
  return {110, 30};
}

// Walks every placement and keeps the last match, so a control placed more than once reports its
// final placement; nullptr means the pass never placed it.
const SkinPlacement* Find(const SkinLayout& layout, std::string_view control) {
  const SkinPlacement* found = nullptr;
  for (const auto& placement : layout.placements) {
    if (placement.control == control) found = &placement;
  }
  return found;
}

// The style given to `control`; an empty one when it has none.
SkinTextStyle StyleOf(const SkinLayout& layout, std::string_view control) {
  // Takes the first matching style, unlike Find, which keeps the last placement.
  const auto found = std::find_if(layout.styles.begin(), layout.styles.end(),
                                  [control](const auto& s) { return s.control == control; });
  return found == layout.styles.end() ? SkinTextStyle{} : *found;
}

SkinLayout Pass(const std::string& keys, const Settings& settings = {}) {
  // Puts the keys under the [org1] header and reads them as skin 1, the section that number reads;
  // a section for another skin is not read, as the colour test shows.
  return RunSkinPass(SkinFile::FromText("[org1]\n" + keys, 1), settings, FixedSizes);
}

TEST(SkinPass, ButtonPairRuleShowsOrHidesAllFourCopiesAndSizesLabelsToTheirPicture) {
  // Btn_A1 drives the Confirm copies: Enable=0 hides each one, and X and Y still set its place.
  const SkinLayout hidden = Pass("Btn_A1_Enable=0\nBtn_A1_X=40\nBtn_A1_Y=50\n");
  for (int copy = 1; copy <= kPageCopies; ++copy) {
    for (const std::string prefix : {"Btn_Confirm_", "Img_Confirm_"}) {
      const SkinPlacement* placement = Find(hidden, prefix + std::to_string(copy));
      ASSERT_NE(placement, nullptr);
      EXPECT_EQ(placement->shown, false);
      EXPECT_EQ(placement->left, 40);
      EXPECT_EQ(placement->top, 50);
    }
  }
  const SkinLayout shown = Pass("Btn_A2_Enable=1\nBtn_A2_X=1\nBtn_A2_Y=2\n");
  const SkinPlacement* label = Find(shown, "Btn_Apply_3");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->shown, true);
  // With no size keys, the label takes its picture's size, 110 × 30 under FixedSizes.
  EXPECT_EQ(label->width, 110);
  EXPECT_EQ(label->height, 30);
}

TEST(SkinPass, PageButtonLabelsAreInsetFromTheirPicture) {
  const SkinLayout layout =
      Pass("Btn_Space_F=5\nBtn_Space_B=5\nBtn_B4_Enable=1\nBtn_B4_X=100\nBtn_B4_Y=7\n");
  const SkinPlacement* label = Find(layout, "Btn_Adv_2");
  ASSERT_NE(label, nullptr);
  // With both spacings at 5, the label starts 5 past its picture at 100 and loses 5 on each side:
  // 110 − 5 − 5 = 100.
  EXPECT_EQ(label->left, 105);
  EXPECT_EQ(label->width, 100);
  EXPECT_EQ(Find(layout, "Img_Adv_2")->left, 100);
}

TEST(SkinPass, SliderMaximumFollowsTheDpiCount) {
  Settings settings;
  settings.dpi_count = 12;
  // Both pairs fit (count − 1) × 100: 11 × 100 = 1100 and 10 × 100 = 1000.
  EXPECT_EQ(Pass("", settings).dpi_slider_maximum, 1100);
  settings.dpi_count = 11;
  EXPECT_EQ(Pass("", settings).dpi_slider_maximum, 1000);
}

TEST(SkinPass, MarkRowsStandInARowWithTheirLabelsBelow) {
  const SkinLayout layout = Pass("MCULEDNum_X=10\nMCULEDNum_Y=20\nMCULEDNum_D=4\n");
  const SkinPlacement* first = Find(layout, "lbl_MCULEDNum_1");
  const SkinPlacement* third = Find(layout, "Img_MCULEDNum_3");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(first->left, 10);
  // The label sits below the mark row at Y 20 and takes the mark's width of 26.
  EXPECT_EQ(first->top, 44);
  EXPECT_EQ(first->width, 26);
  // Marks step by their width plus D, so the third is two steps of 26 + 4 past X 10, at 70.
  EXPECT_EQ(third->left, 10 + 2 * (26 + 4));
}

TEST(SkinPass, MacroPageRadioRowsAreSpacedByTheirHeightAndListsTakeTheirSize) {
  const SkinLayout layout = Pass(
      "RecDelay_X=4\nRecDelay_Y=8\nRecDelay_H=30\nInsertRecDelay_X=8\nInsertRecDelay_Y=68\n"
      "PCMacroName_X=196\nPCMacroName_Y=120\nPCMacroName_W=284\nPCMacroName_H=236\n"
      "MacroContent_X=504\nMacroContent_W=222\nBtnStart_X=283\nBtnStart_Y=404\n");
  // RecDelay_H of 30 spaces the three delay rows at 8, 38 and 68.
  const struct {
    const char* control;
    int left;
    int top;
  } rows[] = {{"IB_RecDelay", 4, 8},
              {"IB_DelayTime", 4, 38},
              {"IB_NoDelay", 4, 68},
              // Without a spacing the rows lie on one another.
              {"IB_InsertRecDelay", 8, 68},
              {"IB_InsertNoDelay", 8, 68}};
  for (const auto& row : rows) {
    const SkinPlacement* placement = Find(layout, row.control);
    ASSERT_NE(placement, nullptr) << row.control;
    EXPECT_EQ(placement->left, row.left) << row.control;
    EXPECT_EQ(placement->top, row.top) << row.control;
  }
  const SkinPlacement* names = Find(layout, "LB_PCMacroName");
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(names->width, 284);
  EXPECT_EQ(names->height, 236);
  const SkinPlacement* content = Find(layout, "LB_macro");
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->width, 222);
  // MacroContent gives only X and W, so the list's top and height stay unset.
  EXPECT_FALSE(content->height.has_value());
  EXPECT_FALSE(content->top.has_value());
  const SkinPlacement* start = Find(layout, "Btn_Start");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->left, 283);
  // Btn_Start has no size keys and takes its picture's width.
  EXPECT_EQ(start->width, 110);
}

TEST(SkinPass, MacroAndFireCaptionsTakeTheirLabelKeysAndTheListsTheirHeightAndPanelWidth) {
  const SkinLayout layout = Pass(
      "Marco_MS_Lable_X=196\nMarco_MS_Lable_Y=36\nMarco_MS_Lable_Width=30\n"
      "Marco_MS_Lable_Size=9\nMarco_MS_Lable_R=1\nMarco_MS_Lable_G=2\nMarco_MS_Lable_B=3\n"
      "Gun_Marco_Fire_Count_Lable_X=557\nGun_Marco_Fire_Count_Lable_Size=12\n"
      "Gun_Marco_Fire_Count_Lable_R=4\nGun_Marco_Fire_Count_Lable_G=5\n"
      "Gun_Marco_Fire_Count_Lable_B=6\nMacroNameHeight=30\nEdit_PCMarco_Width=150\n"
      "Size_F=11\nColor_F_LBorder_R=7\nColor_F_LBorder_G=8\nColor_F_LBorder_B=9\n");
  const SkinPlacement* ms = Find(layout, "Marco_MS_Lable");
  ASSERT_NE(ms, nullptr);
  EXPECT_EQ(ms->left, 196);
  EXPECT_EQ(ms->top, 36);
  EXPECT_EQ(ms->width, 30);
  auto style_of = [&layout](std::string_view control) { return StyleOf(layout, control); };
  EXPECT_EQ(style_of("Marco_MS_Lable").colour, (SkinColour{1, 2, 3}));
  EXPECT_EQ(Find(layout, "Gun_Marco_Fire_Count_Lable")->left, 557);
  // The X step title has no keys: it takes the count title's look and keeps its place.
  EXPECT_EQ(style_of("lbl_FireXTitle").point_size, 12);
  EXPECT_EQ(style_of("lbl_FireXTitle").colour, (SkinColour{4, 5, 6}));
  EXPECT_EQ(Find(layout, "lbl_FireXTitle"), nullptr);
  // The macro page's text size reaches its lists, buttons and the fire editor's lists.
  EXPECT_EQ(style_of("LB_macro").point_size, 11);
  EXPECT_EQ(style_of("Btn_Start").point_size, 11);
  EXPECT_EQ(style_of("LB_FireMacro").point_size, 11);
  // MacroNameHeight and Edit_PCMarco_Width land in layout fields rather than in a placement.
  // Color_F_LBorder goes into the colour map under its name without the channel suffix.
  EXPECT_EQ(layout.macro_name_height, 30);
  EXPECT_EQ(layout.macro_panel_width, 150);
  EXPECT_EQ(layout.colours.at("Color_F_LBorder"), (SkinColour{7, 8, 9}));
}

TEST(SkinPass, FirePageKeysPlaceGunKeysWithTheirPictureSizeAndStyleTheFields) {
  const SkinLayout layout = Pass(
      "Fire3_X=300\nFire3_Y=152\nFireY2_Offset_X=755\nFireY2_Offset_Y=169\n"
      "Size_J=11\nColor_J_Font_R=1\nColor_J_Font_G=2\nColor_J_Font_B=3\n");
  const SkinPlacement* label = Find(layout, "Btn_Fire3");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->left, 300);
  EXPECT_EQ(label->top, 152);
  // The gun key label is sized by its picture like the page buttons; the offset field below gets
  // no width.
  EXPECT_EQ(label->width, 110);
  EXPECT_EQ(label->height, 30);
  EXPECT_EQ(Find(layout, "Img_Fire3")->left, 300);
  const SkinPlacement* field = Find(layout, "Edt_FireY2Offset");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->left, 755);
  EXPECT_EQ(field->top, 169);
  EXPECT_FALSE(field->width.has_value());
  // Size_J and Color_J_Font style the fire time fields.
  const SkinTextStyle style = StyleOf(layout, "Edt_FireTime3");
  EXPECT_EQ(style.point_size, 11);
  EXPECT_EQ(style.colour, (SkinColour{1, 2, 3}));
}

TEST(SkinPass, AbsentNonNumericOrHugeKeysLeaveControlsWhereTheyAre) {
  const SkinLayout huge = Pass("ComboKey1_X=2147483647\nComboKey_D=5\n");
  // An X at the largest int, next to a D of 5, is dropped, and the control's left stays unset.
  EXPECT_FALSE(Find(huge, "IB_ComboKey1")->left.has_value());
  const SkinLayout layout = Pass("Key1_X=abc\nKey1_Y=\n");
  const SkinPlacement* label = Find(layout, "Key1");
  ASSERT_NE(label, nullptr);
  // A non-numeric X and an empty Y are both ignored; with no Enable key, shown stays unset too.
  EXPECT_FALSE(label->left.has_value());
  EXPECT_FALSE(label->top.has_value());
  EXPECT_FALSE(label->shown.has_value());
}

TEST(SkinPass, BuiltInSkinsPlaceEveryControlTheyName) {
  const auto resources = UiResources::BuiltIn();
  ASSERT_TRUE(resources.ok());
  for (int number = 1; number <= 3; ++number) {
    const SkinLayout layout = RunSkinPass(resources->skin(number), Settings{}, FixedSizes);
    for (const auto& placement : layout.placements) {
      // The DPI level names take only their width from their group; their rows place them.
      const bool placed = placement.left && placement.top;
      EXPECT_TRUE(placed || placement.control.starts_with("lbl_DPI"))
          << number << " " << placement.control;
      // Every control must get at least its place or a width.
      EXPECT_TRUE(placed || placement.width) << number << " " << placement.control;
    }
    for (const auto& style : layout.styles) {
      // Each style the built-in skins give must carry both a point size and a colour.
      EXPECT_TRUE(style.point_size && style.colour) << number << " " << style.control;
    }
  }
  EXPECT_EQ(resources->skin(4).Number(), 0);  // names no skin: holds nothing
}

TEST(SkinFile, ReadsColoursAsRedPlusGreenAndBlueShifted) {
  const SkinFile skin = SkinFile::FromText("[org2]\nC_R=1\nC_G=2\nC_B=3\nD_R=1\n", 2);
  EXPECT_EQ(skin.Colour("C"), (SkinColour{1, 2, 3}));
  // A colour needs all three channels; D has only R.
  EXPECT_FALSE(skin.Colour("D").has_value());
  // Another skin's section is not read.
  EXPECT_FALSE(SkinFile::FromText("[org1]\nC_R=1\n", 2).Value("C_R").has_value());
}

TEST(LanguagePass, KeyLabelsAreRetranslatedThroughTheReverseLookup) {
  const Language& language3 = test_support::BuiltInLanguage(3);
  // "Stop" is found as Str401 (the last match over the three languages) and "Apply" (Str001,
  // below 100) is never found, so it stays.
  EXPECT_EQ(RetranslateKeyLabel("Stop", language3), language3.Text("Str401"));
  EXPECT_EQ(RetranslateKeyLabel("Apply", language3), "Apply");
  EXPECT_EQ(RetranslateKeyLabel("Left Click", language3), language3.Text("Str210"));
}

TEST(LanguagePass, CaptionsCoverEveryPageCopy) {
  int apply_copies = 0;
  for (const auto& binding : LanguageCaptions()) {
    if (binding.control.starts_with("Btn_Apply_")) {
      ++apply_copies;
      EXPECT_EQ(binding.string_id, "Str001");
    }
  }
  // Each page copy has its own Apply caption binding, and every one of them points to Str001.
  EXPECT_EQ(apply_copies, kPageCopies);
}

}  // namespace
}  // namespace zelt
