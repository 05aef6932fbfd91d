/*
 * Drives FireKeyModel through a ModelRig and checks its view and the fire key editor state behind
 * it: the continuous-fire switch, how the typed count is clamped and tied to the engineer list,
 * and the two interval fields.
 */
#include "fire/fire_key_model.h"

#include <gtest/gtest.h>

#include "support/model_rig.h"

namespace zelt {
namespace {

using test_support::ModelRig;

TEST(FireKeyModel, ContinuousSwitchLocksTheCountAndReleasesItAtThreeShots) {
  ModelRig rig;
  FireKeyModel& fire = rig.models().fire_key;
  fire.Edt_Repeat1Change("9");
  // Turning continuous on shows the count as 3 and disables the field, whatever was typed before.
  // The list selects 255 and the stored count byte is 0xFF.
  fire.FireContinueClick();
  EXPECT_EQ(fire.view().continuous_picture.picture, "CbS_E");
  EXPECT_EQ(fire.view().count.text, "3");
  EXPECT_FALSE(fire.view().count.enabled);
  EXPECT_EQ(fire.view().count_list.selected, 255);
  fire.Edt_Repeat1Change("7");  // disabled field
  EXPECT_TRUE(rig.state.editors.fire_key.continuous());
  FireKeyCopy copy{};
  rig.state.editors.fire_key.WriteTo(copy);
  EXPECT_EQ(copy[layout::fire_key::kRepeatCount], 0xFF);

  // Switched off, the list goes back to index 2, the shown count less one.
  fire.FireContinueClick();
  EXPECT_EQ(fire.view().continuous_picture.picture, "CbS_D");
  EXPECT_TRUE(fire.view().count.enabled);
  EXPECT_EQ(fire.view().count_list.selected, 2);
}

TEST(FireKeyModel, CountFieldRulesSelectTheEngineerEntry) {
  ModelRig rig;
  FireKeyModel& fire = rig.models().fire_key;
  // Empty reads as 2, 0 is raised to 1 and 300 is held to 255. The list index is the count less
  // one each time.
  fire.Edt_Repeat1Change("");
  EXPECT_EQ(fire.view().count.text, "2");
  EXPECT_EQ(fire.view().count_list.selected, 1);
  fire.Edt_Repeat1Change("0");
  EXPECT_EQ(fire.view().count.text, "1");
  EXPECT_EQ(fire.view().count_list.selected, 0);
  fire.Edt_Repeat1Change("300");
  EXPECT_EQ(fire.view().count.text, "255");
  EXPECT_EQ(fire.view().count_list.selected, 254);

  fire.FireContinueClick();
  fire.cb_FireCountChange(9);  // the engineer list switches continuous fire off
  EXPECT_FALSE(rig.state.editors.fire_key.continuous());
  EXPECT_EQ(fire.view().count.text, "10");
}

TEST(FireKeyModel, IntervalFieldsCopyEachOtherWithTheirOwnEmptyValue) {
  ModelRig rig;
  FireKeyModel& fire = rig.models().fire_key;
  // The engineer field holds 300 to 255 and reads empty as 0, while the page field reads empty as
  // 100. Both set the one stored interval.
  fire.Edt_DelayTime1Change("300");
  EXPECT_EQ(fire.view().engineer_interval.text, "255");
  fire.Edt_DelayTime1Change("");
  EXPECT_EQ(fire.view().engineer_interval.text, "0");
  EXPECT_EQ(rig.state.editors.fire_key.interval(), 0);
  fire.edt_FireTimeChange("");
  EXPECT_EQ(fire.view().page_interval.text, "100");
  EXPECT_EQ(rig.state.editors.fire_key.interval(), 100);
}

}  // namespace
}  // namespace zelt
