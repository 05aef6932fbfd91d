#pragma once
// The key messages of a capture turned into the recorder's (key, count, kind) events: count is the
// number of key-down messages since the last key-up, and kind is 0 for the first key-down, 1 for
// a key-up and 2 for any further key-down (an auto-repeat, or another key pressed while one is
// held).

#include <functional>

namespace zelt {

enum class KeyKind { kFirstDown = 0, kUp = 1, kFurtherDown = 2 };

class KeyboardHook {
 public:
  using Receive = std::function<void(int virtual_key, int count, KeyKind kind)>;

  explicit KeyboardHook(Receive on_receive) : on_receive_(std::move(on_receive)) {}

  // Events are delivered only while enabled; the count runs either way.
  void set_enabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }

  void KeyMessage(int virtual_key, bool down);

 private:
  Receive on_receive_;
  bool enabled_ = false;
  int count_ = 0;
};

}  // namespace zelt
