/*
 * Records live keyboard and mouse-button input as event lines into a RecorderLineList, either
 * appended or inserted after a selected row. Key events arrive through the hook or
 * KeyboardHook1Receive and are written at once. Mouse buttons only set flags, which PollLocked
 * drains on the worker thread or on a PollMouseFlags call. All state is guarded by mutex_, and
 * ended_by_budget_ is called only after the lock is released. Each line is charged to bytes_used_
 * and room_left_; room_left_ always keeps the release lines of held keys and buttons free, so Stop
 * or a full budget can close them.
 */
#include "macros/macro_recorder.h"

#include <algorithm>
#include <utility>

#include "config/event_bytes.h"
#include "config/key_tables.h"
#include "util/thread_priority.h"

namespace zelt {
namespace {

// Event bytes of each button's down and up, in the order the worker examines the flags.
constexpr std::array<std::uint8_t, 10> kFlagEvents = {
    MouseButtonEvent(kButtonBitLeft, true),     MouseButtonEvent(kButtonBitLeft, false),
    MouseButtonEvent(kButtonBitRight, true),    MouseButtonEvent(kButtonBitRight, false),
    MouseButtonEvent(kButtonBitMiddle, true),   MouseButtonEvent(kButtonBitMiddle, false),
    MouseButtonEvent(kButtonBitForward, true),  MouseButtonEvent(kButtonBitForward, false),
    MouseButtonEvent(kButtonBitBackward, true), MouseButtonEvent(kButtonBitBackward, false)};

// Indexes kFlagEvents by the MouseButton enumerator's value, so that array must list the buttons
// in the enumerators' order, each down before its up.
constexpr std::size_t FlagIndex(MouseButton button, bool down) {
  return static_cast<std::size_t>(button) * 2 + (down ? 0 : 1);
}

// The modifier bit a key is recorded as; 0 for other keys.
std::uint8_t ModifierBitOf(int virtual_key) {
  switch (virtual_key) {
    case kVirtualKeyCtrl:
      return kModifierCtrl;
    case kVirtualKeyShift:
      return kModifierShift;
    case kVirtualKeyAlt:
      return kModifierAlt;
    case kVirtualKeyLeftWindows:
      return kModifierWin;
    case kVirtualKeyRightWindows:
      return kModifierRightWin;
    default:
      return 0x00;
  }
}

constexpr std::string_view kUnknownKeyName = "255";

// The line of a press or release of a key the key tables know.
std::string KeyEventLine(int virtual_key, bool down) {
  const std::uint8_t modifier = ModifierBitOf(virtual_key);
  return modifier != 0
             ? ModifierLine(down, modifier)
             : KeyLine(down, VirtualKeyToName(virtual_key), VirtualKeyToUsage(virtual_key));
}

// The bytes the encoder writes for a line. The recorder builds its lines with the line builders,
// so they always encode.
int LineBytes(std::string_view line) {
  const auto bytes = EventLineBytes(line);
  // A line that does not encode counts as 0 bytes.
  return bytes ? static_cast<int>(bytes->size()) : 0;
}

int LinesBytes(const std::vector<std::string>& lines) {
  int bytes = 0;
  for (const auto& line : lines) bytes += LineBytes(line);
  return bytes;
}

// A delay of `milliseconds` as lines of at most 2040 ms each: one per full 2040 ms and one for
// the rest when it is not 0.
std::vector<std::string> SplitDelay(std::uint32_t milliseconds) {
  // With a 2040 ms limit, 5000 ms gives two full lines and one of 920 ms; exactly 4080 ms gives
  // two lines and no remainder.
  std::vector<std::string> lines(milliseconds / kMaxDelayEventMs, DelayLine(kMaxDelayEventMs));
  if (const std::uint32_t rest = milliseconds % kMaxDelayEventMs; rest != 0) {
    lines.push_back(DelayLine(rest));
  }
  return lines;
}

}  // namespace

MacroRecorder::MacroRecorder(Clock& clock, RecorderLineList& lines, Worker worker)
    : clock_(clock),
      lines_(lines),
      worker_mode_(worker),
      hook_([this](int virtual_key, int, KeyKind kind) {
        // Called from hook_.KeyMessage, which OnKeyMessage invokes with mutex_ held. The ending is
        // handed out through ended_ so the callback can run unlocked.
        if (ReceiveLocked(virtual_key, kind)) ended_ = true;
      }) {}

// Stopping joins the worker before the members it uses are destroyed.
MacroRecorder::~MacroRecorder() { Stop(); }

bool MacroRecorder::StartFull(bool macro_selected, int capacity, int room, RecorderDelay delay,
                              RecordedInput input) {
  if (!macro_selected) return false;
  std::lock_guard lock(mutex_);
  if (recording_) return false;
  insert_ = false;
  input_ = input;
  bytes_used_ = 0;
  StartLocked(capacity, room, delay);
  return true;
}

bool MacroRecorder::StartInsert(int capacity, int room, RecorderDelay delay, int record_length,
                                int selected_row, InsertPlacement placement) {
  std::lock_guard lock(mutex_);
  // Refused when already recording, with no selected row, with a record already at capacity, or
  // with no room left.
  if (recording_ || selected_row < 0 || record_length >= capacity || room <= 0) return false;
  insert_ = true;
  input_ = RecordedInput::kKeysAndButtons;
  placement_ = placement;
  insert_position_ = selected_row;
  // The budget starts from the existing record's length, so capacity_ bounds the whole record, not
  // just the inserted part.
  bytes_used_ = record_length;
  StartLocked(capacity, room, delay);
  return true;
}

void MacroRecorder::StartLocked(int capacity, int room, RecorderDelay delay) {
  capacity_ = capacity;
  room_left_ = room;
  delay_ = delay;
  // Presses stop end_reserve_ bytes short of capacity_, leaving space for what follows them; the
  // reserve depends on whether delay lines are written.
  end_reserve_ = delay.mode == MacroDelayMode::kNone ? kEndReserveNoDelay : kEndReserveWithDelays;
  mouse_flags_.fill(false);
  full_ = false;
  held_.clear();
  held_bytes_ = 0;
  // With no previous event time, the first event gets no delay line.
  last_time_.reset();
  last_key_ = -1;
  recording_ = true;
  stop_worker_ = false;
  // Makes the worker's first pass run right away, and that pass adds the delay-mode line to an
  // empty list.
  pass_pending_ = true;
  hook_.set_enabled(true);
  if (worker_mode_ == Worker::kThread) worker_ = std::thread([this] { RunWorker(); });
}

void MacroRecorder::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (recording_) {
      // What the capture delivered before the stop is part of the recording, though the worker
      // may not have reached it yet.
      PollLocked();
      // Then each key or button still held gets its release line.
      ReleaseHeldLocked();
    }
    hook_.set_enabled(false);
    recording_ = false;
    stop_worker_ = true;
    insert_ = false;
    last_time_.reset();
  }
  flags_set_.notify_all();
  // Joined outside the lock, since the worker must take mutex_ to see stop_worker_ and return.
  if (worker_.joinable()) worker_.join();
}

