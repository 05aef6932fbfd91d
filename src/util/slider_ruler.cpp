/*
 * Scans step-wide intervals after start: with start 10 and step 20, x 35 satisfies 30 < 35 <= 50,
 * so it snaps to 1.
 */
#include "util/slider_ruler.h"

namespace zelt {

int GetSliderRulerByX(int x, int count, int start, int step) {
  if (x <= start) return 0;
  for (int i = 0; i <= count - 2; ++i) {
    if (start + step * i < x && x <= start + step * (i + 1)) return i;
  }
  return count - 1;
}

}  // namespace zelt
