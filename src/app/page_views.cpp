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

bool MarkLit(int mark, int value, bool only_value) {
  return only_value ? mark == value : mark <= value;
}

MenuPosition PlaceKeyMenu(int left, int top, int width, int height, int menu_width, int menu_height,
                          int window_width, int window_height) {
  MenuPosition position;
  position.left =
      left + width + menu_width < window_width ? left + width / 2 : left + width / 2 - menu_width;
  position.top = top + height + menu_height < window_height ? top + height / 2
                                                            : top + height / 2 - menu_height;
  return position;
}

bool BitSet(unsigned bits, int bit) { return (bits >> bit) & 1U; }

}  // namespace zelt