void MacroRecorder::OnKeyMessage(int virtual_key, bool down) {
  bool ended = false;
  {
    std::lock_guard lock(mutex_);
    hook_.KeyMessage(virtual_key, down);
    // Cleared on read so that one ending triggers the callback once.
    ended = std::exchange(ended_, false);
  }
  // Called after the lock is released so the callback can use the recorder's accessors, which take
  // the non-recursive mutex_.
  if (ended && ended_by_budget_) ended_by_budget_();
}

void MacroRecorder::KeyboardHook1Receive(int virtual_key, int, KeyKind kind) {
  bool ended = false;
  {
    std::lock_guard lock(mutex_);
    ended = ReceiveLocked(virtual_key, kind);
  }
  if (ended && ended_by_budget_) ended_by_budget_();
}

bool MacroRecorder::ReceiveLocked(int virtual_key, KeyKind kind) {
  // Recordings limited to the left button ignore keys, and keys the tables name as unknown are
  // dropped.
  if (!recording_ || input_ == RecordedInput::kLeftButtonOnly) return false;
  const std::string_view name = VirtualKeyToName(virtual_key);
  if (name == kUnknownKeyName) return false;
  // The first line of an empty list must be the delay-mode line.
  if (lines_.empty()) AddDelayModeLineLocked();

  if (kind == KeyKind::kFurtherDown) {
    // A further-down of the last key is auto-repeat. A further-down of another key, such as A
    // still held after B was pressed, counts as a new press, and AddEventLocked does not hold A
    // twice.
    if (virtual_key == last_key_) return false;  // auto-repeat of the key held down
    kind = KeyKind::kFirstDown;
  }
  const bool press = kind == KeyKind::kFirstDown;
  last_key_ = virtual_key;
  // A press needs the budget's end reserve left; a release is taken below the capacity.
  if (bytes_used_ > (press ? capacity_ - end_reserve_ : capacity_) || bytes_used_ >= capacity_) {
    EndFullLocked();
    return true;
  }
  const std::uint64_t now = clock_.NowMs();
  // The release line is passed along so a press can be held and its release bytes reserved in
  // room_left_.
  if (!AddEventLocked(KeyDelayLines(now), KeyEventLine(virtual_key, press), press,
                      KeyEventLine(virtual_key, false), now)) {
    EndFullLocked();
    return true;
  }
  return false;
}

