#pragma once
// The screen side of the key test: the blinking engineer buttons, the Test Keys button with its
// countdown, and the two timers.

#include <string_view>

namespace zelt {

// What the key test asks of the screen and of the window around it.
class KeyTestView {
 public:
  virtual ~KeyTestView() = default;
  // Called on the worker thread: shows or hides the engineer button of `button` (btn_Key101 ..
  // btn_Key109). A window must hand this to its user-interface thread and return at once.
  virtual void SetKeyButtonVisible(int button, bool visible) = 0;
  // The rest are called on the user-interface thread.
  // btn_TestKeys shows a countdown caption ("5...").
  virtual void ShowCountdown(std::string_view caption) = 0;
  // btn_TestKeys shows its own text again.
  virtual void RestoreTestButtonText() = 0;
  virtual void SetTestButtonEnabled(bool enabled) = 0;
  // TestTimer (kTestTimerMs): while it runs, its ticks call KeyTest::TestTimerTimer.
  virtual void SetTestTimerRunning(bool running) = 0;
  // The device presence timer, stopped for the whole test.
  virtual void SetPresenceTimerRunning(bool running) = 0;
  virtual void CloseMenus() = 0;
};

}  // namespace zelt
