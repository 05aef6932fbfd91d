// The recorder core wired to the macro page's editor and to the hidden fire editor, in virtual
// time: where the recorded lines land, what Stop, OK and Cancel make of them, and the presence
// timer around a full recording.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/app_state.h"
#include "app/fire_recording.h"
#include "app/language.h"
#include "app/macro_recording.h"
#include "app/settings.h"
#include "config/event_line.h"
#include "emulator/virtual_clock.h"
#include "fire/fire_record.h"
#include "support/built_in_language.h"
#include "support/run_program.h"
#include "util/hex.h"

namespace zelt {
namespace {

using ::testing::ElementsAre;
using Lines = std::vector<std::string>;

constexpr int kA = 0x41, kB = 0x42;

class TimerLog : public FlowUi {
 public:
  void SetTimerRunning(PresenceTimer timer, bool running) override {
    if (timer == PresenceTimer::kPresence) presence.push_back(running);
  }
  void CloseMenus() override { ++menus_closed; }
  std::optional<std::filesystem::path> ChooseProfileToSave() override { return {}; }
  std::optional<std::filesystem::path> ChooseProfileToLoad() override { return {}; }
  bool AskYesNo(std::string_view) override { return false; }
  std::vector<bool> presence;
  int menus_closed = 0;
};

// An application state with a macro library in a folder of its own, and both recordings on a
// virtual clock whose mouse passes the test runs.
struct RecordingRig {
  // `ap_mode` 1: driver-only mode, with its larger records.
  explicit RecordingRig(int ap_mode = 0)
      : settings(SettingsWithApMode(ap_mode)),
        state(settings, language, dir.path()),
        macro(state, ui, clock, nullptr, MacroRecorder::Worker::kCallerDriven),
        fire(state.fire_editor, clock, nullptr, MacroRecorder::Worker::kCallerDriven) {
    clock.SleepMs(5000);
    EXPECT_TRUE(state.macro_library.Load().ok());
    macro.SetEndedByBudget([this] { ++ended_full; });
  }
  static Settings SettingsWithApMode(int ap_mode) {
    Settings settings;
    SetApMode(settings, ap_mode);
    return settings;
  }
  // A library macro holding `lines`, open in the editor.
  void OpenMacro(const std::string& name, const Lines& lines) {
    ASSERT_TRUE(state.macro_library.AddMacro(name).ok());
    state.macro_editor.LB_PCMacroNameClick(state.macro_library.names().size() - 1);
    ASSERT_TRUE(state.macro_editor.CommitRecordedLines(lines).ok());
  }
  void Key(InputRecording& recording, int key, bool down) {
    recording.input().OnKeyMessage(key, down);
  }
  void Button(InputRecording& recording, MouseButton button, bool down) {
    recording.input().OnMouseButton(button, down);
    recording.recorder().PollMouseFlags();
  }
  // The lines of macro `row` as a fresh start would read them from the library file.
  Lines Stored(std::size_t row) {
    AppState fresh(settings, language, dir.path());
    EXPECT_TRUE(fresh.macro_library.Load().ok());
    fresh.macro_editor.LB_PCMacroNameClick(row);
    return fresh.macro_editor.lines();
  }

  test_support::TempDir dir;
  const Language& language = test_support::BuiltInLanguage(1);
  const Settings settings;
  AppState state;
  TimerLog ui;
  VirtualClock clock;
  MacroRecording macro;
  FireRecording fire;
  int ended_full = 0;
};

// Every press of a key or button in `lines` is followed by its release.
void ExpectEveryPressReleased(const Lines& lines) {
  std::vector<std::string> held;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const auto type = EventLineTypeOf(lines[i]);
    if (type != EventLineType::kPress && type != EventLineType::kRelease) continue;
    // What is pressed: the name between the type and " CODE:" with its four digits.
    const std::string code = lines[i].substr(2, lines[i].size() - 12);
    const auto at = std::find(held.begin(), held.end(), code);
    if (type == EventLineType::kPress && at == held.end()) held.push_back(code);
    if (type == EventLineType::kRelease) {
      EXPECT_NE(at, held.end()) << "a release without its press: " << lines[i];
      if (at != held.end()) held.erase(at);
    }
  }
  EXPECT_TRUE(held.empty()) << "still held at the end: " << ::testing::PrintToString(held);
}

// A system-wide capture that starts, or fails as it does without an X server.
class StubCapture final : public InputCapture {
 public:
  explicit StubCapture(bool starts) : starts_(starts) {}
  Status Start(InputSink&) override {
    if (!starts_) return Error{"input capture", "no X server"};
    return Ok();
  }
  void Stop() override {}

