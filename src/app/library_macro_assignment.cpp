/*
 * Takes the library entry at a name-list row and gives it to the selected button. Driver-only mode
 * puts it in the driver macro list; otherwise it goes into a macro slot, with the engineer-page
 * limit taken from the selection's view.
 */
#include "app/library_macro_assignment.h"

#include "app/editor_models.h"

namespace zelt {

MacroAssignment AssignLibraryMacro(AppState& state, const ButtonSelection& selection,
                                   std::size_t row) {
  const MacroLibrary& library = state.macro_library;
  // A row past the list changes nothing: the result has an empty code and slot 0.
  if (row >= library.rows().size()) return {MacroRefusal::kNoSuchMacro, {}, 0};
  const auto entry = library.entry(library.rows()[row]);
  const MacroAssignmentTarget target = state.MacroAssignmentTargetOf();
  MacroAssignment assigned;
  // Inside the button model's change: the button's caption names the macro at once.
  state.models->buttons.EditCode(selection.key_mode, selection.button, [&] {
    assigned =
        state.driver_only()
            ? ChangeProfile1StringForDriverMode(target, selection.key_mode, selection.button, entry)
            : AssignMacroToSlot(target, selection.key_mode, selection.button, entry,
                                selection.view == ButtonView::kEngineerPage);
  });
  return assigned;
}

}  // namespace zelt
