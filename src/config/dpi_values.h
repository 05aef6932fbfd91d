#pragma once
// The DPI value table (indexes 0..11, named by the language strings Str300..Str311) and the
// snapping of the sliders that choose from it.

#include <string>

#include "util/string_table.h"

namespace zelt {

inline constexpr int kDpiValueCount = 12;

// The text of value index 0..11 (Str300..Str311; GetDisplayByIndex), the empty text for any
// other index.
std::string DpiValueText(const StringTable& texts, int index);
// The index whose text is `text` in the first `count` entries, or -1.
int DpiValueIndexOfText(const StringTable& texts, const std::string& text, int count);

// The DPI and AIM sliders offer `dpi_count` positions, step 225 div count, start -(step div 4).
int DpiSliderPosition(int x, int dpi_count);
// Where `position` (0..dpi_count - 1) stands on the slider: an x at which a release snaps to it.
// The last position stands at DpiSliderX(dpi_count - 1), the length of the slider's track.
int DpiSliderX(int position, int dpi_count);

}  // namespace zelt