std::vector<std::string> MacroRecorder::KeyDelayLines(std::uint64_t now) const {
  if (delay_.mode == MacroDelayMode::kNone || !last_time_) return {};
  if (delay_.mode == MacroDelayMode::kRecorded) {
    // A recorded gap between keys becomes one line, capped at kMaxDelayEventMs.
    return {DelayLine(
        static_cast<std::uint32_t>(std::min<std::uint64_t>(now - *last_time_, kMaxDelayEventMs)))};
  }
  return {DelayLine(delay_.fixed_ms)};
}

std::vector<std::string> MacroRecorder::MouseDelayLines(std::uint64_t now) const {
  if (delay_.mode == MacroDelayMode::kNone || !last_time_) return {};
  // Mouse gaps are capped at kMaxMouseDelayMs instead and, like fixed delays, are split into
  // several delay lines.
  return SplitDelay(
      delay_.mode == MacroDelayMode::kRecorded
          ? static_cast<std::uint32_t>(std::min<std::uint64_t>(now - *last_time_, kMaxMouseDelayMs))
          : delay_.fixed_ms);
}

bool MacroRecorder::AddEventLocked(const std::vector<std::string>& delays,
                                   const std::string& event_line, bool press,
                                   const std::string& release_line, std::uint64_t now) {
  // Held lines are matched by text, so pressing something already held adds no second release.
  const auto held = std::find(held_.begin(), held_.end(), release_line);
  const bool was_held = held != held_.end();
  int held_after = held_bytes_;
  if (press && !was_held) held_after += LineBytes(release_line);
  if (!press && was_held) held_after -= LineBytes(release_line);
  // The held release bytes after this event must still fit. With room_left_ 10, a 2-byte delay, a
  // 2-byte press and held releases growing from 2 to 4 bytes, 8 bytes are needed and fit; with
  // room_left_ 7 the event is refused and recording ends.
  if (LinesBytes(delays) + LineBytes(event_line) + held_after > room_left_) return false;

  for (const auto& delay : delays) AddLineLocked(delay, false);
  AddLineLocked(event_line, true);
  // Time is tracked only when delays are recorded; otherwise last_time_ stays empty.
  if (delay_.mode != MacroDelayMode::kNone) last_time_ = now;
  if (press && !was_held) held_.push_back(release_line);
  if (!press && was_held) held_.erase(held);
  held_bytes_ = held_after;
  return true;
}

void MacroRecorder::EndFullLocked() {
  full_ = true;
  // Held releases are written while recording_ is still set, closing every pressed key and button.
  ReleaseHeldLocked();
  recording_ = false;
  hook_.set_enabled(false);
}

void MacroRecorder::ReleaseHeldLocked() {
  // The room always keeps these bytes free.
  for (auto line = held_.rbegin(); line != held_.rend(); ++line) AddLineLocked(*line, true);
  held_.clear();
  held_bytes_ = 0;
}

