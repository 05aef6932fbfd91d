#include "keys/left_click_guard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelt {
namespace {

class Texts : public StringTable {
 public:
  std::string Text(std::string_view id) const override {
    return id == kLeftClickStringId ? "Left Click" : "";
  }
};

// Both forms of the rule on the same key modes: the menu's (some button must still click left
// afterwards) and the gun keys' (only the one left click there is is kept).
TEST(LeftClickGuard, TheMenuKeepsOneLeftClickTheGunKeysOnlyTheLastOne) {
  const std::string left = "Left Click";
  struct Case {
    std::vector<std::string> captions;
    int button;
    std::string new_caption;
    bool keeps;       // KeepsLeftClick
    bool takes_last;  // TakesLastLeftClick
  };
  const Case cases[] = {
      {{left, "Right Click", "A"}, 1, "Gun 1", false, true},  // the only left click
      {{left, "Right Click", "A"}, 2, "Gun 1", true, false},  // another button
      {{left, left, "A"}, 1, "Gun 1", true, false},           // a second left click stays
      {{"A", "Right Click", "B"}, 2, "Gun 1", false, false},  // none to keep
      {{"A", "Right Click", "B"}, 2, left, true, false},      // the button becomes one
      {{left, "Right Click", "A"}, 1, left, true, false},     // left click again
  };
  const Texts texts;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "button " << c.button << " takes " << c.new_caption
                                    << " among " << c.captions[0] << ", " << c.captions[1]);
    EXPECT_EQ(KeepsLeftClick(c.captions, c.button, c.new_caption, texts), c.keeps);
    EXPECT_EQ(TakesLastLeftClick(c.captions, c.button, c.new_caption, texts), c.takes_last);
  }
}

}  // namespace
}  // namespace zelt
