#include "macros/keyboard_hook.h"

namespace zelt {

void KeyboardHook::KeyMessage(int virtual_key, bool down) {
  count_ = down ? count_ + 1 : 0;
  if (!enabled_ || !on_receive_) return;
  const KeyKind kind = count_ == 0   ? KeyKind::kUp
                       : count_ == 1 ? KeyKind::kFirstDown
                                     : KeyKind::kFurtherDown;
  on_receive_(virtual_key, count_, kind);
}

}  // namespace zelt
