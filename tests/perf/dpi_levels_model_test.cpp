#include "perf/dpi_levels_model.h"

#include <gtest/gtest.h>

#include "config/dpi_values.h"
#include "support/model_rig.h"

namespace zelt {
namespace {

using test_support::ModelRig;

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
    const std::string n = std::to_string(level);
    EXPECT_FALSE(dpi.Control("cb_CPI" + n).shown) << level;
    EXPECT_FALSE(dpi.Control("edt_CPI" + n + "R").shown) << level;
    EXPECT_FALSE(dpi.Control("slider_DPI" + n).enabled) << level;
    EXPECT_FALSE(dpi.Control("Img_DPI" + n).enabled) << level;
    EXPECT_EQ(dpi.Control("lbl_DPI" + n).picture, "Color_D_notSelected") << level;
  }
  EXPECT_EQ(dpi.Control("lbl_DPI2").picture, "Color_D_Selected");
  rig.Count(dpi);

  dpi.lbl_DPIClick(2);  // levels 1 and 2 stay
  dpi.lbl_DPIClick(5);  // not the next level
  EXPECT_EQ(rig.changes, 0);
  EXPECT_EQ(rig.state.editors.dpi.count(), 2);

  dpi.lbl_DPIClick(3);
  EXPECT_EQ(rig.changes, 1);
  EXPECT_EQ(dpi.Control("cb_CPIStep").value, 1);  // "3"
  EXPECT_EQ(dpi.Control("cbb_DPICount").text, "3");
  EXPECT_EQ(dpi.Control("cb_CurrentCPI").items, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(dpi.Control("cb_CurrentCPI").value, 2);
  EXPECT_EQ(dpi.Control("Img_DPI3").picture, "CbS_E");
  EXPECT_EQ(dpi.Control("Img_DPI1").picture, "CbS_D");
  EXPECT_TRUE(dpi.Control("cb_CPI3").shown);
}

TEST(DpiLevelsModel, CountSevenCaptionClickDropsTheLastLevelAndMakesSixCurrent) {
  ModelRig rig(ImageWithLevels(7, 2));
  DpiLevelsModel& dpi = rig.models().dpi;
  dpi.lbl_DPIClick(6);  // not the last level: nothing
  EXPECT_EQ(rig.state.editors.dpi.count(), 7);
  dpi.lbl_DPIClick(7);
  EXPECT_EQ(rig.state.editors.dpi.count(), 6);
  EXPECT_EQ(rig.state.editors.dpi.current_level(), 5);
  EXPECT_EQ(dpi.Control("cb_CurrentCPI").text, "6");
  EXPECT_FALSE(dpi.Control("cb_CPI7").shown);
}

TEST(DpiLevelsModel, MarkOfADisabledLevelChangesNothing) {
  ModelRig rig(ImageWithLevels(4, 2));
  DpiLevelsModel& dpi = rig.models().dpi;
  rig.Count(dpi);
  dpi.Img_DPIClick(6);
  EXPECT_EQ(rig.changes, 0);
  EXPECT_EQ(dpi.Control("cb_CurrentCPI").value, 1);
  dpi.Img_DPIClick(4);
  EXPECT_EQ(rig.changes, 1);
  EXPECT_EQ(dpi.Control("cb_CurrentCPI").value, 3);
  EXPECT_EQ(dpi.Control("Img_DPI4").picture, "CbS_E");
  EXPECT_EQ(dpi.Control("Img_DPI2").picture, "CbS_D");
}

TEST(DpiLevelsModel, SlidersSnapForBothDpiCounts) {
  struct Case {
    int dpi_count;
    int x;
    int index;
  };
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
    EXPECT_EQ(dpi.Control("slider_DPI1").value, c.index * 100);
    EXPECT_EQ(dpi.Control("cb_CPI1").value, c.index);
    EXPECT_EQ(dpi.Control("lbl_DPI1Value").text, DpiValueText(rig.language, c.index));
  }
}

// Where a position stands is where a release snaps to it, the last one too (a value chosen by
// name goes through the slider this way).
TEST(DpiLevelsModel, EveryPositionStandsWhereAReleaseSnapsToIt) {
  for (const int dpi_count : {11, 12}) {
    for (int position = 0; position < dpi_count; ++position) {
      EXPECT_EQ(DpiSliderPosition(DpiSliderX(position, dpi_count), dpi_count), position)
          << "DPI_Count " << dpi_count;
    }
  }
}

TEST(DpiLevelsModel, IndexElevenWithElevenPositionsShowsItsTextWithTheSliderAtTheEnd) {
  DataBuf image = BuiltinImage(1);
  image[layout::section_a::kDpiValues] = 11;
  image[layout::section_a::kDpiValues + 1] = kNoDpiValue;
  ModelRig rig(image);
  DpiLevelsModel& dpi = rig.models().dpi;
  EXPECT_EQ(dpi.Control("lbl_DPI1Value").text, "8000");
  EXPECT_EQ(dpi.Control("cb_CPI1").text, "8000");
  EXPECT_EQ(dpi.Control("slider_DPI1").value, 1000);
  // No value: the first text, no entry, and the slider stays where it was.
  dpi.slider_DPIRelease(2, 100);
  const int slider = dpi.Control("slider_DPI2").value;
  rig.Show(image);
  EXPECT_EQ(dpi.Control("lbl_DPI2Value").text, "500");
  EXPECT_EQ(dpi.Control("cb_CPI2").value, -1);
  EXPECT_EQ(dpi.Control("slider_DPI2").value, slider);
}

TEST(DpiLevelsModel, ColourEditsClampAndPaintTheSwatch) {
  ModelRig rig;
  DpiLevelsModel& dpi = rig.models().dpi;
  dpi.edt_CPIColourChange(2, ColourChannel::kRed, "300");
  dpi.edt_CPIColourChange(2, ColourChannel::kGreen, "");
  dpi.edt_CPIColourChange(2, ColourChannel::kBlue, "16");
  EXPECT_EQ(dpi.Control("edt_CPI2R").text, "255");
  EXPECT_EQ(dpi.Control("edt_CPI2G").text, "0");
  EXPECT_EQ(rig.state.editors.dpi.colour(1), (RgbColour{255, 0, 16}));
  EXPECT_EQ(dpi.Control("lbl_DPI2Col").colour, (RgbColour{255, 0, 16}));
}

TEST(DpiLevelsModel, SwatchesBelongToTheFlowingLedOnly) {
  ModelRig rig;
  DpiLevelsModel& dpi = rig.models().dpi;
  ASSERT_EQ(rig.state.editors.lighting.kind(), LightingFamily::kFlowing);
  EXPECT_TRUE(dpi.Control("lbl_DPI1Col").shown);
  dpi.lbl_DPIColChosen(1, {1, 2, 3});
  EXPECT_EQ(dpi.Control("edt_CPI1B").text, "3");

  rig.models().engineer.Img_Logo4DblClick();
  rig.models().lighting.ChooseKind(LightingFamily::kTwoColour);
  EXPECT_FALSE(dpi.SwatchOpensColourPicker());
  EXPECT_FALSE(dpi.Control("lbl_DPI1Col").shown);
  dpi.lbl_DPIColChosen(1, {9, 9, 9});
  EXPECT_EQ(rig.state.editors.dpi.colour(0), (RgbColour{1, 2, 3}));
}

}  // namespace
}  // namespace zelt
