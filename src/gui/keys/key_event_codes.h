#pragma once
// A Qt key press as the key dialogs take it: the Windows virtual-key code of the key (through the
// keysym table the recorder uses) and the modifiers held with it.

#include "keys/combination_key_dialog.h"

class QKeyEvent;

namespace zelt::gui {

// The virtual-key code of the pressed key, or kUnknownVirtualKey for a key the table lacks. The
// X11 and Wayland platforms report the key's keysym; a platform that reports none (the offscreen
// one) still gives the Latin-1 keys, whose Qt key numbers are their keysyms.
int VirtualKeyOfEvent(const QKeyEvent& event);

// Shift, Ctrl and Alt held while the key went down.
HeldModifiers HeldModifiersOfEvent(const QKeyEvent& event);

}  // namespace zelt::gui
