#pragma once
// The macro recorder: turns key messages and mouse-button flags into the event lines of the
// selected macro, with delay lines between events by the delay mode, within a byte budget.
//
// Serialisation: the key handler (called on the capture's thread), the mouse hook and the
// worker's passes all take one lock, so every line, every change of bytes used and of the last
// event time happens in one order. The lines go to a RecorderLineList under that lock; a window
// hands them on to its user-interface thread in the order they come.

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "device/clock.h"
#include "macros/event_line.h"
#include "macros/input_sink.h"
#include "macros/keyboard_hook.h"
#include "macros/recorder_line_list.h"

namespace zelt {

// Byte budgets of a recording and the room kept for the last events.
inline constexpr int kRecordingCapacityEeprom = 186;
inline constexpr int kRecordingCapacityDriver = 1980;
inline constexpr int kEndReserveNoDelay = 6;
inline constexpr int kEndReserveWithDelays = 12;
// The longest pause recorded before a mouse button line (five delay events).
inline constexpr std::uint32_t kMaxMouseDelayMs = kMaxDelayLineMs;

struct RecorderDelay {
  MacroDelayMode mode = MacroDelayMode::kRecorded;
  std::uint32_t fixed_ms = 32;  // 0..2040, fixed mode only
};

// What a recording takes: everything, or only the left button (the fire editor's recorder).
enum class RecordedInput { kKeysAndButtons, kLeftButtonOnly };

// Where insert recording puts its lines: before the selected row (Insert Key Front) or after it
// (Insert Key Back).
enum class InsertPlacement { kFront, kBack };

class MacroRecorder : public InputSink {
 public:
  enum class Worker { kThread, kCallerDriven };

  // With Worker::kCallerDriven no thread is started and the caller runs the worker's passes
  // itself with PollMouseFlags (single-threaded virtual-time runs).
  MacroRecorder(Clock& clock, RecorderLineList& lines, Worker worker = Worker::kThread);
  ~MacroRecorder() override;
  MacroRecorder(const MacroRecorder&) = delete;
  MacroRecorder& operator=(const MacroRecorder&) = delete;

  // Called (under no lock, on the thread of the key message) when a key-up found the budget
  // spent: the recording takes nothing more, and the caller stops it as Stop would. That thread
  // is usually the capture's own, so a window hands the call to its user-interface thread
  // (stopping the capture from its own thread would wait for itself).
  void SetEndedByBudget(std::function<void()> ended) { ended_by_budget_ = std::move(ended); }

  // A full recording into the emptied list of the selected macro. False (nothing starts)
  // without a selected macro or while a recording runs.
  bool StartFull(bool macro_selected, int capacity, RecorderDelay delay,
                 RecordedInput input = RecordedInput::kKeysAndButtons);
  // Insert recording at content row `selected_row`; `record_length` is the macro's record length
  // L. False (nothing starts) without a selected row, when L leaves no room, or while a
  // recording runs.
  bool StartInsert(int capacity, RecorderDelay delay, int record_length, int selected_row,
                   InsertPlacement placement);
  // Stops capturing and waits for the worker; the caller encodes (and for a full recording
  // saves) the lines afterwards.
  void Stop();

  // InputSink: key messages go through the key-message counter to KeyboardHook1Receive.
  void OnKeyMessage(int virtual_key, bool down) override;
  void OnMouseButton(MouseButton button, bool down) override;

  // The key handler for one key message.
  void KeyboardHook1Receive(int virtual_key, int count, KeyKind kind);
  // While set, left-button messages set no flag: the pointer is over a button that starts or
  // stops a recording, so the click that stops it is not recorded.
  void SetLeftClickExclusion(bool excluded) { left_click_excluded_ = excluded; }
  // One pass of the worker over the mouse flags.
  void PollMouseFlags();

  bool recording() const;
  bool full() const;
  int bytes_used() const;

 private:
  void StartLocked(int capacity, RecorderDelay delay);
  // The key handler's steps; true when the recording ended by its budget.
  bool ReceiveLocked(int virtual_key, KeyKind kind);
  void PollLocked();
  void AddDelayModeLineLocked();
  // Adds one line where the recording puts lines; `event` lines move the selection.
  void AddLineLocked(const std::string& line, bool event);
  void KeyDelayLocked();
  void RefreshMacroMouseTime();
  void AddMouseDelayLinesLocked(std::uint32_t milliseconds);
  void RunWorker();

  Clock& clock_;
  RecorderLineList& lines_;
  const Worker worker_mode_;
  std::function<void()> ended_by_budget_;
  KeyboardHook hook_;

  mutable std::mutex mutex_;
  std::condition_variable flags_set_;
  bool recording_ = false;
  bool stop_worker_ = false;
  bool pass_pending_ = false;  // a flag was set (or a recording began) since the last pass
  bool ended_ = false;         // set by ReceiveLocked when the budget ended the recording
  bool insert_ = false;
  RecordedInput input_ = RecordedInput::kKeysAndButtons;
  InsertPlacement placement_ = InsertPlacement::kFront;
  int insert_position_ = 0;
  int capacity_ = kRecordingCapacityEeprom;
  int bytes_used_ = 0;
  int end_reserve_ = kEndReserveWithDelays;
  RecorderDelay delay_;
  std::optional<std::uint64_t> last_time_;
  int last_key_ = -1;
  bool full_ = false;
  // Down and up of each button, in the order the worker examines them.
  std::array<bool, 10> mouse_flags_{};
  std::atomic<bool> left_click_excluded_{false};
  std::thread worker_;
};

}  // namespace zelt
