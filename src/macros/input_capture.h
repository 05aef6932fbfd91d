#pragma once
// Capturing keys and mouse buttons system-wide while a macro is recorded. A backend reports each
// raw key message (press, release, auto-repeat) as a Windows virtual-key code, the codes the key
// tables use, and each press or release of the five recorded mouse buttons. It calls its sink on
// a thread of its own; the sink serialises what it does with them.

#include <memory>
#include <string>

#include "macros/input_sink.h"
#include "util/result.h"

namespace zelt {

class InputCapture {
 public:
  virtual ~InputCapture() = default;
  // Starts delivering to `sink` until Stop. An error when the platform facility is missing (no X
  // server, no XInput2): the window then captures inside itself only, and says that recording
  // works only while it has the focus.
  virtual Status Start(InputSink& sink) = 0;
  // Stops delivering; no call reaches the sink after it returns.
  virtual void Stop() = 0;
};

// The X server's XInput2 raw events on the root window: every key and the buttons 1, 2, 3, 8 and
// 9, whichever window has the focus. `display` empty: the DISPLAY variable's.
std::unique_ptr<InputCapture> CreateX11InputCapture(std::string display = {});

}  // namespace zelt
