#include "app/rolling_caption.h"

#include <gtest/gtest.h>

namespace zelt {
namespace {

TEST(RollingCaption, MovesTheFirstCharacterToTheEndWithFourSpacesOncePerHover) {
  RollingCaption rolling;
  rolling.Start("Macro");
  EXPECT_EQ(rolling.Tick(), "acro    M");
  EXPECT_EQ(rolling.Tick(), "cro    Ma");
  // Nine characters roll round in nine ticks; the counter wraps at 20 without new spaces.
  std::string text;
  for (int tick = 3; tick <= 40; ++tick) text = rolling.Tick();
  EXPECT_EQ(text.size(), 9u);
  EXPECT_EQ(rolling.caption(), "Macro");
  // A new hover starts again with the spaces.
  rolling.Start("Ab");
  EXPECT_EQ(rolling.Tick(), "b    A");
}

TEST(RollingCaption, AnEmptyCaptionStaysEmpty) {
  RollingCaption rolling;
  rolling.Start("");
  EXPECT_EQ(rolling.Tick(), "");
}

}  // namespace
}  // namespace zelt