void MacroRecorder::OnMouseButton(MouseButton button, bool down) {
  {
    std::lock_guard lock(mutex_);
    if (!recording_) return;
    if (button == MouseButton::kLeft && left_click_excluded_) return;
    if (button != MouseButton::kLeft && input_ == RecordedInput::kLeftButtonOnly) return;
    // Only a flag is set, so repeated downs of one button before a pass collapse into one event.
    mouse_flags_[FlagIndex(button, down)] = true;
    pass_pending_ = true;
  }
  flags_set_.notify_all();
}

void MacroRecorder::PollMouseFlags() {
  bool ended = false;
  {
    std::lock_guard lock(mutex_);
    ended = PollLocked();
  }
  if (ended && ended_by_budget_) ended_by_budget_();
}

bool MacroRecorder::PollLocked() {
  pass_pending_ = false;
  if (!recording_) return false;
  if (lines_.empty()) AddDelayModeLineLocked();
  // Flags are drained in kFlagEvents order, so a pending down and up of one button are written
  // down first. Across buttons the order follows the buttons, not the order the events arrived.
  for (std::size_t i = 0; i < mouse_flags_.size(); ++i) {
    if (!mouse_flags_[i]) continue;
    const bool down = i % 2 == 0;
    mouse_flags_[i] = false;
    const std::uint64_t now = clock_.NowMs();
    // For an up, the event line is its own release line and removes the held entry; an up with no
    // held down is still written.
    const std::string release_line = *MouseButtonLine(kFlagEvents[down ? i + 1 : i]);
    if (bytes_used_ > (down ? capacity_ - end_reserve_ : capacity_) ||
        !AddEventLocked(MouseDelayLines(now), *MouseButtonLine(kFlagEvents[i]), down, release_line,
                        now)) {
      EndFullLocked();
      return true;
    }
  }
  return false;
}

void MacroRecorder::AddDelayModeLineLocked() {
  lines_.AppendLine(FormatDelayModeLine({delay_.mode, delay_.fixed_ms}));
}

void MacroRecorder::AddLineLocked(const std::string& line, bool event) {
  const int bytes = LineBytes(line);
  bytes_used_ += bytes;
  room_left_ -= bytes;
  if (!insert_) {
    lines_.AppendLine(line);
    if (event) lines_.SelectRow(lines_.row_count() - 1);
    return;
  }
  // kFront places lines right after row insert_position_, and other placements one row later.
  // Advancing insert_position_ keeps consecutive lines in order.
  lines_.InsertLine(insert_position_ + (placement_ == InsertPlacement::kFront ? 1 : 2), line);
  ++insert_position_;
  if (event) lines_.SelectRow(insert_position_);
}

void MacroRecorder::RunWorker() {
  LowerCurrentThreadPriority();
  std::unique_lock lock(mutex_);
  for (;;) {
    // The predicate absorbs spurious wakeups; PollLocked clears pass_pending_.
    flags_set_.wait(lock, [this] { return stop_worker_ || pass_pending_; });
    if (stop_worker_) return;
    if (PollLocked() && ended_by_budget_) {
      // The lock is released around the callback for the same reason as in OnKeyMessage.
      lock.unlock();
      ended_by_budget_();
      lock.lock();
    }
  }
}

void RemoveStopKey(std::vector<std::string>& lines, int virtual_key) {
  const std::string press = KeyEventLine(virtual_key, true);
  const auto pressed = std::find(lines.rbegin(), lines.rend(), press);
  if (pressed == lines.rend()) return;
  const auto at = std::prev(pressed.base());
  const auto released = std::find(at, lines.end(), KeyEventLine(virtual_key, false));
  // The release is erased first because it lies after at; erasing at first would invalidate
  // released.
  if (released != lines.end()) lines.erase(released);
  lines.erase(at);
  // A pause before the end plays nothing.
  while (lines.size() > 1 && EventLineTypeOf(lines.back()) == EventLineType::kDelay) {
    lines.pop_back();
  }
}

// The accessors take mutex_, so code already holding it must not call them.
bool MacroRecorder::recording() const {
  std::lock_guard lock(mutex_);
  return recording_;
}

bool MacroRecorder::full() const {
  std::lock_guard lock(mutex_);
  return full_;
}

int MacroRecorder::bytes_used() const {
  std::lock_guard lock(mutex_);
  return bytes_used_;
}

}  // namespace zelt