 private:
  bool starts_;
};

TEST(InputRecording, TheWindowIsToldOnlyWhenAnOfferedCaptureDidNotStart) {
  VirtualClock clock;
  auto start = [](InputRecording& recording) {
    return recording.Start(
        8, [](MacroRecorder& recorder) { return recorder.StartFull(true, 8, 8, RecorderDelay{}); });
  };
  StubCapture failing(false), working(true);
  struct Case {
    InputCapture* capture;
    bool told;
  } cases[] = {{nullptr, false}, {&failing, true}, {&working, false}};
  for (const Case& c : cases) {
    InputRecording recording(clock, c.capture, MacroRecorder::Worker::kCallerDriven);
    const RecordingStart started = start(recording);
    ASSERT_TRUE(started.started);
    const std::string note = started.InWindowNote();
    EXPECT_EQ(!note.empty(), c.told) << note;
    if (c.told) {
      EXPECT_NE(note.find("no X server"), std::string::npos) << note;
    }
    recording.Stop();
  }
}

TEST(MacroRecording, FullRecordingReplacesTheSelectedMacroAndSavesAtStop) {
  RecordingRig rig;
  EXPECT_FALSE(rig.macro.StartFull().started) << "no macro selected";
  EXPECT_TRUE(rig.ui.presence.empty());

  rig.OpenMacro("M", {"00", "1 B CODE:8205", "2 B CODE:0205"});
  MacroEditor& editor = rig.state.macro_editor;
  const RecordingStart start = rig.macro.StartFull();
  ASSERT_TRUE(start.started);
  EXPECT_FALSE(start.capture.ok()) << "no system-wide capture was given";
  EXPECT_TRUE(editor.lines().empty());
  EXPECT_FALSE(editor.view().name_list.enabled);
  EXPECT_FALSE(editor.view().content_list.enabled);
  EXPECT_EQ(rig.ui.presence, std::vector<bool>{false});
  EXPECT_EQ(rig.macro.StartCaptionId(), "Str401");
  EXPECT_EQ(rig.macro.StartPicture(), "MacroS_04");
  // The options the recording reads wait for its end; the insert panel is not its business.
  EXPECT_TRUE(rig.macro.Holds("Gb_Delay"));
  EXPECT_FALSE(rig.macro.Holds("Btn_OK"));

  rig.Key(rig.macro.core(), kA, true);
  rig.clock.SleepMs(320);
  rig.Key(rig.macro.core(), kA, true);  // auto-repeat
  rig.Key(rig.macro.core(), kA, false);
  rig.macro.DeliverLines();
  EXPECT_EQ(editor.lines(), (Lines{"10", "1 A CODE:8204", "0 320", "2 A CODE:0204"}));
  EXPECT_EQ(editor.selected_row(), 2u);

  rig.clock.SleepMs(15000);
  rig.Button(rig.macro.core(), MouseButton::kRight, true);
  rig.clock.SleepMs(96);
  rig.Button(rig.macro.core(), MouseButton::kRight, false);
  // The click on Stop itself is not recorded.
  rig.macro.SetLeftClickExclusion(true);
  rig.Button(rig.macro.core(), MouseButton::kLeft, true);
  rig.Button(rig.macro.core(), MouseButton::kLeft, false);

  ASSERT_TRUE(rig.macro.StopFull().ok());
  const Lines recorded = {"10",     "1 A CODE:8204",
                          "0 320",  "2 A CODE:0204",
                          "0 2040", "0 2040",
                          "0 2040", "0 2040",
                          "0 2040", "1 RightKey CODE:00A2",
                          "0 96",   "2 RightKey CODE:0022"};
  EXPECT_EQ(editor.lines(), recorded);
  EXPECT_TRUE(editor.view().name_list.enabled);
  EXPECT_EQ(rig.ui.presence, (std::vector<bool>{false, true}));
  EXPECT_TRUE(rig.state.presence_timer_running);
  EXPECT_EQ(rig.macro.StartCaptionId(), "Str400");
  // The decoded record joins the five 2040 ms delay events into one line.
  EXPECT_THAT(rig.Stored(0), ElementsAre("10", "1 A CODE:8204", "0 320", "2 A CODE:0204", "0 10200",
                                         "1 RightKey CODE:00A2", "0 96", "2 RightKey CODE:0022"));
}

TEST(MacroRecording, ARecordingThatCaughtNothingOrWasCancelled) {
  RecordingRig rig;
  rig.OpenMacro("M", {"00", "1 B CODE:8205", "2 B CODE:0205"});
  rig.state.macro_editor.IB_NoDelayClick();
  ASSERT_TRUE(rig.macro.StartFull().started);
  rig.Key(rig.macro.core(), kA, true);
  rig.macro.CancelFull();
  EXPECT_EQ(rig.state.macro_editor.lines(), (Lines{"00", "1 B CODE:8205", "2 B CODE:0205"}));
  EXPECT_EQ(rig.Stored(0), rig.state.macro_editor.lines());
  EXPECT_TRUE(rig.state.macro_editor.view().name_list.enabled);

  rig.state.macro_editor.IB_NoDelayClick();
  ASSERT_TRUE(rig.macro.StartFull().started);
  ASSERT_TRUE(rig.macro.StopFull().ok());
  // Only the delay mode: the macro is stored empty.
  EXPECT_EQ(rig.state.macro_editor.lines(), Lines{"00"});
  EXPECT_TRUE(rig.Stored(0).empty());
}

TEST(MacroRecording, InsertRecordingPlacesLinesFrontOrBackAndOkOrCancelDecides) {
  RecordingRig rig;
  rig.OpenMacro("M", {"00", "1 A CODE:8204", "2 A CODE:0204"});
  MacroEditor& editor = rig.state.macro_editor;
  editor.LB_macroClick(1);
  editor.Btn_InsertClick();
  EXPECT_FALSE(rig.macro.StartInsert().started) << "a delay operation records nothing";
  editor.CB_InsertChange(static_cast<int>(InsertOperation::kKeyFront));
  editor.IB_InsertNoDelayClick();
  ASSERT_TRUE(rig.macro.StartInsert().started);
  EXPECT_TRUE(rig.macro.inserting());
  EXPECT_EQ(rig.macro.InsertStartCaptionId(), "Str401");
  for (const char* held : {"CB_Insert", "Btn_OK", "Btn_Cancel", "IB_InsertRecDelay",
                           "IB_InsertDelayTime", "IB_InsertNoDelay"}) {
    EXPECT_TRUE(rig.macro.Holds(held)) << held;
  }
  EXPECT_FALSE(rig.macro.Holds("Gb_Delay"));
  rig.Key(rig.macro.core(), kB, true);
  rig.Key(rig.macro.core(), kB, false);
  rig.macro.StopInsert();
  // A second recording in the same panel follows the first.
  ASSERT_TRUE(rig.macro.StartInsert().started);
  rig.Button(rig.macro.core(), MouseButton::kMiddle, true);
  rig.Button(rig.macro.core(), MouseButton::kMiddle, false);
  rig.macro.StopInsert();
  const Lines inserted = {"00",
                          "1 A CODE:8204",
                          "1 B CODE:8205",
                          "2 B CODE:0205",
                          "1 MiddleKey CODE:00A4",
                          "2 MiddleKey CODE:0024",
                          "2 A CODE:0204"};
  EXPECT_EQ(editor.lines(), inserted);
  EXPECT_EQ(rig.Stored(0), (Lines{"00", "1 A CODE:8204", "2 A CODE:0204"})) << "saved before OK";
  ASSERT_TRUE(editor.Btn_OKClick().ok());
  EXPECT_EQ(rig.Stored(0), inserted);

  // Insert Key Back after row 0, with recorded delays, then Cancel.
  editor.LB_macroClick(0);
  editor.Btn_InsertClick();
  editor.CB_InsertChange(static_cast<int>(InsertOperation::kKeyBack));
  ASSERT_TRUE(rig.macro.StartInsert().started);
  rig.Key(rig.macro.core(), kA, true);
  rig.clock.SleepMs(50);
  rig.Key(rig.macro.core(), kA, false);
  rig.macro.StopInsert();
  EXPECT_THAT(editor.lines(),
              ElementsAre("00", "1 A CODE:8204", "1 A CODE:8204", "0 50", "2 A CODE:0204",
                          "1 B CODE:8205", "2 B CODE:0205", "1 MiddleKey CODE:00A4",
                          "2 MiddleKey CODE:0024", "2 A CODE:0204"));
  editor.Btn_CancelClick();
  EXPECT_EQ(editor.lines(), inserted);
  EXPECT_EQ(rig.Stored(0), inserted);
}

// The recorder's worker and a capture thread fill the queue while the test, as the window's
// user-interface thread, takes the lines whenever told they wait.
TEST(MacroRecordingThread, LinesFromTheRecorderThreadsReachTheEditorInOrder) {
  RecordingRig rig;
  rig.OpenMacro("M", {"00"});
  rig.state.macro_editor.IB_NoDelayClick();
  MacroRecording threaded(rig.state, rig.ui, rig.clock, nullptr);
  std::atomic<int> waiting{0};
  threaded.SetLinesWaiting([&waiting] { ++waiting; });
  ASSERT_TRUE(threaded.StartFull().started);
  std::thread capture([&] {
    for (int i = 0; i < 20; ++i) {
      threaded.input().OnKeyMessage(kA, true);
      threaded.input().OnKeyMessage(kA, false);
      threaded.input().OnMouseButton(MouseButton::kMiddle, true);
      threaded.input().OnMouseButton(MouseButton::kMiddle, false);
    }
  });
  while (waiting.load() < 5) threaded.DeliverLines();
  capture.join();
  ASSERT_TRUE(threaded.StopFull().ok());
  const Lines& lines = rig.state.macro_editor.lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "00");
  // Each key press comes before its release, and so does each button's.
  int held_keys = 0, held_buttons = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i] == "1 A CODE:8204") ++held_keys;
    if (lines[i] == "2 A CODE:0204") --held_keys;
    if (lines[i] == "1 MiddleKey CODE:00A4") ++held_buttons;
    if (lines[i] == "2 MiddleKey CODE:0024") --held_buttons;
    ASSERT_GE(held_keys, 0);
    ASSERT_LE(held_keys, 1);
    ASSERT_GE(held_buttons, 0);
  }
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "1 A CODE:8204"), 20);
}

