// The application state's macro parts working together: the library, its editor and, in
// driver-only mode, the driver macro list that follows every library change by name.

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/language.h"
#include "app/library_macro_assignment.h"
#include "app/macro_assignment.h"
#include "support/built_in_language.h"
#include "support/run_program.h"

namespace zelt {
namespace {

TEST(MacroState, DriverMacroListFollowsEveryLibraryChangeByName) {
  test_support::TempDir dir;
  Settings settings;
  SetApMode(settings, 1);
  const Language& language = test_support::BuiltInLanguage(1);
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

TEST(MacroState, APickedLibraryMacroGoesToASlotAndTheButtonShowsItsName) {
  test_support::TempDir dir;
  const Language& language = test_support::BuiltInLanguage(1);
  AppState state(Settings{}, language, dir.path());
  ASSERT_TRUE(state.macro_library.Load().ok());
  ASSERT_TRUE(state.macro_library.AddMacro("Jump").ok());
  state.editors.buttons.SetCode(1, 1, "010100", state.copies.profile);
  state.editors.buttons.SetCode(1, 4, "010200", state.copies.profile);

  const ButtonSelection key4{ButtonView::kMainPage, 1, 4};
  EXPECT_EQ(AssignLibraryMacro(state, key4, 1).refusal, MacroRefusal::kNoSuchMacro);
  const MacroAssignment assigned = AssignLibraryMacro(state, key4, 0);
  ASSERT_EQ(assigned.refusal, MacroRefusal::kNone);
  EXPECT_EQ(assigned.code, "060121");
  EXPECT_EQ(state.editors.buttons.code(1, 4), "060121");
  EXPECT_EQ(state.CaptionOf("060121"), "Jump");
  EXPECT_EQ(state.macro_slots.slot_names()[0], "Jump");
}

}  // namespace
}  // namespace zelt
