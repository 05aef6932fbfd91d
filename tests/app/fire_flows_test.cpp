// The fire page's flows on the virtual mouse: the fire area read on first opening, the gun key
// confirm's four writes and its left-button guard, the fire image import, and the apply's fire
// area step.

#include <gtest/gtest.h>

#include "app/fire_page_flows.h"
#include "config/builtin_images.h"
#include "fire/fire_record.h"
#include "support/app_rig.h"
#include "util/file_io.h"
#include "util/hex.h"

namespace zelt {
namespace {

using test_support::AppRig;
using Writes = std::vector<std::pair<int, int>>;

constexpr std::string_view kExample = "00 0C FD 02 A1 FA 05 FB 00 FE 0C 21 FC 97";

DataBuf ImageWithExampleRecord() {
  DataBuf image = BuiltinImage(1);
  const auto bytes = *ParseHexBytes(kExample);
  std::copy(bytes.begin(), bytes.end(), image.begin() + 0x500);
  return image;
}

struct FireFlowsFixture : ::testing::Test {
  explicit FireFlowsFixture(DataBuf memory = ImageWithExampleRecord(), Settings settings = {})
      : app({}, memory, std::move(settings)) {
    app.Start();
  }

  // The mouse's requests from here on.
  void ForgetRequests() { app.mouse.ClearRequests(); }

