#pragma once
// The library's colours as Qt's.

#include <QColor>

#include "util/rgb_colour.h"

namespace zelt::gui {

inline QColor ToQColor(RgbColour colour) { return QColor(colour.red, colour.green, colour.blue); }

}  // namespace zelt::gui
