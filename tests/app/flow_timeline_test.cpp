// The protocol's pauses and the reports around them, on one timeline: a pause too many or too few
// anywhere moves every report after it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "macros/macro_name_field.h"
#include "support/app_rig.h"
#include "util/file_io.h"

namespace zelt {
namespace {

using test_support::AppRig;

constexpr const char* kBeginRequest = "> 04 01 00 00 00 00 00 00";

std::vector<std::string> Repeated(const std::string& entry, std::size_t times) {
  return std::vector<std::string>(times, entry);
}

std::vector<std::string> Head(const std::vector<std::string>& timeline, std::size_t count) {
  return {timeline.begin(), timeline.begin() + std::min(count, timeline.size())};
}

TEST(FlowTimeline, ButtonsPauseElevenTimesTenMillisecondsBeforeTheirFirstReport) {
  AppRig app;
  app.Start();
  ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone);
  std::vector<std::string> expected = Repeated("pause 10", 11);
  expected.push_back(kBeginRequest);

  app.timeline.clear();
  EXPECT_EQ(app.flows.BtnApplyClick(), FlowOutcome::kDone);
  EXPECT_EQ(Head(app.timeline, 12), expected);

  // Confirm pauses again after the apply, and nothing follows.
  app.timeline.clear();
  EXPECT_EQ(app.flows.BtnConfirmClick(), FlowOutcome::kDone);
  EXPECT_EQ(Head(app.timeline, 12), expected);
  const std::vector<std::string> tail(app.timeline.end() - 11, app.timeline.end());
  EXPECT_EQ(tail, Repeated("pause 10", 11));

  // Without a mouse the pause is all there is.
  AppRig none;
  none.session->flows().Start();
  none.timeline.clear();
  EXPECT_EQ(none.flows.BtnApplyClick(), FlowOutcome::kNoDevice);
  EXPECT_EQ(none.timeline, Repeated("pause 10", 11));
}

TEST(FlowTimeline, AnArrivalPausesThreeTimesThenOpensAndConnects) {
  AppRig app;
  app.flows.Start();
  app.timeline.clear();
  app.watch.DevTimerTimer();
  std::vector<std::string> expected = Repeated("pause 10", 3);
  expected.push_back(kBeginRequest);
  EXPECT_EQ(Head(app.timeline, 4), expected);
  EXPECT_EQ(app.state.connection, ConnectionState::kConnected);
}

// Image 1 whose button 1 of key mode 1 plays slot 2 (address 0x0221), with `name` in the slot's
// name field at 0x200..0x21F.
DataBuf WithNamedSlotTwoOnButtonOne(std::string_view name) {
  DataBuf image = BuiltinImage(1);
  const auto field = EncodeMacroName(name).value();
  std::copy(field.begin(), field.end(), image.begin() + 0x200);
  image[0x40] = 0x06;
  image[0x41] = 0x02;
  image[0x42] = 0x21;
  WriteSectionChecksum(std::span(image).subspan(0x40, 55));
  return image;
}

TEST(FlowTimeline, AMacroSlotsNameIsReadFromThirtyThreeBytesBeforeItsAddress) {
  AppRig app({}, WithNamedSlotTwoOnButtonOne("Reload"));
  app.Start();
  ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone);
  EXPECT_EQ(app.flows.CaptionOf("060221"), "Reload");
  const auto read = std::find(app.timeline.begin(), app.timeline.end(),
                              "> 04 04 00 02 20 00 00 00");  // 32 bytes at 0x200
  EXPECT_NE(read, app.timeline.end());
  // Asking again reads nothing: captions never talk to the mouse.
  app.timeline.clear();
  EXPECT_EQ(app.flows.CaptionOf("060221"), "Reload");
  EXPECT_TRUE(app.timeline.empty());
}

TEST(FlowTimeline, ALoadedProfileNamesItsMacrosWithoutReadingThemBack) {
  // The profile names slot 2; the mouse's slot 2 has no name.
  const DataBuf profile = WithNamedSlotTwoOnButtonOne("Burst");
  AppRig app;
  app.Start();
  ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone);
  ASSERT_TRUE(WriteFileAtomic(app.folder.path() / "p.bin", profile));
  app.ui.profile_path = app.folder.path() / "p.bin";
  app.timeline.clear();
  ASSERT_EQ(app.flows.BtnLoadClick(), FlowOutcome::kDone);
  EXPECT_EQ(app.mouse.memory(), profile);
  // The verified write makes the profile's names the mouse's; nothing reads them back.
  EXPECT_EQ(app.flows.CaptionOf("060221"), "Burst");
  EXPECT_EQ(std::count(app.timeline.begin(), app.timeline.end(), "> 04 04 00 02 20 00 00 00"), 0);

  // A reset file's names are known the same way.
  ASSERT_TRUE(WriteFileAtomic(app.folder.path() / "ZELT30qData_Cfg2.bin",
                              WithNamedSlotTwoOnButtonOne("Reload")));
  ASSERT_EQ(app.flows.ResetClick(2), FlowOutcome::kDone);
  EXPECT_EQ(app.flows.CaptionOf("060221"), "Reload");
}

}  // namespace
}  // namespace zelt