  AppRig app;
  FirePageFlows fire{app.state, app.flows, app.ui};
};

TEST_F(FireFlowsFixture, FirstOpeningReadsTheFireAreaOnce) {
  EXPECT_EQ(app.state.copies.fire_records[1], 0x00);  // the partial read left it out
  ASSERT_EQ(fire.Open(), FlowOutcome::kDone);
  EXPECT_TRUE(app.state.fire_area_loaded);
  EXPECT_EQ(app.state.copies.fire_records[1], 0x0C);
  EXPECT_EQ(app.state.fire_page.FieldText(1, FireField::kCount), "3");
  const std::size_t requests = app.mouse.requests().size();
  ASSERT_EQ(fire.Open(), FlowOutcome::kDone);
  EXPECT_EQ(app.mouse.requests().size(), requests);
}

TEST_F(FireFlowsFixture, AFirstOpeningThatCannotReadShowsWhyAndReadsAgainNextTime) {
  struct Case {
    bool codes_refused;  // else: not ready, and the mouse is dropped
    FlowOutcome outcome;
    const char* message;
    FlowOutcome confirmed;
  };
  const Case cases[] = {{true, FlowOutcome::kCodesRefused, "box:Str107", FlowOutcome::kNotRead},
                        {false, FlowOutcome::kNotReady, "box:Str020", FlowOutcome::kNoDevice}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    AppRig rig({}, ImageWithExampleRecord());
    rig.Start();
    ASSERT_EQ(rig.flows.ReadDevInfo(false), FlowOutcome::kDone);
    if (c.codes_refused) {
      DataBuf memory = rig.mouse.memory();
      memory[0x36] = 3;  // codes this program may not configure
      memory[0x37] = 7;
      rig.mouse.set_memory(memory);
    } else {
      VirtualMouseFaults faults;
      faults.not_ready = true;
      rig.mouse.set_faults(faults);
    }
    FirePageFlows page(rig.state, rig.flows, rig.ui);
    EXPECT_EQ(page.Open(), c.outcome);
    EXPECT_EQ(rig.ui.messages.back(), c.message);
    EXPECT_FALSE(rig.state.fire_area_loaded);
    EXPECT_EQ(rig.state.copies.fire_records[1], 0x00);
    EXPECT_TRUE(rig.WriteAddresses().empty());
    // The records shown are not the mouse's, so a confirm does not write them over its own.
    rig.mouse.set_faults({});
    rig.state.editors.buttons.SetKeyMode(2);
    EXPECT_EQ(page.Confirm(6), c.confirmed);
    EXPECT_TRUE(rig.WriteAddresses().empty());
  }
}

TEST_F(FireFlowsFixture, ConfirmStoresTheGunCodeInKeyModeTwoAndWritesFourRegionsInOrder) {
  ASSERT_EQ(fire.Open(), FlowOutcome::kDone);
  app.state.editors.buttons.SetKeyMode(2);
  app.state.fire_page.EditField(1, FireField::kCount, "5");
  app.state.fire_page.EditField(1, FireField::kYOffset, "-3");
  ForgetRequests();
  ASSERT_EQ(fire.Confirm(6), FlowOutcome::kDone);
  EXPECT_EQ(app.WriteAddresses(), (Writes{{0x80, 30}, {0xB0, 20}, {0xD0, 30}, {0x500, 256}}));
  EXPECT_EQ(app.state.editors.buttons.code(2, 6), "0C0101");
  EXPECT_EQ(app.state.copies.profile[0x1B + 15], 0x0C);

  const DataBuf mouse = app.mouse.memory();
  EXPECT_EQ(mouse[0x503], 4);
  EXPECT_TRUE(FireRecordChecksumValid(ConstFireRecordSpan(mouse.data() + 0x500, 24)));
  EXPECT_EQ(mouse[0xB0], 0xFD);  // the offset reached the engineer field, which went out too
  EXPECT_EQ(mouse[0xB1], 0x02);
  EXPECT_EQ(app.state.editors.engineer.y_offset(0), -3);
  EXPECT_EQ(mouse[0x80], 0x0B);  // the pointer entry matches release mode 0
}

TEST_F(FireFlowsFixture, ConfirmInKeyModeOneWritesTheMacrosButStoresNoCode) {
  ASSERT_EQ(fire.Open(), FlowOutcome::kDone);
  app.state.editors.buttons.SetKeyMode(1);
  const std::string before = app.state.editors.buttons.code(1, 6);
  ASSERT_EQ(fire.Confirm(6), FlowOutcome::kDone);
  EXPECT_EQ(app.state.editors.buttons.code(1, 6), before);
}

TEST_F(FireFlowsFixture, TheOnlyLeftClickButtonKeepsItsFunction) {
  ASSERT_EQ(fire.Open(), FlowOutcome::kDone);
  app.state.editors.buttons.SetKeyMode(2);
  ASSERT_EQ(app.state.editors.buttons.code(2, 1), "010100");  // image 1: button 1 left click
  ForgetRequests();
  EXPECT_EQ(fire.Confirm(1), FlowOutcome::kLeftKeyKept);
  EXPECT_EQ(app.ui.messages.back(), "Str108");
  EXPECT_EQ(app.state.editors.buttons.code(2, 1), "010100");
  EXPECT_TRUE(app.mouse.requests().empty());

  // With a second left-click button the first may become a gun key.
  app.state.editors.buttons.SetCode(2, 2, "010100", app.state.copies.profile);
  EXPECT_EQ(fire.Confirm(1), FlowOutcome::kDone);
  EXPECT_EQ(app.state.editors.buttons.code(2, 1), "0C0101");
}

TEST_F(FireFlowsFixture, CancelledEditsReachTheMouseWithTheNextApply) {
  ASSERT_EQ(fire.Open(), FlowOutcome::kDone);
  app.state.fire_page.EditField(1, FireField::kInterval, "1000");
  fire.Cancel();
  ASSERT_EQ(app.flows.BtnApplyClick(), FlowOutcome::kDone);
  EXPECT_EQ(app.mouse.memory()[0x50A], 125);
}

TEST_F(FireFlowsFixture, ImportWritesTheFileAndTheWorkingRecordsFollow) {
  ASSERT_EQ(fire.Open(), FlowOutcome::kDone);
  const auto file = app.folder.path() / "fire.bin";
  std::vector<std::uint8_t> image(100, 0);  // short: only the first 100 bytes are replaced
  image[24 + 1] = 0x03;
  image[24 + 2] = 0xA1;
  image[24 + 3] = 0x21;
  ASSERT_TRUE(WriteFileAtomic(file, image).ok());
  ForgetRequests();
  ASSERT_EQ(app.flows.ImportFireMacro(file), FlowOutcome::kDone);
  // Only what the file covers is written (and read back); the rest of the area is the mouse's.
  EXPECT_EQ(app.WriteAddresses(), (Writes{{0x500, 100}}));
  const DataBuf mouse = app.mouse.memory();
  EXPECT_EQ(mouse[0x500 + 1], 0x00);  // record 1 cleared by the file
  EXPECT_EQ(mouse[0x518 + 2], 0xA1);
  EXPECT_EQ(app.state.copies.fire_records[24 + 2], 0xA1);

  // A later confirm writes the imported records, not the ones shown before the import.
  ASSERT_EQ(fire.Confirm(6), FlowOutcome::kDone);
  EXPECT_EQ(app.mouse.memory()[0x518 + 2], 0xA1);

  EXPECT_EQ(app.flows.ImportFireMacro(app.folder.path() / "missing.bin"), FlowOutcome::kFileError);
}

TEST_F(FireFlowsFixture, AMouseThatIsNotReadyGetsNothingWritten) {
  ASSERT_EQ(fire.Open(), FlowOutcome::kDone);
  app.state.editors.buttons.SetKeyMode(2);
  app.state.editors.buttons.SetCode(2, 2, "010100", app.state.copies.profile);
  VirtualMouseFaults faults;
  faults.not_ready = true;
  app.mouse.set_faults(faults);
  ForgetRequests();
  EXPECT_EQ(fire.Confirm(1), FlowOutcome::kNotReady);
  EXPECT_TRUE(app.WriteAddresses().empty());
  EXPECT_EQ(app.ui.messages.size(), 0u);  // silent in the window
}

TEST_F(FireFlowsFixture, WithoutAMouseConfirmStoresTheCodeAndWritesNothingSilently) {
  ASSERT_EQ(fire.Open(), FlowOutcome::kDone);
  app.state.editors.buttons.SetKeyMode(2);
  app.link.CloseDevice();
  const bool overlays = app.ui.overlays;
  ForgetRequests();
  EXPECT_EQ(fire.Confirm(6), FlowOutcome::kNoDevice);
  EXPECT_EQ(app.state.editors.buttons.code(2, 6), "0C0101");
  EXPECT_TRUE(app.mouse.requests().empty());
  EXPECT_TRUE(app.ui.messages.empty());
  EXPECT_EQ(app.ui.overlays, overlays);
}

TEST(FireFlowsGunSpans, GunSevenCoversTheRecordsItsSettingAsks) {
  Settings settings;
  settings.gun7_num = 2;
  AppRig app({}, BuiltinImage(1), settings);
  app.Start();
  FirePageFlows fire(app.state, app.flows, app.ui);
  ASSERT_EQ(fire.Open(), FlowOutcome::kDone);
  app.state.fire_page.SelectGun(7);
  EXPECT_EQ(app.state.fire_page.row_count(), 3);
  EXPECT_EQ(fire.SelectedGunCode(), "0C0809");
}

}  // namespace
}  // namespace zelt
