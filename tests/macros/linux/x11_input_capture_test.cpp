// The X11 capture against a real X server (Xvfb) driven by xdotool's synthetic input, on a desktop
// with a window manager and another application whose window takes the clicks and keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "config/key_tables.h"
#include "macros/input_capture.h"
#include "macros/keyboard_hook.h"
#include "macros/linux/x11_keysyms.h"
#include "macros/macro_recorder.h"
#include "support/xvfb_server.h"

namespace zelt {
namespace {

using test_support::XvfbServer;

class CollectingSink : public InputSink {
 public:
  void OnKeyMessage(int virtual_key, bool down) override {
    Add((down ? "down " : "up ") + std::string(VirtualKeyToName(virtual_key)));
  }
  void OnMouseButton(MouseButton button, bool down) override {
    static const char* kNames[] = {"left", "right", "middle", "forward", "backward"};
    Add((down ? "press " : "release ") + std::string(kNames[static_cast<int>(button)]));
  }
  // Waits until `count` events came, five seconds at most.
  std::vector<std::string> WaitFor(std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      {
        std::lock_guard lock(mutex_);
        if (events_.size() >= count) break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::lock_guard lock(mutex_);
    return events_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
  }

 private:
  void Add(std::string event) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(event));
  }
  std::mutex mutex_;
  std::vector<std::string> events_;
};

TEST(X11Keysyms, EveryKeyOfTheKeyTablesHasAKeysym) {
  // Codes no raw key message carries: the hand-specific modifiers (reported as the generic ones),
  // 0x3A (no key), OEM_8 (no key on the layouts X names) and 0xFF (the unknown key itself).
  auto never_captured = [](int key) {
    return (key >= 0xA0 && key <= 0xA5) || key == 0x3A || key == 0xDF || key == 0xFF;
  };
  for (int key = 0; key <= 0xFF; ++key) {
    if (VirtualKeyToName(key) == "None" || never_captured(key)) continue;
    bool found = false;
    for (const auto& entry : KeysymKeys()) found = found || entry.virtual_key == key;
    EXPECT_TRUE(found) << "no keysym gives key 0x" << std::hex << key << " ("
                       << VirtualKeyToName(key) << ")";
  }
  EXPECT_EQ(KeysymToVirtualKey(0x61), 0x41);                  // a
  EXPECT_EQ(KeysymToVirtualKey(0x41), 0x41);                  // A
  EXPECT_EQ(KeysymToVirtualKey(0xFFE4), 0x11);                // Control_R
  EXPECT_EQ(KeysymToVirtualKey(0x20AC), kUnknownVirtualKey);  // EuroSign
}

// Clicks into another application's window start an implicit grab for it, and its keys go to it:
// every press still comes with its release.
TEST(X11InputCaptureThread, SeesEveryPressAndReleaseIntoAnotherClientsWindow) {
  XvfbServer server;
  ASSERT_TRUE(server.running()) << "Xvfb did not start";
  ASSERT_EQ(server.StartDesktop(), "");
  CollectingSink sink;
  auto capture = CreateX11InputCapture(server.display());
  ASSERT_TRUE(capture->Start(sink).ok());

  ASSERT_EQ(
      server.Run("xdotool", {"mousemove", "--window", server.other_window(), "60", "40"}).exit_code,
      0);
  for (const char* button : {"1", "3", "2", "8", "4" /* the wheel: not recorded */, "9"}) {
    ASSERT_EQ(server.Run("xdotool", {"click", button}).exit_code, 0) << button;
  }
  ASSERT_EQ(server
                .Run("xdotool", {"key", "a", "keydown", "Control_L", "keydown", "b", "keyup", "b",
                                 "keyup", "Control_L"})
                .exit_code,
            0);
  EXPECT_EQ(sink.WaitFor(14),
            (std::vector<std::string>{"press left", "release left", "press right", "release right",
                                      "press middle", "release middle", "press backward",
                                      "release backward", "press forward", "release forward",
                                      "down A", "up A", "down Ctrl", "down B", "up B", "up Ctrl"}));
  capture->Stop();

  // Nothing reaches the sink once stopped.
  sink.Clear();
  ASSERT_EQ(server.Run("xdotool", {"key", "b"}).exit_code, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(sink.WaitFor(0).empty());
}

TEST(X11InputCaptureThread, UnknownKeysArriveAsTheUnknownCode) {
  XvfbServer server;
  ASSERT_TRUE(server.running());
  CollectingSink sink;
  auto capture = CreateX11InputCapture(server.display());
  ASSERT_TRUE(capture->Start(sink).ok());
  // A keysym outside the table, typed through a spare keycode xdotool maps for it.
  ASSERT_EQ(server.Run("xdotool", {"key", "EuroSign"}).exit_code, 0);
  const auto events = sink.WaitFor(2);
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0], "down 255");
}

