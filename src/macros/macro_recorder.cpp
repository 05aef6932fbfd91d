#include "macros/macro_recorder.h"

#include <algorithm>
#include <utility>

#include "keys/key_tables.h"
#include "util/thread_priority.h"

namespace zelt {
namespace {

// Event bytes of each button's down and up, in the order the worker examines the flags.
constexpr std::array<std::uint8_t, 10> kFlagEvents = {0xA1, 0x21, 0xA2, 0x22, 0xA4,
                                                      0x24, 0xA8, 0x28, 0xB0, 0x30};

constexpr std::size_t FlagIndex(MouseButton button, bool down) {
  return static_cast<std::size_t>(button) * 2 + (down ? 0 : 1);
}

// The modifier bit a key is recorded as; 0 for other keys.
std::uint8_t ModifierBitOf(int virtual_key) {
  switch (virtual_key) {
    case 0x11:
      return 0x01;  // Ctrl
    case 0x10:
      return 0x02;  // Shift
    case 0x12:
      return 0x04;  // Alt
    case 0x5B:
      return 0x08;  // left Windows
    case 0x5C:
      return 0x80;  // right Windows
    default:
      return 0x00;
  }
}

constexpr std::string_view kUnknownKeyName = "255";
constexpr int kKeyLineBytes = 2;
constexpr int kDelayLineBytes = 2;
constexpr int kButtonLineBytes = 1;

}  // namespace

MacroRecorder::MacroRecorder(Clock& clock, RecorderLineList& lines, Worker worker)
    : clock_(clock),
      lines_(lines),
      worker_mode_(worker),
      hook_([this](int virtual_key, int, KeyKind kind) {
        if (ReceiveLocked(virtual_key, kind)) ended_ = true;
      }) {}

MacroRecorder::~MacroRecorder() { Stop(); }

bool MacroRecorder::StartFull(bool macro_selected, int capacity, RecorderDelay delay,
                              RecordedInput input) {
  if (!macro_selected) return false;
  std::lock_guard lock(mutex_);
  if (recording_) return false;
  insert_ = false;
  input_ = input;
  bytes_used_ = 0;
  StartLocked(capacity, delay);
  return true;
}

bool MacroRecorder::StartInsert(int capacity, RecorderDelay delay, int record_length,
                                int selected_row, InsertPlacement placement) {
  std::lock_guard lock(mutex_);
  if (recording_ || selected_row < 0 || record_length >= capacity) return false;
  insert_ = true;
  input_ = RecordedInput::kKeysAndButtons;
  placement_ = placement;
  insert_position_ = selected_row;
  bytes_used_ = record_length;
  StartLocked(capacity, delay);
  return true;
}

void MacroRecorder::StartLocked(int capacity, RecorderDelay delay) {
  capacity_ = capacity;
  delay_ = delay;
  end_reserve_ = delay.mode == MacroDelayMode::kNone ? kEndReserveNoDelay : kEndReserveWithDelays;
  mouse_flags_.fill(false);
  full_ = false;
  last_time_.reset();
  last_key_ = -1;
  recording_ = true;
  stop_worker_ = false;
  pass_pending_ = true;
  hook_.set_enabled(true);
  if (worker_mode_ == Worker::kThread) worker_ = std::thread([this] { RunWorker(); });
}

void MacroRecorder::Stop() {
  {
    std::lock_guard lock(mutex_);
    hook_.set_enabled(false);
    recording_ = false;
    stop_worker_ = true;
    insert_ = false;
    last_time_.reset();
  }
  flags_set_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void MacroRecorder::OnKeyMessage(int virtual_key, bool down) {
  bool ended = false;
  {
    std::lock_guard lock(mutex_);
    hook_.KeyMessage(virtual_key, down);
    ended = std::exchange(ended_, false);
  }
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
  if (!recording_ || input_ == RecordedInput::kLeftButtonOnly) return false;
  const std::string_view name = VirtualKeyToName(virtual_key);
  if (name == kUnknownKeyName) return false;
  if (lines_.empty()) AddDelayModeLineLocked();
  if (full_) return false;

  if (kind == KeyKind::kFurtherDown) {
    if (virtual_key == last_key_) return false;  // auto-repeat of the key held down
    kind = KeyKind::kFirstDown;
  }
  const bool press = kind == KeyKind::kFirstDown;
  last_key_ = virtual_key;
  if (bytes_used_ > (press ? capacity_ - end_reserve_ : capacity_)) {
    full_ = true;
    return false;
  }
  if (bytes_used_ >= capacity_) {
    recording_ = false;
    hook_.set_enabled(false);
    return true;
  }

  KeyDelayLocked();
  const std::uint8_t modifier = ModifierBitOf(virtual_key);
  AddLineLocked(modifier != 0 ? ModifierLine(press, modifier)
                              : KeyLine(press, name, VirtualKeyToUsage(virtual_key)),
                true);
  bytes_used_ += kKeyLineBytes;
  return false;
}

void MacroRecorder::KeyDelayLocked() {
  if (delay_.mode == MacroDelayMode::kNone) return;
  const std::uint64_t now = clock_.NowMs();
  if (last_time_) {
    if (delay_.mode == MacroDelayMode::kRecorded) {
      const auto elapsed =
          static_cast<std::uint32_t>(std::min<std::uint64_t>(now - *last_time_, kMaxDelayEventMs));
      AddLineLocked(DelayLine(elapsed), false);
      if (elapsed > 0) bytes_used_ += kDelayLineBytes;
    } else {
      AddLineLocked(DelayLine(delay_.fixed_ms), false);
      const auto whole = static_cast<int>(delay_.fixed_ms / kMaxDelayEventMs);
      bytes_used_ +=
          kDelayLineBytes * whole + (delay_.fixed_ms % kMaxDelayEventMs ? kDelayLineBytes : 0);
    }
  }
  last_time_ = now;
}

void MacroRecorder::OnMouseButton(MouseButton button, bool down) {
  {
    std::lock_guard lock(mutex_);
    if (!recording_) return;
    if (button == MouseButton::kLeft && left_click_excluded_) return;
    if (button != MouseButton::kLeft && input_ == RecordedInput::kLeftButtonOnly) return;
    mouse_flags_[FlagIndex(button, down)] = true;
    pass_pending_ = true;
  }
  flags_set_.notify_all();
}

void MacroRecorder::PollMouseFlags() {
  std::lock_guard lock(mutex_);
  PollLocked();
}

void MacroRecorder::PollLocked() {
  pass_pending_ = false;
  if (!recording_) return;
  if (lines_.empty()) AddDelayModeLineLocked();
  for (std::size_t i = 0; i < mouse_flags_.size(); ++i) {
    if (!mouse_flags_[i]) continue;
    const bool down = i % 2 == 0;
    if (bytes_used_ <= (down ? capacity_ - end_reserve_ : capacity_)) {
      RefreshMacroMouseTime();
      mouse_flags_[i] = false;
      AddLineLocked(*MouseButtonLine(kFlagEvents[i]), true);
      bytes_used_ += kButtonLineBytes;
    } else if (down) {
      // A press that found no room closes the budget, so nothing later is recorded either.
      bytes_used_ += end_reserve_;
    }
  }
}

void MacroRecorder::RefreshMacroMouseTime() {
  if (delay_.mode == MacroDelayMode::kNone) return;
  const std::uint64_t now = clock_.NowMs();
  if (last_time_) {
    AddMouseDelayLinesLocked(delay_.mode == MacroDelayMode::kRecorded
                                 ? static_cast<std::uint32_t>(
                                       std::min<std::uint64_t>(now - *last_time_, kMaxMouseDelayMs))
                                 : delay_.fixed_ms);
  }
  last_time_ = now;
}

void MacroRecorder::AddMouseDelayLinesLocked(std::uint32_t milliseconds) {
  for (std::uint32_t i = 0; i < milliseconds / kMaxDelayEventMs; ++i) {
    AddLineLocked(DelayLine(kMaxDelayEventMs), false);
    bytes_used_ += kDelayLineBytes;
  }
  if (const std::uint32_t rest = milliseconds % kMaxDelayEventMs; rest != 0) {
    AddLineLocked(DelayLine(rest), false);
    bytes_used_ += kDelayLineBytes;
  }
}

void MacroRecorder::AddDelayModeLineLocked() {
  lines_.AppendLine(FormatDelayModeLine({delay_.mode, delay_.fixed_ms}));
}

void MacroRecorder::AddLineLocked(const std::string& line, bool event) {
  if (!insert_) {
    lines_.AppendLine(line);
    if (event) lines_.SelectRow(lines_.row_count() - 1);
    return;
  }
  lines_.InsertLine(insert_position_ + (placement_ == InsertPlacement::kFront ? 1 : 2), line);
  ++insert_position_;
  if (event) lines_.SelectRow(insert_position_);
}

void MacroRecorder::RunWorker() {
  LowerCurrentThreadPriority();
  std::unique_lock lock(mutex_);
  for (;;) {
    flags_set_.wait(lock, [this] { return stop_worker_ || pass_pending_; });
    if (stop_worker_) return;
    PollLocked();
  }
}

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
