#pragma once
// What the window's pages show that follows from the editors' state and the settings, kept out
// of the widgets: the page a read opens on and the key mode a page edits.

#include "keys/button_editor.h"

namespace zelt {

// The current-page marker: which page the page buttons show as selected.
enum class PageMarker { kOffice, kGaming, kAdvanced, kLighting, kMacros, kEngineer };

// The page a configuration opens on: the office page for key mode 1, the gaming page for 2.
PageMarker PageOfKeyMode(const ButtonEditor& buttons);
// The key mode a page edits (1 office, 2 gaming); 0 for the other pages.
int KeyModeOfPage(PageMarker page);
// The page (1..6) a marker's button shows: office and gaming share the main page.
int PageNumberOf(PageMarker page);

}  // namespace zelt
