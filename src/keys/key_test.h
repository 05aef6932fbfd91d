#pragma once
// The factory key test: a worker polls the mouse's button-status word back to back and asks for
// the on-screen button of each pressed hardware button to blink; a one-second timer counts down
// and ends the test after five quiet seconds. The worker never draws: it asks the view, whose
// implementation hands each request to the user-interface thread.

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

#include "device/clock.h"
#include "device/device_link.h"
#include "keys/key_test_view.h"

namespace zelt {

inline constexpr unsigned kTestTimerMs = 1000;
inline constexpr std::uint32_t kBlinkStepMs = 500;

// The buttons (1..9) whose bits are set in a button-status word, in table order. Bits 6, 7 and
// 11..15 belong to no button.
std::vector<int> PressedButtons(std::uint16_t status);

class KeyTest {
 public:
  enum class Worker { kThread, kCallerDriven };

  // `clock` times the blinks. With Worker::kCallerDriven no thread is started and the caller runs
  // the worker's steps itself with PollOnce (single-threaded virtual-time runs). The test shows
  // nothing until a view is set.
  KeyTest(DeviceLink& link, Clock& clock, Worker worker = Worker::kThread);
  ~KeyTest();
  KeyTest(const KeyTest&) = delete;
  KeyTest& operator=(const KeyTest&) = delete;

  // The screen the test shows itself on from now on; null for none. A running test is ended
  // first, on the view it ran with, so the worker never calls a view that is being taken away:
  // a view clears itself here before it goes.
  void SetView(KeyTestView* view);

  // btn_TestKeysClick. Does nothing while a test runs. The test holds the mouse
  // (DeviceLink::HoldDevice) until it ends, so no other program's reports come between its polls;
  // when another program keeps the mouse too long the test does not start and the wait's error
  // says why.
  Status btn_TestKeysClick();
  // One tick of TestTimer: counts down while no blink runs and ends the test on the sixth quiet
  // tick; a running blink restarts the countdown.
  void TestTimerTimer();
  // Ends a running test: the worker is told to stop and waited for (it stops between polls, and
  // a blink already under way finishes first), then the session is reloaded and closed.
  void End();

  bool running() const { return running_; }
  bool blinking() const { return state_.load() == WorkerState::kBlinking; }

  // One step of the worker: reads the status word (a failed read counts as no button) and blinks
  // each pressed button in table order. Returns without blinking once the test is ending.
  void PollOnce();

 private:
  enum class WorkerState { kPolling, kBlinking, kStopping };

  void Blink(int button);
  void RunWorker();

  DeviceLink& link_;
  std::optional<DeviceLink::Hold> hold_;
  Clock& clock_;
  // Never null: a view that shows nothing stands in for none. Changed only while no worker runs.
  KeyTestView* view_;
  const Worker worker_mode_;
  bool running_ = false;
  int countdown_ = 0;
  // Written by the worker (blink start and end) and by the timer (the decision to end), so a blink
  // can never start after the timer found the test quiet and ended it.
  std::atomic<WorkerState> state_{WorkerState::kPolling};
  std::atomic<bool> stop_requested_{false};
  std::thread worker_;
};

}  // namespace zelt
