/*
 * Tests the engineer page view model through ModelRig. Text edits for the vendor and product codes
 * and the y offsets are clamped, written back into the text, and pushed to the engineer editor.
 * Stored offsets display as signed numbers. A double click on the logo image unlocks the factory
 * controls and the orientation combo, and codes read from the mouse appear in read-only fields
 * after a refresh.
 */
#include "perf/engineer_model.h"

#include <gtest/gtest.h>

#include "support/model_rig.h"

namespace zelt {
namespace {

using test_support::ModelRig;

TEST(EngineerModel, CodeEditsClampAndAnEmptyEditIs255) {
  ModelRig rig;
  EngineerModel& engineer = rig.models().engineer;
  // Out-of-range text clamps to 255 and the field is rewritten; an empty code edit counts as 255
  // for both the text and the stored code.
  engineer.edt_VendorIDChange("300");
  EXPECT_EQ(engineer.view().vendor.text, "255");
  engineer.edt_ProductIDChange("12");
  EXPECT_EQ(rig.state.editors.engineer.product_code(), 12);
  engineer.edt_ProductIDChange("");
  EXPECT_EQ(engineer.view().product.text, "255");
  EXPECT_EQ(rig.state.editors.engineer.product_code(), 255);
}

TEST(EngineerModel, YOffsetKeepsALoneMinusAndClamps) {
  ModelRig rig;
  EngineerModel& engineer = rig.models().engineer;
  // Rows are 1-based here: row 3 is offset 2.
  engineer.edt_YOffsetChange(3, "-12");
  engineer.edt_YOffsetChange(3, "-");
  EXPECT_EQ(engineer.view().y_offset[2].text, "-");
  EXPECT_EQ(rig.state.editors.engineer.y_offset(2), -12);  // nothing stored yet
  // Offsets clamp to -128 through 127, and the clamped value replaces the text.
  engineer.edt_YOffsetChange(3, "200");
  EXPECT_EQ(engineer.view().y_offset[2].text, "127");
  engineer.edt_YOffsetChange(3, "-200");
  EXPECT_EQ(engineer.view().y_offset[2].text, "-128");
  EXPECT_EQ(rig.state.editors.engineer.y_offset(2), -128);
  // Unlike the code fields, an empty offset edit shows "0".
  engineer.edt_YOffsetChange(10, "");
  EXPECT_EQ(engineer.view().y_offset[9].text, "0");
}

TEST(EngineerModel, StoredOffsetShowsSignedAndWritesBackWithItsComplement) {
  DataBuf image = BuiltinImage(1);
  ModelRig rig(image);
  // EntryOf(0) is the byte index of offset 0. The editors are re-read and the models refreshed so
  // the view reflects the poked 0xF6.
  rig.state.copies.y_offsets[layout::y_offsets::EntryOf(0)] = 0xF6;
  rig.state.editors.ReadFrom(rig.state.copies);
  rig.models().Refresh();
  EXPECT_EQ(rig.models().engineer.view().y_offset[0].text, "-10");
  WorkingCopies copies = rig.state.copies;
  rig.state.editors.engineer.WriteTo(copies);
  EXPECT_EQ(copies.y_offsets[layout::y_offsets::EntryOf(0)], 0xF6);
  // WriteTo keeps 0xF6 and puts its complement 0x09 in the next byte.
  EXPECT_EQ(copies.y_offsets[layout::y_offsets::EntryOf(0) + 1], 0x09);
}

TEST(EngineerModel, UnlockRevealsTheFactoryControlsAndTheOrientation) {
  ModelRig rig;
  EngineerModel& engineer = rig.models().engineer;
  rig.Count(engineer);
  const int before = rig.state.editors.engineer.orientation_entry();
  EXPECT_FALSE(engineer.view().defaults.shown);
  EXPECT_FALSE(engineer.view().orientation.enabled);
  // While locked, the orientation change returns false, leaves the entry as it was, and counts no
  // change.
  EXPECT_FALSE(engineer.cb_SensorOriChange(0));
  EXPECT_EQ(rig.state.editors.engineer.orientation_entry(), before);
  EXPECT_EQ(rig.changes, 0);

  engineer.Img_Logo4DblClick();
  engineer.Img_Logo4DblClick();  // already on: no second change
  EXPECT_EQ(rig.changes, 1);
  EXPECT_TRUE(engineer.view().defaults.shown);
  EXPECT_TRUE(engineer.view().import_gun_macro.shown);
  // Once unlocked, entry 2 is accepted and shows as "180°".
  EXPECT_TRUE(engineer.cb_SensorOriChange(2));
  EXPECT_EQ(engineer.view().orientation.text, "180°");
}

TEST(EngineerModel, ReadOnlyCodesShowWhatTheMouseSaid) {
  ModelRig rig;
  rig.state.codes_read = {0x2E, 0xA0};
  rig.models().Refresh();  // as a read does after it stores the codes
  // The vendor code read, 0x2E, is shown in decimal as 46.
  EXPECT_EQ(rig.models().engineer.view().vendor_read.text, "46");
  EXPECT_FALSE(rig.models().engineer.view().product_read.enabled);
}

}  // namespace
}  // namespace zelt
