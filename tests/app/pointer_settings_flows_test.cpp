// The session's pointer settings editor and the flows: read at start and after each read of the
// mouse, carried to the store again with each write to the mouse's memory.

#include <gtest/gtest.h>

#include "perf/pointer_ini_store.h"
#include "support/app_rig.h"

namespace zelt {
namespace {

using test_support::MakeSession;
using test_support::RecordingUi;
using test_support::TempDir;

// A session on the virtual mouse and clock whose pointer store is a file in a temporary folder;
// the test writes that same file through its own store, standing for changes made outside the
// session.
struct PointerRig {
  PointerRig() {
    SessionOptions options;
    options.use_virtual = true;
    options.virtual_time = true;
    options.macro_folder = folder.path();
    options.pointer_store = store_path;
    session = MakeSession(options, ui);
  }
  // ASSERT_TRUE here returns from this helper only, so the calling test goes on after a failed
  // write.
  void StoreSensitivity(const std::string& value) {
    ASSERT_TRUE(store.Write(PointerKey::kMouse, {{kMouseSensitivityValue, value}}).ok());
  }
  // Dereferences pointer_settings unchecked, so call it only on a rig whose options name a pointer
  // store.
  int SpeedLevel() { return session->state().pointer_settings->level(PointerSlider::kSpeed); }

  TempDir folder;
  // Members are built in declaration order: folder must come before this path, and the path before
  // the store that opens it.
  std::filesystem::path store_path = folder.path() / "pointer.ini";
  PointerIniStore store{store_path};
  RecordingUi ui;
  std::unique_ptr<AppSession> session;
};

TEST(PointerSettingsFlowsTest, ReadAtStartAndAfterEachReadOfTheMouse) {
  PointerRig rig;
  rig.StoreSensitivity("1");
  ASSERT_TRUE(rig.session->state().pointer_settings);
  rig.session->flows().Start();
  EXPECT_EQ(rig.SpeedLevel(), 1);
  ASSERT_TRUE(rig.session->Start().ok());
  EXPECT_EQ(rig.SpeedLevel(), 1);
  // Changed after start: the level still reads 1 until ReadDevInfo reads the store again.
  rig.StoreSensitivity("20");
  EXPECT_EQ(rig.session->flows().ReadDevInfo(true), FlowOutcome::kDone);
  EXPECT_EQ(rig.SpeedLevel(), 11);
}

TEST(PointerSettingsFlowsTest, AnApplyToTheMouseWritesThemAgain) {
  PointerRig rig;
  ASSERT_TRUE(rig.session->Start().ok());
  ASSERT_TRUE(rig.session->state().pointer_settings->SetLevel(PointerSlider::kSpeed, 3));
  rig.session->flows().BtnApplyClick();
  const auto mouse = rig.store.Read(PointerKey::kMouse);
  ASSERT_TRUE(mouse.ok());
  // The stored text is not the level itself: level 3 is written as "4".
  EXPECT_EQ(mouse->at(kMouseSensitivityValue), "4");
}

TEST(PointerSettingsFlowsTest, NoStoreNoEditor) {
  RecordingUi ui;
  SessionOptions options;
  options.use_virtual = true;
  options.virtual_time = true;
  TempDir folder;
  options.macro_folder = folder.path();
  EXPECT_FALSE(MakeSession(options, ui)->state().pointer_settings);
}

}  // namespace
}  // namespace zelt
