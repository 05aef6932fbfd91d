#include "macros/macro_recorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "emulator/virtual_clock.h"
#include "macros/macro_record.h"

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
// The event bytes a mouse-memory record and a driver record hold without a repeat setting.
const int kEepromRoom = static_cast<int>(MacroEncodeEventLimit(MacroRecordFormat::kEeprom));
const int kDriverRoom = static_cast<int>(MacroEncodeEventLimit(MacroRecordFormat::kDriver));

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
  ASSERT_TRUE(rig.recorder.StartFull(true, kRecordingCapacityEeprom, kEepromRoom, kRecorded));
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
  ASSERT_TRUE(rig.recorder.StartFull(true, kRecordingCapacityEeprom, kEepromRoom, kNoDelay));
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
  ASSERT_TRUE(rig.recorder.StartFull(true, kRecordingCapacityDriver, kDriverRoom, kRecorded));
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
  // A delay of 0 is a delay event too (FE 00): the line counts what the encoder writes for it.
  for (const auto& c : {Case{50, "0150", 6}, Case{2040, "012040", 6}, Case{0, "010", 6}}) {
    RecorderRig rig;
    ASSERT_TRUE(rig.recorder.StartFull(true, kRecordingCapacityEeprom, kEepromRoom,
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
  ASSERT_TRUE(rig.recorder.StartFull(true, kRecordingCapacityEeprom, kEepromRoom, kNoDelay));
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
  ASSERT_TRUE(rig.recorder.StartFull(true, kRecordingCapacityEeprom, kEepromRoom, kNoDelay));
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
  EXPECT_FALSE(rig.recorder.StartFull(false, kRecordingCapacityEeprom, kEepromRoom, kRecorded));
  rig.Key(kA, KeyKind::kFirstDown);
  rig.Click(MouseButton::kRight);
  EXPECT_TRUE(rig.lines.lines().empty());
  EXPECT_FALSE(rig.recorder.recording());
  EXPECT_FALSE(rig.recorder.StartInsert(kRecordingCapacityEeprom, kEepromRoom, kRecorded, 10, -1,
                                        InsertPlacement::kFront));
  EXPECT_FALSE(rig.recorder.StartInsert(kRecordingCapacityEeprom, kEepromRoom, kRecorded, 186, 0,
                                        InsertPlacement::kFront));
}

TEST(MacroRecorder, KeyPressBudgetEdges) {
  // EEPROM mode: a press is taken while bytes used <= 186 - 6 without delays, <= 186 - 12 with.
  // A press beyond that ends the recording by itself.
  struct Case {
    RecorderDelay delay;
    int bytes_before;
    bool taken;
  };
  for (const auto& c : {Case{kNoDelay, 180, true}, Case{kNoDelay, 181, false},
                        Case{kRecorded, 174, true}, Case{kRecorded, 175, false}}) {
    RecorderRig rig({"00", "1 B CODE:8205"});
    ASSERT_TRUE(rig.recorder.StartInsert(kRecordingCapacityEeprom, kEepromRoom, c.delay,
                                         c.bytes_before, 0, InsertPlacement::kBack));
    rig.Key(kA, KeyKind::kFirstDown);
    EXPECT_EQ(rig.recorder.full(), !c.taken) << c.bytes_before;
    EXPECT_EQ(rig.ended, c.taken ? 0 : 1) << c.bytes_before;
    EXPECT_EQ(rig.recorder.recording(), c.taken) << c.bytes_before;
    rig.Key(kA, KeyKind::kUp);
    Lines events;
    for (const auto& line : rig.lines.lines()) {
      if (!line.starts_with("0 ")) events.push_back(line);
    }
    const Lines taken = {"00", "1 B CODE:8205", "1 A CODE:8204", "2 A CODE:0204"};
    const Lines refused = {"00", "1 B CODE:8205"};
    EXPECT_EQ(events, c.taken ? taken : refused) << c.bytes_before;
  }
}

TEST(MacroRecorder, AKeyUpAtTheCapacityEndsTheRecordingUnrecorded) {
  RecorderRig rig({"00", "1 A CODE:8204", "1 B CODE:8205"});
  ASSERT_TRUE(rig.recorder.StartInsert(kRecordingCapacityEeprom, kEepromRoom, kNoDelay, 184, 1,
                                       InsertPlacement::kBack));
  rig.Key(kA, KeyKind::kUp);  // 184 <= 186: taken, now 186
  EXPECT_EQ(rig.ended, 0);
  rig.Key(kB, KeyKind::kUp);  // at the capacity: ends the recording
  EXPECT_EQ(rig.ended, 1);
  EXPECT_FALSE(rig.recorder.recording());
  EXPECT_EQ(rig.lines.lines(), (Lines{"00", "1 A CODE:8204", "1 B CODE:8205", "2 A CODE:0204"}));
}

TEST(MacroRecorder, AButtonPressBeyondTheBudgetEndsTheRecordingWithWhatIsHeldReleased) {
  RecorderRig rig({"00", "1 X CODE:821B"});
  ASSERT_TRUE(rig.recorder.StartInsert(kRecordingCapacityEeprom, kEepromRoom, kNoDelay, 178, 0,
                                       InsertPlacement::kBack));
  rig.Key(kCtrl, KeyKind::kFirstDown);  // 178 <= 180: taken, now 180
  rig.recorder.OnMouseButton(MouseButton::kMiddle, true);
  rig.recorder.OnMouseButton(MouseButton::kRight, true);
  rig.recorder.PollMouseFlags();  // the right press fits (180 <= 180); the middle one does not
  EXPECT_EQ(rig.ended, 1);
  EXPECT_TRUE(rig.recorder.full());
  EXPECT_EQ(rig.lines.lines(),
            (Lines{"00", "1 X CODE:821B", "1 Ctrl CODE:8101", "1 RightKey CODE:00A2",
                   "2 RightKey CODE:0022", "2 Ctrl CODE:0101"}));
  rig.recorder.OnMouseButton(MouseButton::kMiddle, false);
  rig.Key(kCtrl, KeyKind::kUp);
  rig.recorder.PollMouseFlags();
  rig.recorder.Stop();
  EXPECT_EQ(rig.lines.lines().size(), 6u) << "nothing is taken once it ended";
}

// Whatever the budget allows, an event is taken only while it and the releases of every press
// held after it fit into the record: the recording always encodes and nothing stays held.
TEST(MacroRecorder, TheRecordsRoomKeepsTheReleasesOfEveryHeldPress) {
  struct Case {
    const char* what;
    int room;
    Lines recorded;
  };
  const Case cases[] = {
      // A 2, B 2, their releases 4: 8 fit into 9; C would need 2 + 6.
      {"keys", 9, {"00", "1 A CODE:8204", "1 B CODE:8205", "2 B CODE:0205", "2 A CODE:0204"}},
      // A press with its release: 4; B would need 2 + 2 + 2 more.
      {"one key", 7, {"00", "1 A CODE:8204", "2 A CODE:0204"}},
      // Nothing fits: the first press ends the recording with nothing taken.
      {"no room", 3, {"00"}},
  };
  for (const Case& c : cases) {
    RecorderRig rig;
    ASSERT_TRUE(rig.recorder.StartFull(true, kRecordingCapacityDriver, c.room, kNoDelay));
    rig.Key(kA, KeyKind::kFirstDown);
    rig.Key(kB, KeyKind::kFurtherDown);
    rig.Key(kC, KeyKind::kFurtherDown);
    EXPECT_EQ(rig.lines.lines(), c.recorded) << c.what;
    EXPECT_EQ(rig.ended, 1) << c.what;
    EXPECT_LE(rig.recorder.bytes_used(), c.room) << c.what;
  }
}

TEST(MacroRecorder, ADelayThatNoLongerFitsEndsTheRecordingAndTheReleaseComesWithoutIt) {
  RecorderRig rig;
  // The press of A and its release without a pause: 4 bytes of 5.
  ASSERT_TRUE(rig.recorder.StartFull(true, kRecordingCapacityDriver, 5, kRecorded));
  rig.Key(kA, KeyKind::kFirstDown);
  rig.At(rig.clock.NowMs() + 500);
  rig.Key(kA, KeyKind::kUp);  // "0 500" and the release need 4 bytes; 3 are left
  EXPECT_EQ(rig.ended, 1);
  EXPECT_EQ(rig.lines.lines(), (Lines{"10", "1 A CODE:8204", "2 A CODE:0204"}));
}

TEST(MacroRecorder, StopTakesTheFlagsStillSetAndReleasesWhatIsHeld) {
  RecorderRig rig;
  ASSERT_TRUE(rig.recorder.StartFull(true, kRecordingCapacityEeprom, kEepromRoom, kNoDelay));
  rig.Key(kCtrl, KeyKind::kFirstDown);
  rig.Key(kA, KeyKind::kFurtherDown);
  rig.Key(kA, KeyKind::kUp);
  rig.recorder.OnMouseButton(MouseButton::kRight, true);  // the worker has not passed yet
  rig.recorder.Stop();
  EXPECT_EQ(rig.lines.lines(),
            (Lines{"00", "1 Ctrl CODE:8101", "1 A CODE:8204", "2 A CODE:0204",
                   "1 RightKey CODE:00A2", "2 RightKey CODE:0022", "2 Ctrl CODE:0101"}));
  EXPECT_EQ(rig.ended, 0) << "stopped by the user, not by the budget";
  EXPECT_FALSE(rig.recorder.full());
}

TEST(MacroRecorder, TheKeyThatStoppedTheRecordingIsTakenOut) {
  struct Case {
    const char* what;
    Lines recorded;
    Lines kept;
  };
  const Lines typed = {"10", "1 A CODE:8204", "0 80", "2 A CODE:0204"};
  auto with = [&typed](Lines more) {
    Lines lines = typed;
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
  };
  const Case cases[] = {
      {"press and release", with({"0 900", "1 Enter CODE:8228", "0 60", "2 Enter CODE:0228"}),
       typed},
      {"press only", with({"0 900", "1 Enter CODE:8228"}), typed},
      {"an Enter typed before stays",
       with({"0 50", "1 Enter CODE:8228", "0 70", "2 Enter CODE:0228", "0 900", "1 Enter CODE:8228",
             "2 Enter CODE:0228"}),
       with({"0 50", "1 Enter CODE:8228", "0 70", "2 Enter CODE:0228"})},
      {"a release after the press stays",
       {"10", "1 Shift CODE:8102", "0 40", "1 Enter CODE:8228", "0 30", "2 Shift CODE:0102"},
       {"10", "1 Shift CODE:8102", "0 40", "0 30", "2 Shift CODE:0102"}},
      {"no Enter", typed, typed},
      {"only the stop key", {"10", "1 Enter CODE:8228", "0 20", "2 Enter CODE:0228"}, {"10"}},
  };
  for (const Case& c : cases) {
    Lines lines = c.recorded;
    RemoveStopKey(lines, 0x0D);
    EXPECT_EQ(lines, c.kept) << c.what;
  }
}

TEST(MacroRecorder, InsertRecordingKeepsTheRecordedOrderBeforeOrAfterTheSelectedRow) {
  const Lines macro = {"10", "1 X CODE:821B", "2 X CODE:021B", "1 Y CODE:821C"};
  for (auto placement : {InsertPlacement::kFront, InsertPlacement::kBack}) {
    RecorderRig rig(macro);
    ASSERT_TRUE(rig.recorder.StartInsert(kRecordingCapacityEeprom, kEepromRoom, kRecorded, 7, 1,
                                         placement));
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
  ASSERT_TRUE(rig.recorder.StartFull(true, kRecordingCapacityEeprom, kEepromRoom, kRecorded,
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
  ASSERT_TRUE(recorder.StartFull(true, kRecordingCapacityDriver, kDriverRoom, kNoDelay));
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
