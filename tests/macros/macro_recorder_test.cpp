#include "macros/macro_recorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "emulator/virtual_clock.h"

namespace zelt {
namespace {

using Lines = std::vector<std::string>;

// The event-line list as a plain vector; the selected row beside it.
class VectorLineList : public RecorderLineList {
 public:
  explicit VectorLineList(Lines initial = {}) : lines_(std::move(initial)) {}
  bool empty() const override {
    std::lock_guard lock(mutex_);
    return lines_.empty();
  }
  void AppendLine(const std::string& line) override {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
  }
  void InsertLine(int line_index, const std::string& line) override {
    std::lock_guard lock(mutex_);
    lines_.insert(lines_.begin() + line_index, line);
  }
  int row_count() const override {
    std::lock_guard lock(mutex_);
    return static_cast<int>(lines_.size()) - 1;
  }
  void SelectRow(int row) override {
    std::lock_guard lock(mutex_);
    selected_row_ = row;
  }
  Lines lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }
  int selected_row() const {
    std::lock_guard lock(mutex_);
    return selected_row_;
  }

 private:
  mutable std::mutex mutex_;
  Lines lines_;
  int selected_row_ = -1;
};

constexpr int kA = 0x41, kB = 0x42, kC = 0x43, kCtrl = 0x11;
constexpr RecorderDelay kRecorded{MacroDelayMode::kRecorded, 32};
constexpr RecorderDelay kNoDelay{MacroDelayMode::kNone, 32};

// A recorder in virtual time whose worker passes the test runs.
struct RecorderRig {
  explicit RecorderRig(Lines initial = {})
      : lines(std::move(initial)), recorder(clock, lines, MacroRecorder::Worker::kCallerDriven) {
    clock.SleepMs(5000);  // the tick count is never 0 in practice; neither is it here
    recorder.SetEndedByBudget([this] { ++ended; });
  }
  void At(std::uint64_t ms) { clock.SleepMs(static_cast<std::uint32_t>(ms - clock.NowMs())); }
  void Key(int key, KeyKind kind) { recorder.KeyboardHook1Receive(key, 0, kind); }
  void Click(MouseButton button) {
    recorder.OnMouseButton(button, true);
    recorder.OnMouseButton(button, false);
    recorder.PollMouseFlags();
  }

