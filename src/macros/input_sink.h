#pragma once
// What a capture delivers: key messages as the key tables' virtual-key codes, and the presses
// and releases of the five recorded mouse buttons.

namespace zelt {

// The five buttons a macro records.
enum class MouseButton { kLeft, kRight, kMiddle, kForward, kBackward };

// Virtual-key code of a key the table does not know: its name is "255" and the recorder ignores
// it, though it still counts as a key message.
inline constexpr int kUnknownVirtualKey = 0xFF;

class InputSink {
 public:
  virtual ~InputSink() = default;
  // A key message: a key went down (a further one while held: auto-repeat) or up.
  virtual void OnKeyMessage(int virtual_key, bool down) = 0;
  virtual void OnMouseButton(MouseButton button, bool down) = 0;
};

}  // namespace zelt
