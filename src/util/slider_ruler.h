#pragma once
// Where a slider released at a pixel position snaps to. The DPI, AIM, breathing-speed and
// pointer-settings sliders all snap this way, each with its own count, start and step.

namespace zelt {

// `GetSliderRulerByX`: the position (0..count - 1) a slider released at x snaps to: 0 at or left
// of `start`, else the first i with start + step * i < x <= start + step * (i + 1), else the last.
int GetSliderRulerByX(int x, int count, int start, int step);

}  // namespace zelt