  VirtualClock clock;
  VectorLineList lines;
  MacroRecorder recorder;
  int ended = 0;
};

TEST(MacroRecorder, RecordsKeysWithTheTimeBetweenThemButNoDelayBeforeTheFirst) {
  RecorderRig rig;
  ASSERT_TRUE(rig.recorder.StartFull(true, kRecordingCapacityEeprom, kRecorded));
  rig.At(6000);
  rig.Key(kB, KeyKind::kFirstDown);
  rig.At(6100);
  rig.Key(kB, KeyKind::kUp);
  rig.At(6500);
  rig.Key(kA, KeyKind::kFirstDown);
  rig.At(6800);
  rig.Key(kA, KeyKind::kUp);
  EXPECT_EQ(rig.lines.lines(), (Lines{"10", "1 B CODE:8205", "0 100", "2 B CODE:0205", "0 400",
                                      "1 A CODE:8204", "0 300", "2 A CODE:0204"}));
  EXPECT_EQ(rig.recorder.bytes_used(), 14);  // four key lines, three delays
  EXPECT_EQ(rig.lines.selected_row(), 6);
}

TEST(MacroRecorder, AHeldKeyGivesOnePressAndCtrlThenCTwo) {
  RecorderRig rig;
  ASSERT_TRUE(rig.recorder.StartFull(true, kRecordingCapacityEeprom, kNoDelay));
  // Through the key-message counter, as a capture delivers them.
  rig.recorder.OnKeyMessage(kA, true);
  rig.recorder.OnKeyMessage(kA, true);  // auto-repeat
  rig.recorder.OnKeyMessage(kA, true);
  rig.recorder.OnKeyMessage(kA, false);
  rig.recorder.OnKeyMessage(kCtrl, true);
  rig.recorder.OnKeyMessage(kC, true);  // a further key-down, but another key
  rig.recorder.OnKeyMessage(kC, false);
  rig.recorder.OnKeyMessage(kCtrl, false);
  rig.recorder.OnKeyMessage(0xFF, true);  // the unknown key: ignored
  EXPECT_EQ(rig.lines.lines(), (Lines{"00", "1 A CODE:8204", "2 A CODE:0204", "1 Ctrl CODE:8101",
                                      "1 C CODE:8206", "2 C CODE:0206", "2 Ctrl CODE:0101"}));
  EXPECT_EQ(rig.recorder.bytes_used(), 12);
}

TEST(MacroRecorder, LongPausesAreCappedBeforeButtonsAndKeys) {
  RecorderRig rig;
  ASSERT_TRUE(rig.recorder.StartFull(true, kRecordingCapacityDriver, kRecorded));
  rig.Key(kA, KeyKind::kFirstDown);
  rig.At(rig.clock.NowMs() + 15000);
  rig.recorder.OnMouseButton(MouseButton::kRight, true);
  rig.recorder.PollMouseFlags();
  rig.At(rig.clock.NowMs() + 15000);
  rig.Key(kA, KeyKind::kUp);
  rig.At(rig.clock.NowMs() + 4100);
  rig.recorder.OnMouseButton(MouseButton::kRight, false);
  rig.recorder.PollMouseFlags();
  EXPECT_EQ(rig.lines.lines(), (Lines{"10", "1 A CODE:8204", "0 2040", "0 2040", "0 2040", "0 2040",
                                      "0 2040", "1 RightKey CODE:00A2", "0 2040", "2 A CODE:0204",
                                      "0 2040", "0 2040", "0 20", "2 RightKey CODE:0022"}));
  // 2 + 5 x 2 + 1 + 2 + 2 + 3 x 2 + 1
  EXPECT_EQ(rig.recorder.bytes_used(), 24);
}

TEST(MacroRecorder, FixedDelaysCountTheirDelayEvents) {
  struct Case {
    std::uint32_t fixed_ms;
    std::string mode_line;
    int bytes;  // two key lines and one delay line between them
  };
  for (const auto& c : {Case{50, "0150", 6}, Case{2040, "012040", 6}, Case{0, "010", 4}}) {
    RecorderRig rig;
    ASSERT_TRUE(rig.recorder.StartFull(true, kRecordingCapacityEeprom,
                                       {MacroDelayMode::kFixed, c.fixed_ms}));
    rig.Key(kA, KeyKind::kFirstDown);
    rig.At(rig.clock.NowMs() + 777);
    rig.Key(kA, KeyKind::kUp);
    EXPECT_EQ(rig.lines.lines(), (Lines{c.mode_line, "1 A CODE:8204",
                                        "0 " + std::to_string(c.fixed_ms), "2 A CODE:0204"}));
    EXPECT_EQ(rig.recorder.bytes_used(), c.bytes) << c.fixed_ms;
  }
}

TEST(MacroRecorder, ButtonFlagsBecomeLinesInTableOrderDownBeforeUp) {
  RecorderRig rig;
  ASSERT_TRUE(rig.recorder.StartFull(true, kRecordingCapacityEeprom, kNoDelay));
  rig.recorder.OnMouseButton(MouseButton::kBackward, true);
  rig.recorder.OnMouseButton(MouseButton::kRight, false);
  rig.recorder.OnMouseButton(MouseButton::kRight, true);
  rig.recorder.OnMouseButton(MouseButton::kMiddle, true);
  rig.recorder.OnMouseButton(MouseButton::kMiddle, true);  // a second press before the pass
  rig.recorder.OnMouseButton(MouseButton::kForward, true);
  rig.recorder.PollMouseFlags();
  EXPECT_EQ(rig.lines.lines(),
            (Lines{"00", "1 RightKey CODE:00A2", "2 RightKey CODE:0022", "1 MiddleKey CODE:00A4",
                   "1 Forward CODE:00A8", "1 Backward CODE:00B0"}));
  EXPECT_EQ(rig.recorder.bytes_used(), 5);
}

TEST(MacroRecorder, TheClickOnTheStopButtonIsNotRecorded) {
  RecorderRig rig;
  ASSERT_TRUE(rig.recorder.StartFull(true, kRecordingCapacityEeprom, kNoDelay));
  rig.Click(MouseButton::kLeft);
  rig.recorder.SetLeftClickExclusion(true);  // the pointer entered Btn_Start
  rig.Click(MouseButton::kLeft);
  rig.Click(MouseButton::kRight);  // other buttons still count
  rig.recorder.Stop();
  EXPECT_EQ(rig.lines.lines(), (Lines{"00", "1 LeftKey CODE:00A1", "2 LeftKey CODE:0021",
                                      "1 RightKey CODE:00A2", "2 RightKey CODE:0022"}));
  // Nothing arrives after Stop.
  rig.recorder.SetLeftClickExclusion(false);
  rig.Click(MouseButton::kLeft);
  rig.Key(kA, KeyKind::kFirstDown);
  EXPECT_EQ(rig.lines.lines().size(), 5u);
}

TEST(MacroRecorder, NothingStartsWithoutASelectedMacroOrRow) {
  RecorderRig rig;
  EXPECT_FALSE(rig.recorder.StartFull(false, kRecordingCapacityEeprom, kRecorded));
  rig.Key(kA, KeyKind::kFirstDown);
  rig.Click(MouseButton::kRight);
  EXPECT_TRUE(rig.lines.lines().empty());
  EXPECT_FALSE(rig.recorder.recording());
  EXPECT_FALSE(rig.recorder.StartInsert(kRecordingCapacityEeprom, kRecorded, 10, -1,
                                        InsertPlacement::kFront));
  EXPECT_FALSE(rig.recorder.StartInsert(kRecordingCapacityEeprom, kRecorded, 186, 0,
                                        InsertPlacement::kFront));
}

TEST(MacroRecorder, KeyPressBudgetEdges) {
  // EEPROM mode: a press is taken while bytes used <= 186 - 6 without delays, <= 186 - 12 with.
  struct Case {
    RecorderDelay delay;
    int bytes_before;
    bool taken;
  };
  for (const auto& c : {Case{kNoDelay, 180, true}, Case{kNoDelay, 181, false},
                        Case{kRecorded, 174, true}, Case{kRecorded, 175, false}}) {
    RecorderRig rig({"00", "1 B CODE:8205"});
    ASSERT_TRUE(rig.recorder.StartInsert(kRecordingCapacityEeprom, c.delay, c.bytes_before, 0,
                                         InsertPlacement::kBack));
    rig.Key(kA, KeyKind::kFirstDown);
    EXPECT_EQ(rig.lines.lines().size(), c.taken ? 3u : 2u) << c.bytes_before;
    EXPECT_EQ(rig.recorder.full(), !c.taken) << c.bytes_before;
    // Once full, even a release that would fit is not taken.
    rig.Key(kA, KeyKind::kUp);
    EXPECT_EQ(rig.lines.lines().back(), c.taken ? "2 A CODE:0204" : "1 B CODE:8205");
  }
}

TEST(MacroRecorder, AKeyUpAtTheCapacityEndsTheRecordingUnrecorded) {
  RecorderRig rig({"00", "1 A CODE:8204", "1 B CODE:8205"});
  ASSERT_TRUE(
      rig.recorder.StartInsert(kRecordingCapacityEeprom, kNoDelay, 184, 1, InsertPlacement::kBack));
  rig.Key(kA, KeyKind::kUp);  // 184 <= 186: taken, now 186
  EXPECT_EQ(rig.ended, 0);
  rig.Key(kB, KeyKind::kUp);  // at the capacity: ends the recording
  EXPECT_EQ(rig.ended, 1);
  EXPECT_FALSE(rig.recorder.recording());
  EXPECT_EQ(rig.lines.lines(), (Lines{"00", "1 A CODE:8204", "1 B CODE:8205", "2 A CODE:0204"}));
}

TEST(MacroRecorder, APressWithoutRoomClosesTheBudgetForButtonsToo) {
  RecorderRig rig({"00", "1 A CODE:8204"});
  ASSERT_TRUE(
      rig.recorder.StartInsert(kRecordingCapacityEeprom, kNoDelay, 181, 0, InsertPlacement::kBack));
  rig.recorder.OnMouseButton(MouseButton::kRight, true);
  rig.recorder.OnMouseButton(MouseButton::kLeft, false);
  rig.recorder.PollMouseFlags();  // the up fits (181 <= 186); the down does not
  EXPECT_EQ(rig.lines.lines(), (Lines{"00", "1 A CODE:8204", "2 LeftKey CODE:0021"}));
  EXPECT_EQ(rig.recorder.bytes_used(), 181 + 1 + kEndReserveNoDelay);
  rig.recorder.OnMouseButton(MouseButton::kMiddle, false);
  rig.recorder.PollMouseFlags();
  EXPECT_EQ(rig.lines.lines().size(), 3u);
}

TEST(MacroRecorder, InsertRecordingKeepsTheRecordedOrderBeforeOrAfterTheSelectedRow) {
  const Lines macro = {"10", "1 X CODE:821B", "2 X CODE:021B", "1 Y CODE:821C"};
  for (auto placement : {InsertPlacement::kFront, InsertPlacement::kBack}) {
    RecorderRig rig(macro);
    ASSERT_TRUE(rig.recorder.StartInsert(kRecordingCapacityEeprom, kRecorded, 7, 1, placement));
    rig.Key(kA, KeyKind::kFirstDown);
    rig.At(rig.clock.NowMs() + 300);
    rig.Key(kA, KeyKind::kUp);
    const Lines expected = placement == InsertPlacement::kFront
                               ? Lines{"10",           "1 X CODE:821B", "1 A CODE:8204",
                                       "0 300",        "2 A CODE:0204", "2 X CODE:021B",
                                       "1 Y CODE:821C"}
                               : Lines{"10",    "1 X CODE:821B", "2 X CODE:021B", "1 A CODE:8204",
                                       "0 300", "2 A CODE:0204", "1 Y CODE:821C"};
    EXPECT_EQ(rig.lines.lines(), expected);
    EXPECT_EQ(rig.lines.selected_row(), 4);
    EXPECT_EQ(rig.recorder.bytes_used(), 7 + 6);
  }
}

TEST(MacroRecorder, TheFireRecorderTakesOnlyTheLeftButton) {
  RecorderRig rig;
  ASSERT_TRUE(rig.recorder.StartFull(true, kRecordingCapacityEeprom, kRecorded,
                                     RecordedInput::kLeftButtonOnly));
  rig.recorder.OnMouseButton(MouseButton::kLeft, true);
  rig.recorder.PollMouseFlags();
  rig.At(rig.clock.NowMs() + 15000);
  rig.Key(kA, KeyKind::kFirstDown);
  rig.Click(MouseButton::kRight);
  rig.recorder.OnMouseButton(MouseButton::kLeft, false);
  rig.recorder.PollMouseFlags();
  EXPECT_EQ(rig.lines.lines(), (Lines{"10", "1 LeftKey CODE:00A1", "0 2040", "0 2040", "0 2040",
                                      "0 2040", "0 2040", "2 LeftKey CODE:0021"}));
}

// The worker thread turns flags into lines while keys arrive from another thread.
TEST(MacroRecorderThread, WorkerAndKeyHandlerShareTheLinesInOneOrder) {
  VirtualClock clock;
  VectorLineList lines;
  MacroRecorder recorder(clock, lines);
  ASSERT_TRUE(recorder.StartFull(true, kRecordingCapacityDriver, kNoDelay));
  std::thread keys([&] {
    for (int i = 0; i < 50; ++i) {
      recorder.OnKeyMessage(kA, true);
      recorder.OnKeyMessage(kA, false);
    }
  });
  for (int i = 0; i < 50; ++i) {
    recorder.OnMouseButton(MouseButton::kRight, true);
    recorder.OnMouseButton(MouseButton::kRight, false);
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  keys.join();
  // The worker may not have reached the last release yet; this pass takes it as the worker's next
  // one would, so a busy machine cannot stop the recording between a press and its release.
  recorder.PollMouseFlags();
  recorder.Stop();
  const Lines recorded = lines.lines();
  ASSERT_GE(recorded.size(), 101u);  // 100 key lines and at least one click
  int key_lines = 0, presses = 0, releases = 0;
  std::string last_click;
  for (const auto& line : recorded) {
    key_lines += line.find(" A CODE:") != std::string::npos;
    presses += line == "1 RightKey CODE:00A2";
    releases += line == "2 RightKey CODE:0022";
    if (line.find("RightKey") != std::string::npos) last_click = line;
  }
  // Every key is kept. The button's flags are single bits: clicks that come faster than the
  // worker's passes merge, and a pass takes a press before a release, so the counts may differ
  // on a busy machine; the button always ends released.
  EXPECT_EQ(key_lines, 100);
  EXPECT_GE(presses, 1);
  EXPECT_LE(presses, 50);
  EXPECT_LE(releases, 50);
  EXPECT_EQ(last_click, "2 RightKey CODE:0022");
  EXPECT_EQ(recorder.bytes_used(), 2 * key_lines + presses + releases);
}

}  // namespace
}  // namespace zelt
