#pragma once
// The library's text (UTF-8) as Qt's.

#include <QString>
#include <string_view>

namespace zelt::gui {

inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace zelt::gui
