#pragma once
// The language pass as data: which control shows which numbered string. The window sets each
// named control's caption from the current language; nothing here knows about widgets.

#include <string>
#include <string_view>
#include <vector>

#include "app/language.h"

namespace zelt {

struct CaptionBinding {
  std::string control;
  std::string string_id;
};

// Every control caption the language pass sets, the page copies 1..4 expanded.
const std::vector<CaptionBinding>& LanguageCaptions();

// A button-function label's text in language `to`: the reverse lookup finds the text's string id
// among the built-in languages, and the label takes that id's text in `to`. A text whose id is
// not found is kept as it is.
std::string RetranslateKeyLabel(std::string_view text, const Language& to);

}  // namespace zelt
