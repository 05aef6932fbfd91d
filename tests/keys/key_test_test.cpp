#include "keys/key_test.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "support/mouse_rig.h"

namespace zelt {
namespace {

using test_support::Byte;
using test_support::CommandsOf;
using test_support::MouseRig;
using test_support::ParseFaults;

// Records every request of the key test, stamped with the clock's time.
class RecordingKeyTestView : public KeyTestView {
 public:
  explicit RecordingKeyTestView(Clock& clock) : clock_(clock) {}

  void SetKeyButtonVisible(int button, bool visible) override {
    Add((visible ? "show " : "hide ") + std::to_string(button));
  }
  void ShowCountdown(std::string_view caption) override { Add(std::string(caption)); }
  void RestoreTestButtonText() override { Add("own text"); }
  void SetTestButtonEnabled(bool enabled) override { Add(enabled ? "enabled" : "disabled"); }
  void SetTestTimerRunning(bool running) override {
    Add(running ? "test timer on" : "test timer off");
  }
  void SetPresenceTimerRunning(bool running) override {
    Add(running ? "presence timer on" : "presence timer off");
  }
  void CloseMenus() override { Add("close menus"); }

  std::vector<std::string> events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }

 private:
  void Add(std::string event) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::to_string(clock_.NowMs()) + " " + event);
  }

  Clock& clock_;
  mutable std::mutex mutex_;
  std::vector<std::string> events_;
};

// Runs the key test on one thread in virtual time: the worker's steps back to back, and the
// test timer's ticks at every full second, also while a blink waits.
class SteppedKeyTest : public Clock {
 public:
  explicit SteppedKeyTest(std::string_view faults)
      : rig(ParseFaults(faults)),
        view(rig.clock),
        key_test(rig.link, *this, KeyTest::Worker::kCallerDriven) {
    rig.mouse.set_clock(&rig.clock);
    key_test.SetView(&view);
  }

  // Runs until the test ends or `limit_ms` of virtual time have passed.
  void Run(std::uint64_t limit_ms = 60'000) {
    ASSERT_TRUE(key_test.btn_TestKeysClick().ok());
    next_tick_ms_ = rig.clock.NowMs() + kTestTimerMs;
    while (key_test.running() && rig.clock.NowMs() < limit_ms) {
      while (key_test.running() && rig.clock.NowMs() >= next_tick_ms_) Tick();
      if (key_test.running()) key_test.PollOnce();
    }
  }

  // Clock for the blink waits.
  std::uint64_t NowMs() override { return rig.clock.NowMs(); }
  void SleepMs(std::uint32_t ms) override {
    const std::uint64_t until = rig.clock.NowMs() + ms;
    while (next_tick_ms_ <= until) {
      rig.clock.SleepMs(static_cast<std::uint32_t>(next_tick_ms_ - rig.clock.NowMs()));
      Tick();
    }
    rig.clock.SleepMs(static_cast<std::uint32_t>(until - rig.clock.NowMs()));
  }

  // The captions of btn_TestKeys in order, without their times.
  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (const auto& event : view.events()) {
      if (event.ends_with("...") || event.ends_with("own text"))
        captions.push_back(event.substr(event.find(' ') + 1));
    }
    return captions;
  }
  static std::uint64_t TimeOf(const std::string& event) { return std::stoull(event); }
  std::vector<std::string> Blinks() const {
    std::vector<std::string> blinks;
    for (const auto& event : view.events()) {
      if (event.find("show") != std::string::npos || event.find("hide") != std::string::npos)
        blinks.push_back(event);
    }
    return blinks;
  }

  MouseRig rig;
  RecordingKeyTestView view;
  KeyTest key_test;

 private:
  void Tick() {
    next_tick_ms_ += kTestTimerMs;
    key_test.TestTimerTimer();
  }
  std::uint64_t next_tick_ms_ = 0;
};

