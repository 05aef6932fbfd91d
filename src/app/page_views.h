#pragma once
// What the window's pages show that follows from the editors' state and the settings, kept out
// of the widgets: the page a read opens on, the text of a DPI value, the lit marks of a row.

#include <string>

#include "keys/button_editor.h"
#include "util/string_table.h"

namespace zelt {

// The current-page marker: which page the page buttons show as selected.
enum class PageMarker { kOffice, kGaming, kAdvanced, kLighting, kMacros, kEngineer };

// The page a configuration opens on: the office page for key mode 1, the gaming page for 2.
PageMarker PageOfKeyMode(const ButtonEditor& buttons);
// The key mode a page edits (1 office, 2 gaming); 0 for the other pages.
int KeyModeOfPage(PageMarker page);

// The text of DPI value index `index` (0 to 11: Str300 to Str311); empty for any other index.
std::string DpiValueText(int index, const StringTable& texts);

// Whether mark `mark` (1-based) of a row showing `value` (1-based) is lit: only the value's own
// mark when `only_value` (the DPILED_Status setting), otherwise every mark up to it.
bool MarkLit(int mark, int value, bool only_value);

// Where a menu of `menu_width` × `menu_height` opens for a control at `left`, `top` of
// `width` × `height` in a window of `window_width` × `window_height`: from the control's centre
// towards the right and down, or towards the left (up) when it would not fit.
struct MenuPosition {
  int left = 0;
  int top = 0;
  bool operator==(const MenuPosition&) const = default;
};
MenuPosition PlaceKeyMenu(int left, int top, int width, int height, int menu_width, int menu_height,
                          int window_width, int window_height);

// Whether bit `bit` of `bits` is set (the key mode switch options).
bool BitSet(unsigned bits, int bit);

}  // namespace zelt
