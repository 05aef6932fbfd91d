// The presence watch: stable-pair counting, a drop re-checking the open mouse, a rise opening one,
// and the busy flag.

#include "app/presence_watch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "support/app_rig.h"

namespace zelt {
namespace {

using test_support::Byte;

// Another HID device beside the mouse (a keyboard): it opens, but speaks no mouse protocol.
class OtherDevice final : public HidDevice {
 public:
  Status SetFeature(std::span<const std::uint8_t>) override {
    return Error{"HIDIOCSFEATURE", "not a mouse"};
  }
  Status GetFeature(std::span<std::uint8_t>) override {
    return Error{"HIDIOCGFEATURE", "not a mouse"};
  }
};

// The virtual mouse plus a number of other interfaces that a script may vary from one listing
// to the next, to show counts that are not stable.
class CountingTransport final : public HidTransport {
 public:
  explicit CountingTransport(VirtualMouse& mouse) : mouse_(mouse) {}

  Result<std::vector<HidInterfaceInfo>> Enumerate() override {
    auto list = mouse_.Enumerate();
    int others = others_;
    if (!script_.empty()) {
      others = script_.front();
      script_.pop_front();
    }
    for (int i = 0; i < others; ++i) {
      list->push_back({"other-" + std::to_string(i), 0x1234, 0x0001, 0x0100, 9});
    }
    return list;
  }
  Result<std::unique_ptr<HidDevice>> Open(const std::string& path) override {
    if (path.rfind("other-", 0) == 0) return std::unique_ptr<HidDevice>(new OtherDevice());
    if (deny_mouse_) {
      return Error{"open " + path, "Permission denied; install the rule", ErrorKind::kAccessDenied};
    }
    return mouse_.Open(path);
  }

  void set_others(int others) { others_ = others; }
  // The mouse is listed but may not be opened, as without the udev rule.
  void set_deny_mouse(bool deny) { deny_mouse_ = deny; }
  // The numbers of other interfaces the next listings show, one per listing.
  void Script(std::initializer_list<int> others) { script_.assign(others); }

 private:
  VirtualMouse& mouse_;
  int others_ = 0;
  bool deny_mouse_ = false;
  std::deque<int> script_;
};

// The window's session on the mouse among a scripted number of other devices, started as the
// window starts.
template <typename Ui = test_support::RecordingUi>
struct WatchRig {
  WatchRig()
      : mouse(BuiltinImage(1)),
        transport(mouse),
        session(test_support::MakeSession(Options(), ui)),
        clock(*session->virtual_clock()),
        link(session->link()),
        state(session->state()),
        watch(session->watch()) {
    session->flows().Start();
  }

  std::vector<std::uint8_t> Commands() const { return test_support::CommandsOf(mouse); }

  test_support::TempDir folder;
  VirtualMouse mouse;
  CountingTransport transport;
  Ui ui;
  std::unique_ptr<AppSession> session;
  VirtualClock& clock;
  DeviceLink& link;
  AppState& state;
  PresenceWatch& watch;

