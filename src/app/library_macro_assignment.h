#pragma once
// LB_NameClick: a macro picked from the library's name list for the button the function menu
// was opened for. Mouse-memory mode copies it into a macro slot (from the engineer page only
// slots 1..4), driver-only mode into the driver macro list; the button's code then plays it.

#include <cstddef>

#include "app/app_state.h"
#include "app/macro_assignment.h"
#include "keys/button_model.h"

namespace zelt {

// `row` of the library's name list for the selected button; kNoSuchMacro when no macro is at
// that row.
MacroAssignment AssignLibraryMacro(AppState& state, const ButtonSelection& selection,
                                   std::size_t row);

}  // namespace zelt
