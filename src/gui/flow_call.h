#pragma once
// The window starts flows from its buttons and menus. What a flow came to, the flow UI has already
// shown the user (a message, the overlays, the progress window), so the window drops it, here
// only: this is the one place of the window that names what a flow returns.

#include "app/flow_outcome.h"

namespace zelt::gui {

// Drops the outcome of a flow the window started: the flow UI has shown it.
inline void FlowShown(FlowOutcome /*shown_by_the_flow_ui*/) {}

}  // namespace zelt::gui
