// The application state's macro parts working together: the library, its editor and, in
// driver-only mode, the driver macro list that follows every library change by name.

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/language.h"
#include "macros/macro_assignment.h"
#include "support/run_program.h"

namespace zelt {
namespace {

TEST(MacroState, DriverMacroListFollowsEveryLibraryChangeByName) {
  test_support::TempDir dir;
  Settings settings;
  SetApMode(settings, 1);
  const Language language = Language::LoadBuiltIn(1).value_or(Language());
  AppState state(settings, language, dir.path());
  ASSERT_TRUE(state.macro_library.Load().ok());
  ASSERT_TRUE(state.macro_library.AddMacro("A").ok());
  ASSERT_TRUE(state.macro_library.AddMacro("B").ok());
  state.editors.buttons.SetCode(1, 1, "010100", state.copies.profile);
  const MacroAssignmentTarget target = state.MacroAssignmentTargetOf();
  ASSERT_EQ(ChangeProfile1StringForDriverMode(target, 1, 4, state.macro_library.entry(1)).code,
            "060120");

  state.macro_editor.LB_PCMacroNameClick(1);
  ASSERT_TRUE(state.macro_editor.CommitRecordedLines({"00", "3 FB05"}).ok());
  const auto& element = state.driver_macros.elements().at(0);
  EXPECT_TRUE(std::ranges::equal(std::span(element).subspan(32), state.macro_library.record(1)));
  EXPECT_EQ(element[35], 0xFB);  // stop mode, two length bytes, then the events

  // A renamed library macro no longer refreshes the element that carries the old name.
  ASSERT_TRUE(state.macro_library.RenameMacro(1, "C").ok());
  state.macro_editor.LB_PCMacroNameClick(1);
  ASSERT_TRUE(state.macro_editor.CommitRecordedLines({"00", "3 FB06"}).ok());
  EXPECT_EQ(state.driver_macros.elements().at(0)[36], 0x05);
}

}  // namespace
}  // namespace zelt
