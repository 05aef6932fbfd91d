/*
 * Checks the lighting page model's edit rules and what its view shows. Each test builds a ModelRig
 * and drives LightingModel through the handlers the page calls. Each check reads both the view
 * state the page draws (texts, pictures, shown and enabled flags, slider values) and the
 * LightingEditor in rig.state, so a change to either side must keep the two in step. Kinds other
 * than flowing stay refused until the engineer model's Img_Logo4DblClick has run, so tests that
 * switch kinds call it first.
 */
#include "perf/lighting_model.h"

#include <gtest/gtest.h>

#include "support/model_rig.h"

namespace zelt {
namespace {

using test_support::ModelRig;

TEST(LightingModel, LedNumberEditRules) {
  ModelRig rig;
  LightingModel& lighting = rig.models().lighting;
  struct Step {
    const char* typed;
    const char* shown;
    int count;
  };
  // Starts from a valid count so that each later row shows whether an edit changes the stored
  // count or only the text.
  lighting.edt_MCULEDNumChange("7");
  // Rows run in order, each from the state the last one left. "3" and "0" rise to 4 and "14" falls
  // to 13. An empty box shows and stores 13. A lone "1" stays as typed while the count keeps its
  // previous 13, and "11" is taken as it is.
  const Step steps[] = {{"3", "4", 4},  {"14", "13", 13}, {"0", "4", 4},
                        {"", "13", 13}, {"1", "1", 13},   {"11", "11", 11}};
  for (const Step& step : steps) {
    lighting.edt_MCULEDNumChange(step.typed);
    EXPECT_EQ(lighting.view().led_count.text, step.shown) << step.typed;
    EXPECT_EQ(rig.state.editors.lighting.led_count(), step.count) << step.typed;
  }
  // A "1" still in the box when editing ends is raised to the lowest count, 4, in both the text
  // and the editor.
  lighting.edt_MCULEDNumChange("1");
  lighting.edt_MCULEDNumExit();
  EXPECT_EQ(lighting.view().led_count.text, "4");
  EXPECT_EQ(rig.state.editors.lighting.led_count(), 4);
}

TEST(LightingModel, NumberMarksFollowTheIndicatorStyleAndTheLabelOrder) {
  Settings settings;
  settings.dpiled_status = false;  // every mark up to the value
  // With num_order 1 the number labels run backwards, so label 0 reads "10" and label 9 reads "1".
  settings.num_order = 1;
  ModelRig rig(BuiltinImage(1), settings);
  LightingModel& lighting = rig.models().lighting;
  lighting.Img_MCULEDNumClick(3);
  EXPECT_EQ(lighting.view().led_count.text, "6");
  EXPECT_EQ(lighting.view().number_mark[0].picture, "Bar1_E");
  EXPECT_EQ(lighting.view().number_mark[2].picture, "Bar1_E");
  EXPECT_EQ(lighting.view().number_mark[3].picture, "Bar1_D");
  EXPECT_EQ(lighting.view().number_label[0].text, "10");
  EXPECT_EQ(lighting.view().number_label[9].text, "1");

  // Default settings: the same click marks only picture 0 and leaves picture 2 unmarked, the
  // reverse of the rig above. Label 0 reads "1" because the labels run upwards.
  ModelRig single;  // DPILED_Status 1: only the value's mark
  single.models().lighting.Img_MCULEDNumClick(3);
  EXPECT_EQ(single.models().lighting.view().number_mark[0].picture, "Bar1_D");
  EXPECT_EQ(single.models().lighting.view().number_mark[2].picture, "Bar1_E");
  EXPECT_EQ(single.models().lighting.view().number_label[0].text, "1");
}

TEST(LightingModel, StepEditMarksAndSliderAlwaysAgree) {
  ModelRig rig;
  LightingModel& lighting = rig.models().lighting;
  // "9" is above the top step, 7, so it is clamped, and the slider shows 700 - 7*100 = 0.
  lighting.edt_MCULEDCrtStepChange("9");
  EXPECT_EQ(lighting.view().step.text, "7");
  EXPECT_EQ(lighting.view().step_mark[7].picture, "Bar1_E");
  EXPECT_EQ(lighting.view().breath_speed.value, 0);

  // Picture 3 selects step 2, so the slider reads 700 - 2*100 = 500.
  lighting.Img_MCULEDStepClick(3);
  EXPECT_EQ(rig.state.editors.lighting.step(), 2);
  EXPECT_EQ(lighting.view().step.text, "2");
  EXPECT_EQ(lighting.view().breath_speed.value, 500);

  struct Case {
    int x;
    int step;
  };
  // Slider x maps onto the steps in reverse. Up to 15, and anything left of the track, gives 7; 16
  // gives 6, 165 gives 2, 195 gives 1 and 196 gives 0. Whatever the step, text, editor and slider
  // value must agree.
  for (const Case c : {Case{-20, 7}, Case{-15, 7}, Case{15, 7}, Case{16, 6}, Case{195, 1},
                       Case{196, 0}, Case{165, 2}}) {
    lighting.slider_Breath_SpeedRelease(c.x);
    EXPECT_EQ(rig.state.editors.lighting.step(), c.step) << c.x;
    EXPECT_EQ(lighting.view().step.text, std::to_string(c.step));
    EXPECT_EQ(lighting.view().breath_speed.value, 700 - c.step * 100);
  }
  // An emptied step box shows 0 rather than keeping the last step.
  lighting.edt_MCULEDCrtStepChange("");
  EXPECT_EQ(lighting.view().step.text, "0");
}

TEST(LightingModel, AModeCaptionChoosesTheModeOfTheKindShown) {
  ModelRig rig;
  LightingModel& lighting = rig.models().lighting;
  const LightingEditor& editor = rig.state.editors.lighting;
  const int two_colour_before = editor.two_colour_mode();
  // While the flowing kind is shown, caption 3 sets flowing mode 2, one below the caption number,
  // and the two-colour mode must not move.
  lighting.ModeCaptionClick(3);
  EXPECT_EQ(editor.flowing_mode(), 2);
  EXPECT_EQ(editor.two_colour_mode(), two_colour_before);

  rig.models().engineer.Img_Logo4DblClick();
  ASSERT_TRUE(lighting.ChooseKind(LightingFamily::kTwoColour));
  const int flowing_before = editor.flowing_mode();
  // With the two-colour kind shown, caption 5 sets two-colour mode 4 and leaves the flowing mode
  // alone.
  lighting.ModeCaptionClick(5);
  EXPECT_EQ(editor.two_colour_mode(), 4);
  EXPECT_EQ(editor.flowing_mode(), flowing_before);
}

TEST(LightingModel, KindNeedsTheUnlockAndDecidesWhatIsShown) {
  ModelRig rig;
  LightingModel& lighting = rig.models().lighting;
  // Before the unlock, kind 1 is disabled and choosing two-colour is refused, so the editor stays
  // on the flowing kind.
  EXPECT_FALSE(lighting.view().kind[1].enabled);
  EXPECT_FALSE(lighting.ChooseKind(LightingFamily::kTwoColour));
  EXPECT_EQ(rig.state.editors.lighting.kind(), LightingFamily::kFlowing);

  rig.models().engineer.Img_Logo4DblClick();
  EXPECT_TRUE(lighting.view().kind[1].enabled);
  struct Row {
    LightingFamily kind;
    bool flowing_group;
    bool two_colour_group;
    bool left_dpi;
  };
  // The flowing group shows only for flowing, and the two-colour combo and pictures only for
  // two-colour. Radio 4 and picture 5 show for those two kinds only, while radio 0 and picture 2
  // show for every kind.
  for (const Row row : {Row{LightingFamily::kFlowing, true, false, true},
                        Row{LightingFamily::kTwoColour, false, true, true},
                        Row{LightingFamily::kSynchronous, false, false, false},
                        Row{LightingFamily::kBreathing, false, false, false}}) {
    ASSERT_TRUE(lighting.ChooseKind(row.kind));
    const LightingViewState& view = lighting.view();
    // A sample of the flowing group, one control of each type, each named so a failure says which
    // control differs.
    const std::pair<const char*, const ControlState*> flowing_controls[] = {
        {"cb_MCULEDCurrentMode", &view.flowing_mode},
        {"edt_MCULEDNum", &view.led_count},
        {"edt_MCULEDCrtStep", &view.step},
        {"slider_Breath_Speed", &view.breath_speed},
        {"Img_MCULEDStep_1", &view.step_mark[0]},
        {"rb_MCULED3Control", &view.switch_radio[6]},
        {"Img_MCULEDMode1", &view.flowing_mode_picture[0]},
        {"lbl_MCULEDNum_5", &view.number_label[4]},
        {"lbl_MCULEDStep_8", &view.step_label[7]}};
    for (const auto& [name, control] : flowing_controls) {
      EXPECT_EQ(control->shown, row.flowing_group) << name;
    }
    EXPECT_EQ(lighting.view().two_colour_mode.shown, row.two_colour_group);
    EXPECT_EQ(lighting.view().two_colour_mode_picture[6].shown, row.two_colour_group);
    EXPECT_EQ(lighting.view().switch_radio[4].shown, row.left_dpi);
    EXPECT_EQ(lighting.view().switch_picture[5].shown, row.left_dpi);
    EXPECT_TRUE(lighting.view().switch_radio[0].shown);
    EXPECT_TRUE(lighting.view().switch_picture[2].shown);
  }
}

TEST(LightingModel, PairedControlsShowOneChoice) {
  ModelRig rig;
  LightingModel& lighting = rig.models().lighting;
  // Only one of a pair shows as chosen: turning full brightness off gives radio 7 the value 1,
  // marks picture 7 and unmarks picture 6.
  lighting.SetSwitch(LightingSwitch::kFullBrightness, false);
  EXPECT_EQ(lighting.view().switch_radio[7].value, 1);
  EXPECT_EQ(lighting.view().switch_picture[7].picture, "RdS_E");
  EXPECT_EQ(lighting.view().switch_picture[6].picture, "RdS_D");
  // For the LED switch the off choice is picture 1, and radio 0 reads 0.
  lighting.SetSwitch(LightingSwitch::kLedOn, false);
  EXPECT_EQ(lighting.view().switch_picture[1].picture, "RdS_E");
  EXPECT_EQ(lighting.view().switch_radio[0].value, 0);
}

TEST(LightingModel, UnofferedModeShowsDashesAndTheFirstEntryIsStillSelected) {
  ModelRig rig;
  LightingModel& lighting = rig.models().lighting;
  // Picture 3 marks mode 4 as chosen before cb_ModeClick changes which modes are offered.
  lighting.ChooseFlowingMode(4);
  EXPECT_EQ(lighting.view().flowing_mode_picture[3].picture, "RdS_E");
  // Afterwards the combo's first entry reads dashes but is still its value 0, and mode picture 0
  // is hidden.
  lighting.cb_ModeClick(1, false);
  const ControlState combo = lighting.view().flowing_mode;
  EXPECT_EQ(combo.items[0], "------");
  EXPECT_EQ(combo.items[1], "Mode 2");
  EXPECT_EQ(combo.value, 0);
  EXPECT_FALSE(lighting.view().flowing_mode_picture[0].shown);

  // Works on a copy so rig.state.copies is untouched. The written bytes keep the stored mode field
  // (low three bits) at 1 while bit 0x02 of the offered-mode byte is clear.
  WorkingCopies copies = rig.state.copies;
  rig.state.editors.lighting.WriteTo(copies.section_a, copies.section_b);
  EXPECT_EQ(copies.section_b[layout::section_b::kLightingState] & 0x07, 1);  // mode 1 stored
  EXPECT_EQ(copies.section_a[layout::section_a::kFlowingModes] & 0x02, 0);
}

}  // namespace
}  // namespace zelt