 private:
  SessionOptions Options() {
    SessionOptions options;
    options.transport = &transport;
    options.virtual_time = true;
    options.settings = Settings();
    options.macro_folder = folder.path();
    return options;
  }
};

TEST(PresenceWatchTest, FirstTickOpensTheMouseAndReadsIt) {
  WatchRig<> rig;
  rig.watch.DevTimerTimer();
  EXPECT_EQ(rig.watch.remembered_count(), 1);
  EXPECT_EQ(rig.state.connection, ConnectionState::kConnected);
  EXPECT_FALSE(rig.state.startup_timer_running);
  EXPECT_TRUE(rig.state.presence_timer_running);
  // The pauses before the open are counted on the timeline (flow_timeline_test).
  EXPECT_EQ(rig.Commands().front(), Byte(Command::BeginSessionCmd));
}

TEST(PresenceWatchTest, StartUpWithOnlyOtherDevicesEntersTheNoDeviceState) {
  WatchRig<> rig;
  rig.mouse.SetPresent(false);
  rig.transport.set_others(2);
  rig.watch.DevTimerTimer();
  EXPECT_EQ(rig.watch.remembered_count(), 2);
  EXPECT_EQ(rig.state.connection, ConnectionState::kNoDevice);
  EXPECT_EQ(rig.ui.messages, std::vector<std::string>{"Str100+Str101"});
  EXPECT_TRUE(rig.state.presence_timer_running);
  EXPECT_FALSE(rig.state.startup_timer_running);
  // Later ticks with the same count do nothing.
  rig.watch.DevTimerTimer();
  EXPECT_EQ(rig.ui.messages.size(), 1u);
}

TEST(PresenceWatchTest, StartUpWithNoInterfaceAtAllEntersTheNoDeviceStateInsteadOfTicking) {
  WatchRig<> rig;
  rig.mouse.SetPresent(false);
  ASSERT_EQ(rig.watch.NextTickMs(), kStartupTimerMs);
  rig.watch.DevTimerTimer();
  EXPECT_EQ(rig.state.connection, ConnectionState::kNoDevice);
  EXPECT_FALSE(rig.state.startup_timer_running);
  EXPECT_EQ(rig.watch.NextTickMs(), kPresenceTimerMs);
  // Counting goes on every 3 s: the mouse plugged in later is opened and read.
  rig.mouse.SetPresent(true);
  rig.watch.DevTimerTimer();
  EXPECT_EQ(rig.state.connection, ConnectionState::kConnected);
}

TEST(PresenceWatchTest, WithDeviceNoticesAnIdleWatchHasNoTickAndEachNoticeRunsOnce) {
  WatchRig<> rig;
  rig.watch.UseDeviceNotices();
  // The start-up tick still counts, to find the mouse already plugged in.
  EXPECT_EQ(rig.watch.NextTickMs(), kStartupTimerMs);
  rig.watch.DevTimerTimer();
  ASSERT_EQ(rig.state.connection, ConnectionState::kConnected);
  EXPECT_EQ(rig.watch.NextTickMs(), std::nullopt);

  // Another device coming is looked at once, and leaves the open mouse alone.
  rig.mouse.ClearRequests();
  rig.transport.set_others(1);
  rig.watch.DeviceChanged({.arrived = true});
  EXPECT_EQ(rig.watch.NextTickMs(), 0u);
  rig.watch.DevTimerTimer();
  EXPECT_EQ(rig.watch.NextTickMs(), std::nullopt);
  EXPECT_TRUE(rig.Commands().empty());

  // A removal re-checks the mouse; it is gone.
  rig.mouse.SetPresent(false);
  rig.watch.DeviceChanged({.removed = true});
  rig.watch.DevTimerTimer();
  EXPECT_EQ(rig.state.connection, ConnectionState::kNoDevice);
  EXPECT_FALSE(rig.link.has_device());
  EXPECT_EQ(rig.watch.NextTickMs(), std::nullopt);

  // It comes back: opened and read after the settling pauses.
  rig.mouse.SetPresent(true);
  const std::uint64_t before = rig.clock.NowMs();
  rig.watch.DeviceChanged({.arrived = true});
  rig.watch.DevTimerTimer();
  EXPECT_EQ(rig.state.connection, ConnectionState::kConnected);
  EXPECT_GE(rig.clock.NowMs() - before, 30u);
}

TEST(PresenceWatchTest, NoticeDuringAFlowWaitsUntilThePresenceTimerRunsAgain) {
  WatchRig<> rig;
  rig.watch.UseDeviceNotices();
  rig.watch.DevTimerTimer();
  ASSERT_EQ(rig.state.connection, ConnectionState::kConnected);
  // A flow stops the presence timer for its length; the mouse is pulled meanwhile.
  rig.state.presence_timer_running = false;
  rig.mouse.SetPresent(false);
  rig.watch.DeviceChanged({.removed = true});
  EXPECT_EQ(rig.watch.NextTickMs(), std::nullopt);
  rig.state.presence_timer_running = true;
  EXPECT_EQ(rig.watch.NextTickMs(), 0u);
  rig.watch.DevTimerTimer();
  EXPECT_EQ(rig.state.connection, ConnectionState::kNoDevice);
}

TEST(PresenceWatchTest, AMouseThatMayNotBeOpenedIsExplainedInsteadOfCalledAbsent) {
  WatchRig<> rig;
  rig.transport.set_deny_mouse(true);
  rig.watch.DevTimerTimer();
  EXPECT_EQ(rig.state.connection, ConnectionState::kNoDevice);
  ASSERT_EQ(rig.ui.messages.size(), 1u);
  EXPECT_EQ(rig.ui.messages[0], "no access: open " + rig.mouse.Enumerate()->front().path +
                                    ": Permission denied; install the rule");
  EXPECT_TRUE(rig.state.presence_timer_running);
}

TEST(PresenceWatchTest, ChangesCountOnlyWithTwoStablePairsOfFive) {
  // Each pair is two listings; the count is the first of the last pair.
  struct Case {
    std::initializer_list<int> others;
    bool handled;
  };
  const Case cases[] = {
      {{0, 1, 0, 1, 0, 1, 0, 1, 1, 1}, false},  // one stable pair
      {{0, 1, 0, 1, 0, 1, 1, 1, 1, 1}, true},   // two stable pairs
  };
  for (const auto& c : cases) {
    WatchRig<> rig;
    rig.mouse.SetPresent(false);
    rig.transport.Script(c.others);
    rig.watch.DevTimerTimer();
    EXPECT_EQ(rig.watch.remembered_count(), c.handled ? 1 : 0);
    EXPECT_EQ(rig.state.connection,
              c.handled ? ConnectionState::kNoDevice : ConnectionState::kSearching);
  }
}

TEST(PresenceWatchTest, KeyboardArrivingWhileConnectedIsOnlyCountedAndMouseRemovalIsSeen) {
  WatchRig<> rig;
  rig.watch.DevTimerTimer();
  ASSERT_EQ(rig.state.connection, ConnectionState::kConnected);
  rig.mouse.ClearRequests();

  rig.transport.set_others(1);
  rig.watch.DevTimerTimer();
  EXPECT_EQ(rig.watch.remembered_count(), 2);
  EXPECT_TRUE(rig.Commands().empty());
  EXPECT_EQ(rig.state.connection, ConnectionState::kConnected);

  rig.mouse.SetPresent(false);
  rig.watch.DevTimerTimer();
  EXPECT_EQ(rig.watch.remembered_count(), 1);
  EXPECT_EQ(rig.state.connection, ConnectionState::kNoDevice);
  EXPECT_FALSE(rig.link.has_device());
  EXPECT_EQ(rig.link.vendor_id(), 0);
  EXPECT_EQ(rig.ui.messages, std::vector<std::string>{"Str100+Str101"});

  // The mouse comes back: the rise opens and reads it again.
  rig.mouse.SetPresent(true);
  rig.watch.DevTimerTimer();
  EXPECT_EQ(rig.state.connection, ConnectionState::kConnected);
  EXPECT_TRUE(rig.link.has_device());
}

TEST(PresenceWatchTest, DropOfAnotherDeviceKeepsTheMouse) {
  WatchRig<> rig;
  rig.transport.set_others(1);
  rig.watch.DevTimerTimer();
  ASSERT_EQ(rig.state.connection, ConnectionState::kConnected);
  rig.transport.set_others(0);
  rig.watch.DevTimerTimer();
  EXPECT_EQ(rig.watch.remembered_count(), 1);
  EXPECT_EQ(rig.state.connection, ConnectionState::kConnected);
  EXPECT_TRUE(rig.link.has_device());
}

// A flow UI whose message processing fires the presence timer, as a real event loop may.
class ReentrantUi final : public test_support::RecordingUi {
 public:
  void ProcessMessages() override {
    ++pumps;
    if (watch) watch->DevTimerTimer();
  }
  PresenceWatch* watch = nullptr;
};

TEST(PresenceWatchTest, HandlerReenteredThroughMessageProcessingReturnsAtOnce) {
  WatchRig<ReentrantUi> rig;
  rig.ui.watch = &rig.watch;
  rig.watch.DevTimerTimer();
  EXPECT_GT(rig.ui.pumps, 0);
  EXPECT_EQ(rig.state.connection, ConnectionState::kConnected);
  // One connect check: a single begin-session in the whole run.
  const auto commands = rig.Commands();
  EXPECT_EQ(std::count(commands.begin(), commands.end(), Byte(Command::BeginSessionCmd)), 1);
}

}  // namespace
}  // namespace zelt
