#include "app/page_views.h"

#include "app/language.h"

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

std::string DpiValueText(int index, const StringTable& texts) {
  if (index < 0 || index > 11) return {};
  return texts.Text(LanguageStringId(300 + index));
}

}  // namespace zelt
