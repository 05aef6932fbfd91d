#pragma once
// A skin's text style on a control: its font size and its text colour.

#include <QWidget>

#include "app/skin_layout.h"

namespace zelt::gui {

// Applies the style to the control named in it under `root`; a control not there is left alone.
void ApplySkinTextStyle(QWidget& root, const SkinTextStyle& style);

}  // namespace zelt::gui