TEST(X11InputCaptureThread, AHeldKeyGivesOneFirstPressThroughTheKeyboardHook) {
  XvfbServer server;
  ASSERT_TRUE(server.running());
  struct HookSink : InputSink {
    HookSink()
        : hook([this](int key, int, KeyKind kind) {
            std::lock_guard lock(mutex);
            kinds.emplace_back(key, kind);
          }) {
      hook.set_enabled(true);
    }
    void OnKeyMessage(int virtual_key, bool down) override { hook.KeyMessage(virtual_key, down); }
    void OnMouseButton(MouseButton, bool) override {}
    KeyboardHook hook;
    std::mutex mutex;
    std::vector<std::pair<int, KeyKind>> kinds;
  } sink;
  auto capture = CreateX11InputCapture(server.display());
  ASSERT_TRUE(capture->Start(sink).ok());
  ASSERT_EQ(server.Run("xdotool", {"keydown", "a", "sleep", "0.8", "keyup", "a"}).exit_code, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  capture->Stop();
  std::lock_guard lock(sink.mutex);
  ASSERT_GE(sink.kinds.size(), 2u);
  EXPECT_EQ(sink.kinds.front(), std::make_pair(0x41, KeyKind::kFirstDown));
  EXPECT_EQ(sink.kinds.back(), std::make_pair(0x41, KeyKind::kUp));
  // Whatever the server repeats while the key is held comes as further presses.
  for (std::size_t i = 1; i + 1 < sink.kinds.size(); ++i) {
    EXPECT_EQ(sink.kinds[i], std::make_pair(0x41, KeyKind::kFurtherDown));
  }
}

// The capture feeding the recorder, as a recording runs: a key and a click into another client
// become event lines with the time between them.
TEST(X11InputCaptureThread, RecordsAnotherClientsKeyAndClickAsEventLines) {
  XvfbServer server;
  ASSERT_TRUE(server.running());
  ASSERT_EQ(server.StartDesktop(), "");
  class Lines : public RecorderLineList {
   public:
    bool empty() const override { return lines_.empty(); }
    void AppendLine(const std::string& line) override { lines_.push_back(line); }
    void InsertLine(int index, const std::string& line) override {
      lines_.insert(lines_.begin() + index, line);
    }
    int row_count() const override { return static_cast<int>(lines_.size()) - 1; }
    void SelectRow(int) override {}
    std::vector<std::string> lines_;  // read only after the recorder stopped
  } lines;
  SteadyClock clock;
  MacroRecorder recorder(clock, lines);
  auto capture = CreateX11InputCapture(server.display());
  ASSERT_TRUE(recorder.StartFull(true, kRecordingCapacityEeprom, kRecordingCapacityEeprom,
                                 {MacroDelayMode::kRecorded, 0}));
  ASSERT_TRUE(capture->Start(recorder).ok());
  ASSERT_EQ(server.Run("xdotool", {"key", "a"}).exit_code, 0);
  ASSERT_EQ(server
                .Run("xdotool",
                     {"mousemove", "--window", server.other_window(), "60", "40", "click", "3"})
                .exit_code,
            0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  capture->Stop();
  recorder.Stop();
  std::vector<std::string> events;
  for (const auto& line : lines.lines_) {
    if (line.starts_with("0 ")) {
      EXPECT_GT(events.size(), 0u) << "a delay before the first event";
    } else {
      events.push_back(line);
    }
  }
  EXPECT_EQ(events, (std::vector<std::string>{"10", "1 A CODE:8204", "2 A CODE:0204",
                                              "1 RightKey CODE:00A2", "2 RightKey CODE:0022"}));
  // The key's release and the click came from two xdotool runs, so time passed between them.
  const auto release = std::find(lines.lines_.begin(), lines.lines_.end(), "2 A CODE:0204");
  ASSERT_NE(release, lines.lines_.end());
  EXPECT_TRUE(release[1].starts_with("0 ")) << release[1];
  EXPECT_NE(release[1], "0 0");
}

TEST(X11InputCapture, ReportsAMissingServer) {
  CollectingSink sink;
  auto capture = CreateX11InputCapture(":none");
  EXPECT_FALSE(capture->Start(sink).ok());
}

}  // namespace
}  // namespace zelt
