#pragma once
// X keysyms to the Windows virtual-key codes of the key tables. Shift, Ctrl and Alt of either
// hand give the generic codes 0x10, 0x11 and 0x12, as raw keyboard input reports them; the
// left-/right-hand codes 0xA0..0xA5 never come from a capture.

#include <span>

namespace zelt {

struct KeysymKey {
  unsigned long keysym;
  int virtual_key;
};

// The whole table, for tests.
std::span<const KeysymKey> KeysymKeys();

// The virtual-key code of a keysym (either letter case), or kUnknownVirtualKey.
int KeysymToVirtualKey(unsigned long keysym);

}  // namespace zelt
