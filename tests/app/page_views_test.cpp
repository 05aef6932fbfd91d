#include "app/page_views.h"

#include <gtest/gtest.h>

namespace zelt {
namespace {

TEST(PlaceKeyMenu, OpensFromTheLabelsCentreAndTurnsBackAtTheWindowEdges) {
  struct Case {
    int left, top;
    MenuPosition expected;
  };
  // A 150 × 30 label, a 170 × 194 menu, a 1031 × 661 window.
  const Case cases[] = {
      {200, 128, {275, 143}},        // room to the right and below
      {720, 128, {795 - 170, 143}},  // 720 + 150 + 170 passes the right edge: to the left
      {200, 440, {275, 455 - 194}},  // 440 + 30 + 194 reaches the bottom: upwards
      {711, 128, {786 - 170, 143}},  // exactly at the edge counts as not fitting
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlaceKeyMenu(c.left, c.top, 150, 30, 170, 194, 1031, 661), c.expected)
        << c.left << "," << c.top;
  }
}

TEST(MarkLit, LightsOnlyTheValueOrEveryMarkUpToIt) {
  EXPECT_TRUE(MarkLit(3, 3, true));
  EXPECT_FALSE(MarkLit(2, 3, true));
  EXPECT_TRUE(MarkLit(2, 3, false));
  EXPECT_FALSE(MarkLit(4, 3, false));
}

}  // namespace
}  // namespace zelt
