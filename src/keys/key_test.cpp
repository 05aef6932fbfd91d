#include "keys/key_test.h"

#include <string>
#include <utility>

#include "util/thread_priority.h"

namespace zelt {
namespace {

// Bit of the button-status word -> button number, in the order pressed buttons blink.
constexpr std::array<std::pair<int, int>, 9> kStatusBits = {
    {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {8, 7}, {9, 8}, {10, 9}}};

constexpr int kQuietTicksBeforeEnd = 5;

class NoKeyTestView final : public KeyTestView {
 public:
  void SetKeyButtonVisible(int, bool) override {}
  void ShowCountdown(std::string_view) override {}
  void RestoreTestButtonText() override {}
  void SetTestButtonEnabled(bool) override {}
  void SetTestTimerRunning(bool) override {}
  void SetPresenceTimerRunning(bool) override {}
  void CloseMenus() override {}
};

KeyTestView& NoView() {
  static NoKeyTestView none;
  return none;
}

}  // namespace

std::vector<int> PressedButtons(std::uint16_t status) {
  std::vector<int> buttons;
  for (auto [bit, button] : kStatusBits) {
    if (status & (1u << bit)) buttons.push_back(button);
  }
  return buttons;
}

KeyTest::KeyTest(DeviceLink& link, Clock& clock, Worker worker)
    : link_(link), clock_(clock), view_(&NoView()), worker_mode_(worker) {}

void KeyTest::SetView(KeyTestView* view) {
  KeyTestView* next = view ? view : &NoView();
  if (next == view_) return;
  End();
  view_ = next;
}

KeyTest::~KeyTest() { End(); }

Status KeyTest::btn_TestKeysClick() {
  if (running_) return Ok();
  auto hold = link_.HoldDevice();
  if (!hold) return hold.error();
  hold_.emplace(std::move(*hold));
  running_ = true;
  view_->CloseMenus();
  view_->SetPresenceTimerRunning(false);
  view_->SetTestButtonEnabled(false);
  // A refused begin still runs the test: every read then counts as no button.
  (void)link_.SendCommand(Command::BeginSessionCmd);
  stop_requested_ = false;
  state_ = WorkerState::kPolling;
  if (worker_mode_ == Worker::kThread) worker_ = std::thread([this] { RunWorker(); });
  view_->SetTestTimerRunning(true);
  countdown_ = 0;
  return Ok();
}

void KeyTest::TestTimerTimer() {
  if (!running_) return;
  if (blinking()) {
    view_->RestoreTestButtonText();
    countdown_ = 0;
    return;
  }
  if (countdown_ < kQuietTicksBeforeEnd) {
    view_->ShowCountdown(std::to_string(kQuietTicksBeforeEnd - countdown_) + "...");
    ++countdown_;
    return;
  }
  // The sixth quiet tick ends the test, unless a blink began since the check above.
  WorkerState polling = WorkerState::kPolling;
  if (!state_.compare_exchange_strong(polling, WorkerState::kStopping)) {
    view_->RestoreTestButtonText();
    countdown_ = 0;
    return;
  }
  End();
}

void KeyTest::End() {
  if (!running_) return;
  view_->SetTestButtonEnabled(true);
  view_->RestoreTestButtonText();
  // A running blink keeps its state until it ends; the worker checks for kStopping between polls.
  stop_requested_ = true;
  WorkerState polling = WorkerState::kPolling;
  state_.compare_exchange_strong(polling, WorkerState::kStopping);
  if (worker_.joinable()) worker_.join();
  (void)link_.SendCommand(Command::SystemReloadCmd);
  (void)link_.SendCommand(Command::EndSessionCmd);
  view_->SetTestTimerRunning(false);
  view_->SetPresenceTimerRunning(true);
  running_ = false;
  hold_.reset();
}

void KeyTest::PollOnce() {
  auto status = link_.ReadKeyStatus();
  for (int button : PressedButtons(status ? *status : 0)) {
    if (stop_requested_) return;
    WorkerState polling = WorkerState::kPolling;
    if (!state_.compare_exchange_strong(polling, WorkerState::kBlinking)) return;
    Blink(button);
    // Back to polling, unless End asked to stop while the blink ran.
    state_.store(stop_requested_ ? WorkerState::kStopping : WorkerState::kPolling);
  }
}

void KeyTest::Blink(int button) {
  view_->SetKeyButtonVisible(button, false);
  clock_.SleepMs(kBlinkStepMs);
  view_->SetKeyButtonVisible(button, true);
  clock_.SleepMs(kBlinkStepMs);
  view_->SetKeyButtonVisible(button, false);
  clock_.SleepMs(kBlinkStepMs);
  view_->SetKeyButtonVisible(button, true);
}

void KeyTest::RunWorker() {
  LowerCurrentThreadPriority();
  while (!stop_requested_) PollOnce();
}

}  // namespace zelt
