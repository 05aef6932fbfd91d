#pragma once
// A skin's text style on a control (its font size and text colour), a skin colour with a
// fallback, and the look of the macro and fire lists in a skin's colours.

#include <QColor>
#include <QString>
#include <QWidget>
#include <string_view>

#include "app/skin_layout.h"

namespace zelt::gui {

// Applies the style to the control named in it under `root`; a control not there is left alone.
void ApplySkinTextStyle(QWidget& root, const SkinTextStyle& style);

// The colour the skin gave under `key` ("Color_F_LBack"), or `fallback` where it gave none.
QColor SkinColourOr(const SkinLayout& skin, std::string_view key, QColor fallback);

// The style sheet of the macro and fire lists, their fields and their context panels: lists and
// fields in the macro page's colours with the skin's item height, the selected row in the
// selection colours, context entries in the entry colours and, under the pointer, white on the
// macro highlight. Text colours of labels are left to their text styles.
QString MacroListStyleSheet(const SkinLayout& skin);

}  // namespace zelt::gui
