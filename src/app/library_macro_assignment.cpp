#include "app/library_macro_assignment.h"

namespace zelt {

MacroAssignment AssignLibraryMacro(AppState& state, const ButtonSelection& selection,
                                   std::size_t row) {
  const MacroLibrary& library = state.macro_library;
  if (row >= library.rows().size()) return {MacroRefusal::kNoSuchMacro, {}, 0};
  const auto entry = library.entry(library.rows()[row]);
  const MacroAssignmentTarget target = state.MacroAssignmentTargetOf();
  if (state.driver_only()) {
    return ChangeProfile1StringForDriverMode(target, selection.key_mode, selection.button, entry);
  }
  return AssignMacroToSlot(target, selection.key_mode, selection.button, entry,
                           selection.view == ButtonView::kEngineerPage);
}

}  // namespace zelt
