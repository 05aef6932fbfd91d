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

}  // namespace zelt
