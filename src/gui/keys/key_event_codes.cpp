/*
 * Turns a Qt key press into a Windows virtual-key code through the keysym table, and reads its
 * held modifiers.
 */
#include "gui/keys/key_event_codes.h"

#include <QKeyEvent>

#include "macros/input_sink.h"
#include "macros/linux/x11_keysyms.h"

namespace zelt::gui {

int VirtualKeyOfEvent(const QKeyEvent& event) {
  if (const quint32 keysym = event.nativeVirtualKey(); keysym != 0) {
    return KeysymToVirtualKey(keysym);
  }
  const int key = event.key();
  // Qt key numbers from Key_Space to Key_ydiaeresis, 0x20 to 0xff, equal the Latin-1 keysyms.
  if (key >= Qt::Key_Space && key <= Qt::Key_ydiaeresis) {
    return KeysymToVirtualKey(static_cast<unsigned long>(key));
  }
  return kUnknownVirtualKey;
}

HeldModifiers HeldModifiersOfEvent(const QKeyEvent& event) {
  const Qt::KeyboardModifiers held = event.modifiers();
  return {held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::ControlModifier),
          held.testFlag(Qt::AltModifier)};
}

}  // namespace zelt::gui
