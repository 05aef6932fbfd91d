#pragma once
// A colour as red, green and blue bytes: indicator colours in the image, skin colours, swatches.

#include <cstdint>

namespace zelt {

struct RgbColour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const RgbColour&) const = default;
};

}  // namespace zelt
