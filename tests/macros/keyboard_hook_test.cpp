#include "macros/keyboard_hook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelt {
namespace {

TEST(KeyboardHook, CountsKeyDownsSinceTheLastKeyUp) {
  std::vector<std::string> events;
  KeyboardHook hook([&](int key, int count, KeyKind kind) {
    events.push_back(std::to_string(key) + " " + std::to_string(count) + " " +
                     std::to_string(static_cast<int>(kind)));
  });
  hook.KeyMessage(0x11, true);  // not enabled: counted, not delivered
  hook.KeyMessage(0x11, false);
  hook.set_enabled(true);
  hook.KeyMessage(0x11, true);  // Ctrl
  hook.KeyMessage(0x43, true);  // C while Ctrl is held
  hook.KeyMessage(0x43, true);  // auto-repeat
  hook.KeyMessage(0x43, false);
  hook.KeyMessage(0x11, false);  // the count is already 0
  hook.KeyMessage(0x41, true);
  EXPECT_EQ(events,
            (std::vector<std::string>{"17 1 0", "67 2 2", "67 3 2", "67 0 1", "17 0 1", "65 1 0"}));
}

}  // namespace
}  // namespace zelt
