/*
 * Tests the view model behind the DPI level page, driven through ModelRig over a configuration
 * image. ImageWithLevels edits built-in image 1 so the page starts with a chosen level count and
 * current level. The tests click captions and marks, release sliders, and type colour values, then
 * check both the shown view state and the DPI editor behind it. They cover hiding levels past the
 * count, growing or shrinking the count by one through captions, slider snapping for 11 and 12 DPI
 * positions, an unchosen value, and swatches that exist only for the flowing LED kind.
 */
#include "perf/dpi_levels_model.h"

#include <gtest/gtest.h>

#include "config/dpi_values.h"
#include "support/model_rig.h"

namespace zelt {
namespace {

using test_support::ModelRig;

// current_level is 1-based here; the byte put at 0x30 is one less, so ImageWithLevels(7, 2) stores
// 1.
DataBuf ImageWithLevels(int count, int current_level) {
  DataBuf image = BuiltinImage(1);
  image[layout::section_a::kLevelCount] = static_cast<std::uint8_t>(count);
  PutWithComplement(image, 0x30, static_cast<std::uint8_t>(current_level - 1));
  return image;
}

TEST(DpiLevelsModel, CountTwoHidesLevelsThreeToSevenAndItsCaptionsGrowItByOne) {
  ModelRig rig(ImageWithLevels(2, 1));
  DpiLevelsModel& dpi = rig.models().dpi;
  for (int level = 3; level <= 7; ++level) {
    // levels is indexed 0-based, so levels[level - 1] is the row of 1-based level.
    const DpiLevelViewState& row = dpi.view().levels[level - 1];
    EXPECT_FALSE(row.combo.shown) << level;
    EXPECT_FALSE(row.colour[0].shown) << level;
    EXPECT_FALSE(row.slider.enabled) << level;
    EXPECT_FALSE(row.mark.enabled) << level;
    EXPECT_EQ(row.caption.picture, "Color_D_notSelected") << level;
  }
  EXPECT_EQ(dpi.view().levels[1].caption.picture, "Color_D_Selected");
  // From here rig.changes is compared, so refused clicks must leave it at 0.
  rig.Count(dpi);

  dpi.lbl_DPIClick(2);  // levels 1 and 2 stay
  dpi.lbl_DPIClick(5);  // not the next level
  EXPECT_EQ(rig.changes, 0);
  EXPECT_EQ(rig.state.editors.dpi.count(), 2);

  // Clicking caption 3, the level just past count 2, grows the count to 3 and makes level 3
  // current. The count step list starts at "2", so "3" is entry 1, and the current list becomes
  // "1" to "3" with entry 2 selected.
  dpi.lbl_DPIClick(3);
  EXPECT_EQ(rig.changes, 1);
  EXPECT_EQ(dpi.view().count_step.selected, 1);  // "3"
  EXPECT_EQ(dpi.view().count.text, "3");
  EXPECT_EQ(dpi.view().current.items, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(dpi.view().current.selected, 2);
  EXPECT_EQ(dpi.view().levels[2].mark.picture, "CbS_E");
  EXPECT_EQ(dpi.view().levels[0].mark.picture, "CbS_D");
  EXPECT_TRUE(dpi.view().levels[2].combo.shown);
}

TEST(DpiLevelsModel, CountSevenCaptionClickDropsTheLastLevelAndMakesSixCurrent) {
  ModelRig rig(ImageWithLevels(7, 2));
  DpiLevelsModel& dpi = rig.models().dpi;
  dpi.lbl_DPIClick(6);  // not the last level: nothing
  EXPECT_EQ(rig.state.editors.dpi.count(), 7);
  // Only the last caption shrinks the count: 7 becomes 6, and the new highest level, 0-based 5
  // shown as "6", becomes current.
  dpi.lbl_DPIClick(7);
  EXPECT_EQ(rig.state.editors.dpi.count(), 6);
  EXPECT_EQ(rig.state.editors.dpi.current_level(), 5);
  EXPECT_EQ(dpi.view().current.text, "6");
  EXPECT_FALSE(dpi.view().levels[6].combo.shown);
}

TEST(DpiLevelsModel, MarkOfADisabledLevelChangesNothing) {
  ModelRig rig(ImageWithLevels(4, 2));
  DpiLevelsModel& dpi = rig.models().dpi;
  rig.Count(dpi);
  // Mark 6 is past count 4, so it is refused. Mark 4 then makes 0-based level 3 current and moves
  // the enabled picture to its row.
  dpi.Img_DPIClick(6);
  EXPECT_EQ(rig.changes, 0);
  EXPECT_EQ(dpi.view().current.selected, 1);
  dpi.Img_DPIClick(4);
  EXPECT_EQ(rig.changes, 1);
  EXPECT_EQ(dpi.view().current.selected, 3);
  EXPECT_EQ(dpi.view().levels[3].mark.picture, "CbS_E");
  EXPECT_EQ(dpi.view().levels[1].mark.picture, "CbS_D");
}

TEST(DpiLevelsModel, SlidersSnapForBothDpiCounts) {
  struct Case {
    int dpi_count;
    int x;
    int index;
  };
  // With 11 positions, x up to 15 snaps to 0, 16 to 1, and 196 or more to 10. With 12 positions
  // the steps sit closer: 15 gives 1, 177 gives 10, 195 gives 11. The slider value is the index
  // times 100, so index 9 shows 900.
  const Case cases[] = {
      {11, -100, 0}, {11, -5, 0},   {11, -4, 0},   {11, 15, 0},   {11, 16, 1}, {11, 195, 9},
      {11, 196, 10}, {11, 500, 10}, {12, -4, 0},   {12, 14, 0},   {12, 15, 1}, {12, 176, 9},
      {12, 177, 10}, {12, 194, 10}, {12, 195, 11}, {12, 500, 11},
  };
  for (const Case& c : cases) {
    Settings settings;
    settings.dpi_count = c.dpi_count;
    ModelRig rig(BuiltinImage(1), settings);
    DpiLevelsModel& dpi = rig.models().dpi;
    dpi.slider_DPIRelease(1, c.x);
    EXPECT_EQ(rig.state.editors.dpi.value_index(0), c.index) << c.dpi_count << " at " << c.x;
    EXPECT_EQ(dpi.view().levels[0].slider.value, c.index * 100);
    EXPECT_EQ(dpi.view().levels[0].combo.selected, c.index);
    EXPECT_EQ(dpi.view().levels[0].value_label.text, DpiValueText(rig.language, c.index));
  }
}

// Where a position stands is where a release snaps to it, the last one too (a value chosen by
// name goes through the slider this way).
TEST(DpiLevelsModel, EveryPositionStandsWhereAReleaseSnapsToIt) {
  for (const int dpi_count : {11, 12}) {
    for (int position = 0; position < dpi_count; ++position) {
      // DpiSliderX gives a position's x, and snapping that x must return the same position for
      // every position of both counts.
      EXPECT_EQ(DpiSliderPosition(DpiSliderX(position, dpi_count), dpi_count), position)
          << "DPI_Count " << dpi_count;
    }
  }
}

TEST(DpiLevelsModel, IndexElevenWithElevenPositionsShowsItsTextWithTheSliderAtTheEnd) {
  DataBuf image = BuiltinImage(1);
  // Index 11 is past the last of 11 positions (0 to 10), yet its text "8000" is still shown, and
  // the slider sits at position 10 × 100 = 1000.
  image[layout::section_a::kDpiValues] = 11;
  image[layout::section_a::kDpiValues + 1] = kNoDpiValue;
  ModelRig rig(image);
  DpiLevelsModel& dpi = rig.models().dpi;
  EXPECT_EQ(dpi.view().levels[0].value_label.text, "8000");
  EXPECT_EQ(dpi.view().levels[0].combo.text, "8000");
  EXPECT_EQ(dpi.view().levels[0].slider.value, 1000);
  // No value: the first text, no entry, and the slider stays where it was.
  dpi.slider_DPIRelease(2, 100);
  const int slider = dpi.view().levels[1].slider.value;
  // Show reloads the unchanged image, where level 2 has no value, so the slider value captured
  // after the release must survive.
  rig.Show(image);
  EXPECT_EQ(dpi.view().levels[1].value_label.text, "500");
  EXPECT_EQ(dpi.view().levels[1].combo.selected, std::nullopt);
  EXPECT_EQ(dpi.view().levels[1].slider.value, slider);
}

TEST(DpiLevelsModel, ColourEditsClampAndPaintTheSwatch) {
  ModelRig rig;
  DpiLevelsModel& dpi = rig.models().dpi;
  // Colour edits go to 1-based level 2, which is row and editor colour 1.
  dpi.edt_CPIColourChange(2, ColourChannel::kRed, "300");
  dpi.edt_CPIColourChange(2, ColourChannel::kGreen, "");
  dpi.edt_CPIColourChange(2, ColourChannel::kBlue, "16");
  // "300" clamps to 255 and the text is rewritten; the empty green edit becomes "0".
  EXPECT_EQ(dpi.view().levels[1].colour[0].text, "255");
  EXPECT_EQ(dpi.view().levels[1].colour[1].text, "0");
  EXPECT_EQ(rig.state.editors.dpi.colour(1), (RgbColour{255, 0, 16}));
  EXPECT_EQ(dpi.view().levels[1].swatch.colour, (RgbColour{255, 0, 16}));
}

TEST(DpiLevelsModel, SwatchesBelongToTheFlowingLedOnly) {
  ModelRig rig;
  DpiLevelsModel& dpi = rig.models().dpi;
  ASSERT_EQ(rig.state.editors.lighting.kind(), LightingFamily::kFlowing);
  EXPECT_TRUE(dpi.view().levels[0].swatch.shown);
  dpi.lbl_DPIColChosen(1, {1, 2, 3});
  EXPECT_EQ(dpi.view().levels[0].colour[2].text, "3");

  // The logo double click unlocks the engineer controls before ChooseKind switches the LED kind.
  rig.models().engineer.Img_Logo4DblClick();
  rig.models().lighting.ChooseKind(LightingFamily::kTwoColour);
  EXPECT_FALSE(dpi.SwatchOpensColourPicker());
  EXPECT_FALSE(dpi.view().levels[0].swatch.shown);
  dpi.lbl_DPIColChosen(1, {9, 9, 9});
  // With the two-colour kind the swatch is hidden and a chosen colour is ignored, so level 1 keeps
  // {1, 2, 3}.
  EXPECT_EQ(rig.state.editors.dpi.colour(0), (RgbColour{1, 2, 3}));
}

}  // namespace
}  // namespace zelt
