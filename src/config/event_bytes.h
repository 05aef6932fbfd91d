#pragma once
// The bytes of macro events, one vocabulary for the macro and fire macro records, their event
// lines, the recorder and the key dialogs: the event bytes, the press bit, the mouse-button
// events and the modifier bits (keyboard function codes carry the same bits in P1).

#include <cstdint>

namespace zelt {

// Event bytes of the record.
inline constexpr std::uint8_t kEventKeyDown = 0x82;
inline constexpr std::uint8_t kEventKeyUp = 0x02;
inline constexpr std::uint8_t kEventModifierDown = 0x81;
inline constexpr std::uint8_t kEventModifierUp = 0x01;
inline constexpr std::uint8_t kEventDelay = 0xFE;
inline constexpr std::uint8_t kEventMoveX = 0xFB;
inline constexpr std::uint8_t kEventMoveY = 0xFA;
inline constexpr std::uint8_t kEventRepeatStart = 0xFD;
inline constexpr std::uint8_t kEventRepeatEnd = 0xFC;
inline constexpr std::uint8_t kRepeatEndless = 0xFF;  // repeat-start count that never ends

// Set in the event byte of a key, modifier or mouse button going down.
inline constexpr std::uint8_t kEventPressBit = 0x80;

// Mouse buttons by their bit; a button's event byte is 0x20 plus its bit, plus the press bit
// going down.
inline constexpr std::uint8_t kButtonBitLeft = 0x01;
inline constexpr std::uint8_t kButtonBitRight = 0x02;
inline constexpr std::uint8_t kButtonBitMiddle = 0x04;
inline constexpr std::uint8_t kButtonBitForward = 0x08;
inline constexpr std::uint8_t kButtonBitBackward = 0x10;
inline constexpr std::uint8_t kEventMouseButtonBase = 0x20;

constexpr std::uint8_t MouseButtonEvent(std::uint8_t button_bit, bool press) {
  return static_cast<std::uint8_t>(kEventMouseButtonBase | button_bit |
                                   (press ? kEventPressBit : 0));
}
inline constexpr std::uint8_t kEventLeftDown = MouseButtonEvent(kButtonBitLeft, true);  // 0xA1
inline constexpr std::uint8_t kEventLeftUp = MouseButtonEvent(kButtonBitLeft, false);   // 0x21

// Modifier bits: the second byte of a modifier event and P1 of a keyboard function code.
inline constexpr std::uint8_t kModifierCtrl = 0x01;
inline constexpr std::uint8_t kModifierShift = 0x02;
inline constexpr std::uint8_t kModifierAlt = 0x04;
inline constexpr std::uint8_t kModifierWin = 0x08;  // left Windows
inline constexpr std::uint8_t kModifierRightCtrl = 0x10;
inline constexpr std::uint8_t kModifierRightShift = 0x20;
inline constexpr std::uint8_t kModifierRightAlt = 0x40;
inline constexpr std::uint8_t kModifierRightWin = 0x80;

}  // namespace zelt