TEST(KeyTestBits, MapBitsToButtonsInTableOrder) {
  struct Case {
    std::uint16_t status;
    std::vector<int> buttons;
  };
  const Case cases[] = {
      {0x0000, {}},
      {0x003F, {1, 2, 3, 4, 5, 6}},
      {0x00C0, {}},  // bits 6 and 7 belong to no button
      {0x0100, {7}},
      {0x0200, {8}},
      {0x0400, {9}},
      {0xF800, {}},
      {0xFFFF, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const auto& c : cases) EXPECT_EQ(PressedButtons(c.status), c.buttons) << c.status;
}

TEST(KeyTest, QuietTestCountsDownAndEndsOnTheSixthTick) {
  SteppedKeyTest run("");
  run.Run();
  EXPECT_EQ(run.Captions(),
            (std::vector<std::string>{"5...", "4...", "3...", "2...", "1...", "own text"}));
  EXPECT_TRUE(run.Blinks().empty());
  const auto events = run.view.events();
  ASSERT_EQ(events.size(), 13u);
  EXPECT_EQ(events[0], "0 close menus");
  EXPECT_EQ(events[1], "0 presence timer off");
  EXPECT_EQ(events[2], "0 disabled");
  EXPECT_TRUE(events[3].ends_with(" test timer on"));
  EXPECT_TRUE(events[9].ends_with(" enabled"));
  EXPECT_TRUE(events[10].ends_with(" own text"));
  EXPECT_TRUE(events[11].ends_with(" test timer off"));
  EXPECT_TRUE(events[12].ends_with(" presence timer on"));
  // Six seconds after the timer started, give or take one status read.
  const std::uint64_t duration =
      SteppedKeyTest::TimeOf(events[9]) - SteppedKeyTest::TimeOf(events[3]);
  EXPECT_GE(duration, 6000u);
  EXPECT_LT(duration, 6050u);
  const auto commands = CommandsOf(run.rig.mouse);
  ASSERT_GE(commands.size(), 3u);
  EXPECT_EQ(commands.front(), Byte(Command::BeginSessionCmd));
  EXPECT_EQ(
      std::vector<std::uint8_t>(commands.end() - 2, commands.end()),
      (std::vector<std::uint8_t>{Byte(Command::SystemReloadCmd), Byte(Command::EndSessionCmd)}));
}

TEST(KeyTest, PressAtTheThirdSecondBlinksAndRestartsTheCountdown) {
  SteppedKeyTest run("buttons=0x4@2500+100");
  run.Run();
  const auto blinks = run.Blinks();
  ASSERT_EQ(blinks.size(), 4u);
  // The first poll after 2500 ms sees the press; the blink takes 1.5 s from there.
  const std::uint64_t start = SteppedKeyTest::TimeOf(blinks[0]);
  EXPECT_GE(start, 2500u);
  EXPECT_LT(start, 2520u);
  const std::vector<std::string> expected_blinks = {
      std::to_string(start) + " hide 3", std::to_string(start + 500) + " show 3",
      std::to_string(start + 1000) + " hide 3", std::to_string(start + 1500) + " show 3"};
  EXPECT_EQ(blinks, expected_blinks);
  // Two ticks fall inside the blink; the countdown starts again from 5 after it.
  EXPECT_EQ(run.Captions(),
            (std::vector<std::string>{"5...", "4...", "own text", "own text", "5...", "4...",
                                      "3...", "2...", "1...", "own text"}));
}

TEST(KeyTest, SeveralButtonsBlinkOneAfterAnotherAndIgnoredBitsBlinkNothing) {
  SteppedKeyTest run("buttons=0x7C1@200+100");  // bits 0, 6, 7, 8, 9, 10
  run.Run();
  std::vector<std::string> hidden;
  for (const auto& blink : run.Blinks()) {
    if (blink.find("hide") != std::string::npos) hidden.push_back(blink.substr(blink.find(' ')));
  }
  EXPECT_EQ(hidden, (std::vector<std::string>{" hide 1", " hide 1", " hide 7", " hide 7", " hide 8",
                                              " hide 8", " hide 9", " hide 9"}));
}

TEST(KeyTest, FailedReadsCountAsNoButtonAndTheTestStillEnds) {
  SteppedKeyTest run("buttons=1,error=1:all,error=3:all");
  run.Run();
  EXPECT_TRUE(run.Blinks().empty());
  EXPECT_EQ(run.Captions(),
            (std::vector<std::string>{"5...", "4...", "3...", "2...", "1...", "own text"}));
  EXPECT_FALSE(run.key_test.running());
}

// The real worker thread against a mouse in real time: blinks arrive from the worker while the
// timer ticks on this thread, and ending waits for the worker.
TEST(KeyTestThread, WorkerBlinksWhileTheTimerTicksAndEndJoinsIt) {
  MouseRig rig(ParseFaults("buttons=0x100@0+50"));
  SteadyClock clock;
  rig.mouse.set_clock(&clock);
  RecordingKeyTestView view(clock);
  KeyTest key_test(rig.link, clock);
  key_test.SetView(&view);
  ASSERT_TRUE(key_test.btn_TestKeysClick().ok());
  auto saw_hide = [&] {
    for (const auto& event : view.events()) {
      if (event.ends_with("hide 7")) return true;
    }
    return false;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!saw_hide() && std::chrono::steady_clock::now() < deadline) clock.SleepMs(5);
  ASSERT_TRUE(saw_hide());
  key_test.TestTimerTimer();  // during the blink: back to its own text
  EXPECT_TRUE(view.events().back().ends_with("own text"));
  key_test.End();
  EXPECT_FALSE(key_test.running());
  EXPECT_TRUE(view.events().back().ends_with("presence timer on"));
  int shown = 0;
  for (const auto& event : view.events()) shown += event.ends_with("show 7");
  EXPECT_EQ(shown, 2);  // the blink under way finished before the worker stopped
}

// A key test made before any view (the session's) runs silently until a view is set; taking the
// view away ends a running test on that view first, and the worker reaches it no more: a view
// that goes (the engineer page closing) is never called after it cleared itself.
TEST(KeyTestThread, TakingTheViewAwayEndsTheTestOnItAndNothingReachesItAfter) {
  MouseRig rig(ParseFaults("buttons=0x100"));  // held all along
  SteadyClock clock;
  rig.mouse.set_clock(&clock);
  RecordingKeyTestView view(clock);  // made first so that it outlives the test on any failure
  KeyTest key_test(rig.link, clock);
  ASSERT_TRUE(key_test.btn_TestKeysClick().ok());  // no view: nothing to show it on
  key_test.End();

  key_test.SetView(&view);
  ASSERT_TRUE(key_test.btn_TestKeysClick().ok());
  auto hides = [&] {
    int count = 0;
    for (const auto& event : view.events()) count += event.ends_with("hide 7");
    return count;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (hides() == 0 && std::chrono::steady_clock::now() < deadline) clock.SleepMs(5);
  ASSERT_GT(hides(), 0);
  key_test.SetView(nullptr);
  EXPECT_FALSE(key_test.running());
  const auto events = view.events();
  EXPECT_TRUE(events.back().ends_with("presence timer on"));
  EXPECT_EQ(CommandsOf(rig.mouse).back(), Byte(Command::EndSessionCmd));

  // A new test (its start, its countdown, its end) shows nowhere.
  ASSERT_TRUE(key_test.btn_TestKeysClick().ok());
  clock.SleepMs(200);
  key_test.TestTimerTimer();
  key_test.End();
  EXPECT_EQ(view.events(), events);
}

}  // namespace
}  // namespace zelt
