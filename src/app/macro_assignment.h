#pragma once
// Giving a button a library macro: the slot choice for the mouse's six macro slots, the
// assignment from the main page and from the engineer page, and the driver-only assignment into
// the driver macro list. Assignments change only the editor state (codes, profile copy, slots,
// macro page copies, driver macro list); the mouse receives them at the next apply.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "config/config_image.h"
#include "keys/button_editor.h"
#include "macros/driver_macro_list.h"
#include "macros/macro_library.h"
#include "macros/macro_slots.h"
#include "util/string_table.h"

namespace zelt {

// SlotForMacro (FindBaseMacroCount): the slot (1..6) for the macro whose name field is given,
// from the eighteen button codes with the selected button's code blanked; nothing when there is
// none.
std::optional<int> SlotForMacro(std::span<const std::string> codes, const MacroSlots& slots,
                                std::span<const std::uint8_t> name_field);
// The same over slots 1..4 only (FindBaseMacroIndex).
std::optional<int> SlotForMacroOfFour(std::span<const std::string> codes, const MacroSlots& slots,
                                      std::span<const std::uint8_t> name_field);

// What an assignment changes.
struct MacroAssignmentTarget {
  ButtonEditor& buttons;
  WorkingCopies& copies;
  MacroSlots& macro_slots;
  DriverMacroList& driver_macros;
  // What the buttons' captions are, for the left-click guard: the caption of a code, and the
  // language whose left-click text the guard looks for.
  CaptionOfCode caption;
  const StringTable& texts;
};

struct MacroAssignment {
  // kNone when the button got the macro; kNoSlot, kNoLeftClick (Str108; the button is then a left
  // click), kBadStopMode otherwise, with the button's code unchanged.
  MacroRefusal refusal = MacroRefusal::kNone;
  std::string code;  // the button's code afterwards
  int slot = 0;      // 1..6, or the driver macro list element, when assigned
};

// The main page (LB_NameClick, mouse-memory mode) for button 1..9 of key mode 1..2, with the
// library entry `entry` (name field, then 224-byte record). `engineer_page`: only slots 1..4.
MacroAssignment AssignMacroToSlot(MacroAssignmentTarget target, int key_mode, int button,
                                  std::span<const std::uint8_t> entry, bool engineer_page);
// ChangeProfile1StringForDriverMode: the driver-only assignment of a 2048-byte library entry.
// kNoSlot when the entry would be element 32 or later, which no button code can address.
MacroAssignment ChangeProfile1StringForDriverMode(MacroAssignmentTarget target, int key_mode,
                                                  int button, std::span<const std::uint8_t> entry);

// The language string the window shows for a refusal ("Str106"), empty when it stays silent.
std::string_view MacroRefusalStringId(MacroRefusal refusal);

// The left-click guard: true when some button of `key_mode` other than `button` still clicks
// left, so `button` may take another function.
bool KeepsLeftClick(const ButtonEditor& buttons, int key_mode, int button);

}  // namespace zelt
