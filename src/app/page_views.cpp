/*
 * Free functions mapping the buttons' key mode to the page marker a configuration opens on, a
 * marker to the key mode it edits, and a marker to the page number it shows.
 */
#include "app/page_views.h"

namespace zelt {

PageMarker PageOfKeyMode(const ButtonEditor& buttons) {
  return buttons.key_mode() == 2 ? PageMarker::kGaming : PageMarker::kOffice;
}

int KeyModeOfPage(PageMarker page) {
  switch (page) {
    case PageMarker::kOffice:
      return 1;
    case PageMarker::kGaming:
      return 2;
    default:
      return 0;
  }
}

// Office and gaming both give page 1; number 5 belongs to the fire page, which no marker names.
int PageNumberOf(PageMarker page) {
  switch (page) {
    case PageMarker::kOffice:
    case PageMarker::kGaming:
      return 1;
    case PageMarker::kAdvanced:
      return 2;
    case PageMarker::kLighting:
      return 3;
    case PageMarker::kMacros:
      return 4;
    case PageMarker::kEngineer:
      return 6;
  }
  return 1;
}

}  // namespace zelt
