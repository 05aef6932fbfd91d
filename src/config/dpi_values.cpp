#include "config/dpi_values.h"

#include "util/slider_ruler.h"

namespace zelt {

std::string DpiValueText(const StringTable& texts, int index) {
  if (index < 0 || index >= kDpiValueCount) return {};
  return texts.Text("Str" + std::to_string(300 + index));
}

int DpiValueIndexOfText(const StringTable& texts, const std::string& text, int count) {
  for (int index = 0; index < count && index < kDpiValueCount; ++index) {
    if (!text.empty() && DpiValueText(texts, index) == text) return index;
  }
  return -1;
}

int DpiSliderPosition(int x, int dpi_count) {
  const int step = 225 / dpi_count;
  return GetSliderRulerByX(x, dpi_count, -(step / 4), step);
}

int DpiSliderX(int position, int dpi_count) {
  // A release snaps to position i from a quarter step left of step * i to three quarters of a
  // step right of it.
  return (225 / dpi_count) * position;
}

}  // namespace zelt