// A recording that fills the macro ends by itself and is saved whole, every press with its
// release: delay lines count what they encode to (a delay of 0 too), and a record that repeats
// keeps room for its repeat bytes.
TEST(MacroRecording, ARecordingEndsByItselfWhenTheMacroIsFullAndIsSaved) {
  struct Case {
    const char* what;
    int ap_mode;
    std::function<void(MacroEditor&)> options;
    std::function<void(RecordingRig&)> press_and_release;
  };
  const Case cases[] = {
      {"typing with a fixed delay of 0", 0,
       [](MacroEditor& editor) {
         editor.IB_DelayTimeClick();
         editor.SetDelayText("0");
       },
       [](RecordingRig& rig) {
         rig.Key(rig.macro.core(), kA, true);
         rig.clock.SleepMs(30);
         rig.Key(rig.macro.core(), kA, false);
         rig.clock.SleepMs(30);
       }},
      {"slow clicks into a driver record that repeats endlessly", 1,
       [](MacroEditor& editor) {
         editor.IB_RecDelayClick();
         editor.IB_CircleAllClick();
       },
       [](RecordingRig& rig) {
         rig.Button(rig.macro.core(), MouseButton::kRight, true);
         rig.clock.SleepMs(12000);
         rig.Button(rig.macro.core(), MouseButton::kRight, false);
         rig.clock.SleepMs(12000);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingRig rig(c.ap_mode);
    rig.OpenMacro("M", {"00"});
    MacroEditor& editor = rig.state.macro_editor;
    c.options(editor);
    ASSERT_TRUE(rig.macro.StartFull().started);
    for (int i = 0; i < 1000 && rig.ended_full == 0; ++i) c.press_and_release(rig);
    rig.macro.DeliverLines();
    EXPECT_EQ(rig.ended_full, 1);
    EXPECT_TRUE(rig.macro.ended_full());
    const LibraryChange saved = rig.macro.StopFull();
    ASSERT_TRUE(saved.ok()) << MacroRefusalText(saved.refusal);
    const Lines& recorded = editor.lines();
    ExpectEveryPressReleased(recorded);
    const Lines stored = rig.Stored(0);
    ExpectEveryPressReleased(stored);
    auto presses = [](const Lines& lines) {
      return std::count_if(lines.begin(), lines.end(),
                           [](const std::string& line) { return line.starts_with("1 "); });
    };
    EXPECT_GT(presses(recorded), 10);
    EXPECT_EQ(presses(stored), presses(recorded));
  }
}

// Each insert recording of one open insert panel starts from the macro as its lines stand, the
// lines of the recordings before it included, so OK always keeps them.
TEST(MacroRecording, InsertRecordingsInOnePanelCountTheLinesTheOthersAdded) {
  RecordingRig rig;
  Lines macro = {"00"};
  for (int i = 0; i < 37; ++i) {  // 148 event bytes
    macro.push_back("1 B CODE:8205");
    macro.push_back("2 B CODE:0205");
  }
  rig.OpenMacro("M", macro);
  MacroEditor& editor = rig.state.macro_editor;
  editor.LB_macroClick(0);
  editor.Btn_InsertClick();
  editor.CB_InsertChange(static_cast<int>(InsertOperation::kKeyBack));
  editor.IB_InsertNoDelayClick();
  for (int recording = 0; recording < 3; ++recording) {
    if (!rig.macro.StartInsert().started) break;
    for (int i = 0; i < 20; ++i) {
      rig.Key(rig.macro.core(), kA, true);
      rig.Key(rig.macro.core(), kA, false);
    }
    rig.macro.StopInsert();
  }
  const LibraryChange kept = editor.Btn_OKClick();
  ASSERT_TRUE(kept.ok()) << MacroRefusalText(kept.refusal);
  EXPECT_EQ(rig.Stored(0), editor.lines());
  EXPECT_GT(editor.lines().size(), macro.size());
}

TEST(MacroRecording, InsertRecordingNeedsRoomInTheRecord) {
  RecordingRig rig;
  Lines full = {"00"};
  // 93 key lines of 2 bytes: L = 186, the EEPROM budget.
  for (int i = 0; i < 93; ++i) full.push_back(i % 2 == 0 ? "1 A CODE:8204" : "2 A CODE:0204");
  rig.OpenMacro("M", full);
  rig.state.macro_editor.LB_macroClick(0);
  rig.state.macro_editor.Btn_InsertClick();
  rig.state.macro_editor.CB_InsertChange(static_cast<int>(InsertOperation::kKeyFront));
  EXPECT_FALSE(rig.macro.StartInsert().started);
}

TEST(FireRecording, LeftClicksWithTheirDelaysBuildTheSelectedRecord) {
  RecordingRig rig;
  FireEditor& editor = rig.state.fire_editor;
  EXPECT_FALSE(rig.fire.Start().started) << "no record selected";
  editor.SelectRecord(2);
  ASSERT_TRUE(rig.fire.Start().started);
  EXPECT_TRUE(editor.recording());
  rig.Button(rig.fire.core(), MouseButton::kLeft, true);
  rig.clock.SleepMs(96);
  rig.Button(rig.fire.core(), MouseButton::kLeft, false);
  rig.Key(rig.fire.core(), kA, true);  // keys and other buttons are not taken
  rig.Button(rig.fire.core(), MouseButton::kRight, true);
  rig.fire.DeliverLines();
  EXPECT_EQ(editor.lines(), (Lines{"10", "1 LeftKey CODE:00A1", "0 96", "2 LeftKey CODE:0021"}));
  rig.clock.SleepMs(12000);  // capped at 10200 ms
  rig.Button(rig.fire.core(), MouseButton::kLeft, true);
  rig.clock.SleepMs(40);
  rig.Button(rig.fire.core(), MouseButton::kLeft, false);
  rig.fire.Stop();
  EXPECT_FALSE(editor.recording());
  EXPECT_EQ(editor.lines(), (Lines{"10", "1 LeftKey CODE:00A1", "0 96", "2 LeftKey CODE:0021",
                                   "0 2040", "0 2040", "0 2040", "0 2040", "0 2040",
                                   "1 LeftKey CODE:00A1", "0 40", "2 LeftKey CODE:0021"}));
  // 18 event bytes: L = 0x13, release mode "continue".
  EXPECT_TRUE(editor.raw_text().starts_with("0013A1FE0C21FEFFFEFFFEFFFEFFFEFFA1FE0521"))
      << editor.raw_text();
  const ConstFireRecordSpan record = FireRecordOf(std::as_const(rig.state.copies.fire_records), 2);
  EXPECT_EQ(record[1], 0x13);
}

// The fire recorder's own worker takes the left button from a capture thread while the test, as
// the window's user-interface thread, delivers the lines whenever told they wait.
TEST(FireRecordingThread, LeftClicksFromACaptureThreadReachTheFireEditorInOrder) {
  RecordingRig rig;
  FireEditor& editor = rig.state.fire_editor;
  editor.SetDelayMode(FireDelayMode::kNone);
  editor.SelectRecord(1);
  FireRecording threaded(editor, rig.clock, nullptr);
  std::atomic<int> waiting{0};
  threaded.SetLinesWaiting([&waiting] { ++waiting; });
  ASSERT_TRUE(threaded.Start().started);
  constexpr int kClicks = 4;
  // The editor's line count as the user-interface thread last saw it. Each event is sent once the
  // one before it is in the editor, so no press and release fold into one pass of the worker.
  std::atomic<std::size_t> lines_seen{0};
  std::atomic<bool> captured{false};
  std::thread capture([&] {
    for (std::size_t i = 0; i < 2 * kClicks; ++i) {
      threaded.input().OnMouseButton(MouseButton::kLeft, i % 2 == 0);
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (lines_seen.load() < i + 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
      }
    }
    captured = true;
  });
  while (!captured.load()) {
    threaded.DeliverLines();
    lines_seen = editor.lines().size();
  }
  capture.join();
  threaded.Stop();
  EXPECT_GT(waiting.load(), 0) << "the worker never handed lines over";
  Lines expected = {"00"};  // no delays
  for (int i = 0; i < kClicks; ++i) {
    expected.push_back("1 LeftKey CODE:00A1");
    expected.push_back("2 LeftKey CODE:0021");
  }
  EXPECT_EQ(editor.lines(), expected);
}

TEST(FireRecording, AFullRecordEndsTheRecordingWithTheLastPressReleased) {
  struct Case {
    FireDelayMode mode;
    std::size_t lines;  // the delay-mode line and the event lines
  };
  // Without delays ten clicks fill 20 of the 21 event bytes, and an eleventh press would leave no
  // room for its release. With fixed 96 ms delays each event after the first takes 3 bytes: the
  // fourth release fits only without its pause (20 bytes), and a fifth press does not fit.
  for (const Case& c : {Case{FireDelayMode::kNone, 21}, Case{FireDelayMode::kFixed, 15}}) {
    RecordingRig rig;
    FireEditor& editor = rig.state.fire_editor;
    editor.SetDelayMode(c.mode);
    editor.SetFixedDelay("96");
    editor.SelectRecord(0);
    ASSERT_TRUE(rig.fire.Start().started);
    for (int i = 0; i < 11; ++i) {
      rig.Button(rig.fire.core(), MouseButton::kLeft, true);
      rig.Button(rig.fire.core(), MouseButton::kLeft, false);
    }
    rig.fire.DeliverLines();
    EXPECT_FALSE(rig.fire.recording());
    EXPECT_FALSE(editor.recording());
    const Lines& lines = editor.lines();
    ASSERT_EQ(lines.size(), c.lines);
    EXPECT_EQ(lines.back(), "2 LeftKey CODE:0021");
    const auto presses = std::count(lines.begin(), lines.end(), "1 LeftKey CODE:00A1");
    EXPECT_EQ(presses, std::count(lines.begin(), lines.end(), "2 LeftKey CODE:0021"));
  }
}

}  // namespace
}  // namespace zelt
