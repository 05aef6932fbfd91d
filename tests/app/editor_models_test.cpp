// The editor models inside the application session: a read shows the mouse in them, and what a
// person sets through them is what Apply writes.

#include "app/editor_models.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/app_rig.h"

namespace zelt {
namespace {

using test_support::AppRig;

TEST(EditorModels, WhatIsSetThroughTheModelsIsWhatApplyWrites) {
  DataBuf image = BuiltinImage(1);
  image[layout::section_a::kLevelCount] = 3;
  WriteSectionChecksum(RegionOf(image, regions::kSectionA));
  AppRig rig({}, image);
  rig.Start();
  ASSERT_EQ(rig.flows.ReadDevInfo(false), FlowOutcome::kDone);
  EditorModels& models = *rig.state.models;
  ASSERT_EQ(models.dpi.Control("cbb_DPICount").text, "3");

  int changes = 0;
  models.dpi.SetListener([&changes] { ++changes; });
  models.dpi.lbl_DPIClick(4);
  models.dpi.slider_DPIRelease(4, 500);
  models.lighting.edt_MCULEDNumChange("9");
  models.engineer.edt_YOffsetChange(1, "-10");
  models.fire_key.Edt_DelayTime1Change("20");
  models.buttons.SelectButton(ButtonView::kMainPage, 2);
  ASSERT_FALSE(models.buttons.KeyStatusOnClick(1306));  // Mute
  EXPECT_EQ(changes, 2);
  ASSERT_EQ(rig.flows.BtnApplyClick(), FlowOutcome::kDone);

  const DataBuf memory = rig.mouse.memory();
  EXPECT_EQ(memory[layout::section_a::kLevelCount], 4);
  EXPECT_EQ(memory[layout::section_a::kDpiValues + 3], 10);
  EXPECT_EQ(memory[0x30], 3);  // level 4 current
  EXPECT_EQ(LedCount(memory[layout::section_a::kLeds]), 9);
  EXPECT_EQ(memory[0xB0], 0xF6);
  EXPECT_EQ(memory[0xB1], 0x09);
  EXPECT_EQ(memory[0xF8], 20);
  const std::size_t button2 = regions::kProfile.offset + layout::profile::CodeOffset(1, 2);
  EXPECT_EQ(memory[button2], 0x03);
  EXPECT_EQ(memory[button2 + 2], 0xE2);
}

TEST(EditorModels, ReadingAgainShowsTheMouseAndDropsWhatWasBeingTyped) {
  AppRig rig;
  rig.Start();
  ASSERT_EQ(rig.flows.ReadDevInfo(false), FlowOutcome::kDone);
  EditorModels& models = *rig.state.models;
  models.lighting.edt_MCULEDNumChange("1");  // kept while typing
  models.engineer.edt_YOffsetChange(2, "-");
  int changes = 0;
  models.lighting.SetListener([&changes] { ++changes; });
  ASSERT_EQ(rig.flows.BtnReadClick(), FlowOutcome::kDone);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(models.lighting.Control("edt_MCULEDNum").text,
            std::to_string(rig.state.editors.lighting.led_count()));
  EXPECT_EQ(models.engineer.Control("edt_YOffset2").text, "0");
}

TEST(EditorModels, EveryControlNameHasExactlyOneModel) {
  std::vector<std::string> all;
  for (const auto& names : {ButtonModel::ControlNames(), FunctionMenu::ControlNames(),
                            EngineerModel::ControlNames(), DpiLevelsModel::ControlNames(),
                            LightingModel::ControlNames(), FireKeyModel::ControlNames()}) {
    all.insert(all.end(), names.begin(), names.end());
  }
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end())
      << *std::adjacent_find(all.begin(), all.end());
  AppRig rig;
  rig.Start();  // built-in image 1 in the editors
  EXPECT_EQ(rig.state.models->ControlNames(), all);
  EXPECT_EQ(rig.state.models->Control("cb_CPIStep").text, "7");
  EXPECT_EQ(rig.state.models->Control("Key1").text, "Left Click");
}

}  // namespace
}  // namespace zelt
