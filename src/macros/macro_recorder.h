#pragma once
// The macro recorder: turns key messages and mouse-button flags into the event lines of the
// selected macro, with delay lines between events by the delay mode, within a byte budget.
//
// Every line counts the bytes the macro encoder writes for it (EventLineBytes). Besides the
// budget, a recording has the room its record leaves: an event is taken only when its lines and
// the releases of every press still held fit into that room, so a recording always encodes.
// When an event does not fit, the recording ends by itself. Whenever a recording ends, the
// presses still held get their releases, so the macro never leaves a key or button down.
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
#include <vector>

#include "config/event_line.h"
#include "device/clock.h"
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

// Takes the key that stopped a recording out of its lines: the last press of `virtual_key`, the
// first release of that key after it, and the delay lines that are left at the end. Nothing
// changes when the key's press is not among the lines.
void RemoveStopKey(std::vector<std::string>& lines, int virtual_key);

class MacroRecorder : public InputSink {
 public:
  enum class Worker { kThread, kCallerDriven };

  // With Worker::kCallerDriven no thread is started and the caller runs the worker's passes
  // itself with PollMouseFlags (single-threaded virtual-time runs).
  MacroRecorder(Clock& clock, RecorderLineList& lines, Worker worker = Worker::kThread);
  ~MacroRecorder() override;
  MacroRecorder(const MacroRecorder&) = delete;
  MacroRecorder& operator=(const MacroRecorder&) = delete;

  // Called (under no lock, on the thread of the key message or of the worker) when an event found
  // the budget spent or no room left: the recording takes nothing more, and the caller stops it
  // as Stop would. That thread is the capture's or the worker's, so a window hands the call to
  // its user-interface thread (stopping the capture from its own thread would wait for itself).
  void SetEndedByBudget(std::function<void()> ended) { ended_by_budget_ = std::move(ended); }

  // A full recording into the emptied list of the selected macro; `room` is the event bytes its
  // lines may take (MacroEventRoom of the empty list). False (nothing starts) without a selected
  // macro or while a recording runs.
  bool StartFull(bool macro_selected, int capacity, int room, RecorderDelay delay,
                 RecordedInput input = RecordedInput::kKeysAndButtons);
  // Insert recording at content row `selected_row`; `record_length` is the length L of the
  // macro's record as its lines encode now, `room` the event bytes lines added to them may take
  // (MacroEventRoom). False (nothing starts) without a selected row, when L leaves no budget or
  // there is no room, or while a recording runs.
  bool StartInsert(int capacity, int room, RecorderDelay delay, int record_length, int selected_row,
                   InsertPlacement placement);
  // Takes the mouse flags still set, releases what is held, stops capturing and waits for the
  // worker; the caller encodes (and for a full recording saves) the lines afterwards.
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
  // True once the recording ended by itself because an event did not fit (until the next start).
  bool full() const;
  int bytes_used() const;

 private:
  void StartLocked(int capacity, int room, RecorderDelay delay);
  // The key handler's steps; true when the recording ended by its budget.
  bool ReceiveLocked(int virtual_key, KeyKind kind);
  // One pass over the mouse flags; true when the recording ended by its budget.
  bool PollLocked();
  void AddDelayModeLineLocked();
  // Adds one line where the recording puts lines and counts its bytes; `event` lines move the
  // selection.
  void AddLineLocked(const std::string& line, bool event);
  // The delay lines before a key line or a button line at `now`, by the delay mode.
  std::vector<std::string> KeyDelayLines(std::uint64_t now) const;
  std::vector<std::string> MouseDelayLines(std::uint64_t now) const;
  // Adds `delays` and `event_line` when they fit into the room with the releases of the presses
  // held afterwards; false, adding nothing, when they do not. `release_line` is the line that
  // releases what the event presses (for a release, the event line itself).
  bool AddEventLocked(const std::vector<std::string>& delays, const std::string& event_line,
                      bool press, const std::string& release_line, std::uint64_t now);
  // The recording ends by itself: it takes nothing more and releases what is held.
  void EndFullLocked();
  // Adds the release lines of the presses still held, the latest first.
  void ReleaseHeldLocked();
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
  int room_left_ = 0;  // event bytes more lines may take
  // The release lines of the recorded presses not yet released, in the order of the presses, and
  // the bytes they take.
  std::vector<std::string> held_;
  int held_bytes_ = 0;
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
