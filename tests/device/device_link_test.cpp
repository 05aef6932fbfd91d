/*
 * Tests DeviceLink, which sends eight-byte feature reports to the mouse and polls for each reply.
 * The tests run against a MouseRig whose virtual mouse can be told to inject faults and whose
 * virtual clock records every pause, so they pin down the retry and polling rhythm of each
 * exchange: how many attempts, how long each waits, and what text a failure carries. A fake
 * transport covers the choice of which interface to open, and further tests cover the
 * driver-interface lookup and the decoding helpers. Real threads check that exchanges never
 * interleave and that a hold on the mouse lock keeps another link waiting.
 */
#include "device/device_link.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "device/device_ownership.h"
#include "support/mouse_rig.h"
#include "support/run_program.h"

namespace zelt {
namespace {

using test_support::MouseRig;
using test_support::ParseFaults;
using ::testing::Each;
using ::testing::ElementsAre;

// busy=1 makes the mouse once report the command unfinished; two 10 ms pauses but a single request
// show that a busy answer leads to another poll, not another send.
TEST(SendCommand, CompletesAfterOneBusyPollWithOnePollPause) {
  MouseRig rig(ParseFaults("busy=1"));
  ASSERT_TRUE(rig.opened);
  Report reply{};
  EXPECT_TRUE(rig.link.SendCommand(Command::BeginSessionCmd, reply));
  EXPECT_THAT(rig.clock.pauses(), ElementsAre(10, 10));
  EXPECT_EQ(rig.mouse.requests().size(), 1u);
  EXPECT_EQ(reply[1], 0xA6);
}

TEST(SendCommand, FailureStatusStartsAFreshAttemptAndFiveOfThemFail) {
  // error=8:5 makes the first five exchanges of command 8 answer a failure status; five attempts
  // is the limit, so the fifth failure ends the call.
  MouseRig rig(ParseFaults("error=8:5"));
  EXPECT_FALSE(rig.link.SendCommand(Command::SystemReloadCmd, 1, 2, 3, 4));
  auto requests = rig.mouse.requests();
  ASSERT_EQ(requests.size(), 5u);
  for (const auto& request : requests) {
    // Every attempt repeats identical request bytes, so a retry never changes the command or its
    // arguments.
    EXPECT_EQ(request, (Report{4, 8, 1, 2, 3, 4, 0, 0}));
  }
  // A non-zero status ends the polling at once: one pause per attempt.
  EXPECT_THAT(rig.clock.pauses(), ElementsAre(10, 10, 10, 10, 10));

  // With four failures the fifth attempt succeeds, so there are still five requests, but the call
  // returns success.
  MouseRig four(ParseFaults("error=8:4"));
  EXPECT_TRUE(four.link.SendCommand(Command::SystemReloadCmd));
  EXPECT_EQ(four.mouse.requests().size(), 5u);
}

TEST(Exchanges, NeverFinishingCostsTheirWholeBudget) {
  // silent means the mouse never reports a command finished, so each kind of exchange spends its
  // own fixed budget of virtual time and requests before giving up. For SendCommand, 300 ms over 5
  // requests is 60 ms per attempt; ReadKeyStatus uses 10 attempts at 55 ms each.
  struct Case {
    const char* name;
    std::function<Status(DeviceLink&)> run;
    std::uint64_t budget_ms;
    std::size_t requests;
  };
  const Case cases[] = {
      {"SendCommand", [](DeviceLink& l) { return l.SendCommand(Command::IdentifyCmd); }, 300, 5},
      {"WriteDataCmd",
       [](DeviceLink& l) {
         return l.WriteDataCmd({1, 2, 3, 4, 5, 6});
       },
       175, 5},
      {"ReadDataCmd",
       [](DeviceLink& l) -> Status {
         if (auto reply = l.ReadDataCmd(); !reply) return reply.error();
         return Ok();
       },
       150, 5},
      {"ReadKeyStatus",
       [](DeviceLink& l) -> Status {
         if (auto word = l.ReadKeyStatus(); !word) return word.error();
         return Ok();
       },
       550, 10},
  };
  for (const auto& c : cases) {
    MouseRig rig(ParseFaults("silent,buttons=0x0301"));
    EXPECT_FALSE(c.run(rig.link)) << c.name;
    EXPECT_EQ(rig.clock.total_paused_ms(), c.budget_ms) << c.name;
    EXPECT_EQ(rig.mouse.requests().size(), c.requests) << c.name;
  }
}

TEST(Exchanges, NameWhatWentWrongWithoutTakingTheRequestForAnAnswer) {
  struct Case {
    const char* faults;
    std::string error;
  };
  // Each text starts with the command number and then gives either the mouse's status, the fact
  // that the command never finished, or the error from the set-feature ioctl.
  const Case cases[] = {
      {"error=7:all", "command 0x07: the mouse answered status 0x01"},
      {"silent", "command 0x07: the mouse did not finish it"},
      // Every send fails: byte 7 of the request (here 0x06) is no status of the mouse's.
      {"setfail=all", "command 0x07: HIDIOCSFEATURE: Broken pipe"},
      {"vanish=0", "command 0x07: HIDIOCSFEATURE: No such device"},
  };
  for (const Case& c : cases) {
    MouseRig rig(ParseFaults(c.faults));
    const Status written = rig.link.WriteDataCmd({1, 2, 3, 4, 5, 6});
    ASSERT_FALSE(written) << c.faults;
    EXPECT_EQ(written.error().Text(), c.error) << c.faults;
  }
}

TEST(Exchanges, WithoutADeviceFailAtOnceWithoutTransfers) {
  VirtualClock clock;
  VirtualMouse mouse(BuiltinImage(1));
  // OpenMouse is never called, so the link has no device; every exchange must fail before it
  // touches the transport or the clock.
  DeviceLink link(mouse, nullptr, clock);
  EXPECT_FALSE(link.SendCommand(Command::BeginSessionCmd));
  EXPECT_FALSE(link.WriteDataCmd({}));
  EXPECT_FALSE(link.ReadKeyStatus());
  const auto reply = link.ReadDataCmd();
  ASSERT_FALSE(reply);
  EXPECT_EQ(reply.error().Text(), "command 0x05: no mouse open");
  EXPECT_EQ(mouse.transfer_count(), 0u);
  EXPECT_TRUE(clock.pauses().empty());
}

TEST(ReadDataCmd, CopiesReplyBytesAndRunsTheMessagePumpOnlyOnSuccess) {
  MouseRig rig;
  // The pump runs once per successful data read; the refused read later on leaves the count at
  // one.
  int pumps = 0;
  rig.link.SetMessagePump([&] { ++pumps; });
  // Points the read at address 0x30 with length 6 before the data is fetched.
  ASSERT_TRUE(rig.link.SendCommand(Command::SetReadAddressCmd, 0x30, 0, 6, 0));
  const auto reply = rig.link.ReadDataCmd();
  ASSERT_TRUE(reply);
  EXPECT_EQ(*reply, (DataReply{0x01, 0xFE, 0x42, 0xBD, 0x00, 0xFF, 0xCC}));
  EXPECT_EQ(pumps, 1);

  // Faults can be changed on a live rig; from here on every data command is refused.
  rig.mouse.set_faults(ParseFaults("error=5:all"));
  const auto refused = rig.link.ReadDataCmd();
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().Text(), "command 0x05: the mouse answered status 0x01");
  EXPECT_EQ(pumps, 1);
}

TEST(Exchanges, FailedTransfersAreRetriedNotBelieved) {
  // A lost set-feature costs one attempt; a lost get-feature counts as "not finished yet".
  MouseRig set_lost(ParseFaults("setfail=1"));
  EXPECT_TRUE(set_lost.link.SendCommand(Command::EndSessionCmd));
  EXPECT_THAT(set_lost.clock.pauses(), ElementsAre(10, 10));

  MouseRig get_lost(ParseFaults("getfail=2"));
  // The data byte 0xCC in report byte 7 must not be mistaken for a status after a failed fetch.
  EXPECT_TRUE(get_lost.link.WriteDataCmd({0, 0, 0, 0, 0, 0xCC}));
  // Three pauses, one per poll: each of the two lost fetches adds another poll, not another
  // request.
  EXPECT_THAT(get_lost.clock.pauses(), ElementsAre(10, 5, 5));
}

TEST(ReadKeyStatus, ReturnsTheButtonWordInTheKeyPollersRhythm) {
  MouseRig rig(ParseFaults("buttons=0x0301,busy=1"));
  EXPECT_EQ(rig.link.ReadKeyStatus().value_or(0), 0x0301);
  // 5 ms before the set-feature, 5 ms before each of the two reads.
  EXPECT_THAT(rig.clock.pauses(), ElementsAre(5, 5, 5));
  // ReadKeyStatus sends command 3 with no arguments.
  EXPECT_EQ(rig.mouse.requests().front(), (Report{4, 3, 0, 0, 0, 0, 0, 0}));
}

// A transport with several interfaces that records opens and closes.
class ListTransport : public HidTransport {
 public:
  // One interface the transport lists; with openable false, Open refuses it with "Permission
  // denied".
  struct Entry {
    HidInterfaceInfo info;
    bool openable = true;
  };
  explicit ListTransport(std::vector<Entry> entries) : entries_(std::move(entries)) {}
  Result<std::vector<HidInterfaceInfo>> Enumerate() override {
    std::vector<HidInterfaceInfo> list;
    for (const auto& e : entries_) list.push_back(e.info);
    return list;
  }
  Result<std::unique_ptr<HidDevice>> Open(const std::string& path) override {
    for (const auto& e : entries_) {
      if (e.info.path == path && e.openable) {
        ++open_count;
        return std::unique_ptr<HidDevice>(std::make_unique<Device>(path, *this));
      }
    }
    return Error{"open " + path, "Permission denied"};
  }

  int open_count = 0;
  std::vector<std::string> closed;
  std::string last_set_path;

 private:
  struct Device : HidDevice {
    Device(std::string p, ListTransport& t) : path(std::move(p)), owner(t) {}
    // Each handle records its path when destroyed, so the test can see which opened interfaces the
    // link dropped.
    ~Device() override { owner.closed.push_back(path); }
    Status SetFeature(std::span<const std::uint8_t>) override {
      // Records which interface took the last set-feature, to show which opened device the link
      // kept.
      owner.last_set_path = path;
      return Ok();
    }
    Status GetFeature(std::span<std::uint8_t> r) override {
      // The done status in byte 7 makes every exchange finish on its first poll.
      r[7] = kStatusDone;
      return Ok();
    }
    std::string path;
    ListTransport& owner;
  };
  std::vector<Entry> entries_;
};

TEST(OpenDevice, TakesOnlyExactIdentityWithAnEightByteReportAndTheLastMatchWins) {
  // The link opens each interface that will open (five here, since the locked one refuses). It
  // keeps the last one whose vendor, product, version and 8-byte report length all match, and
  // closes the rest, the earlier match included.
  const std::uint16_t v = kMouseVendorId, p = kMouseProductId;
  ListTransport transport({
      {{"keyboard", 0x046D, 0xC31C, 0x0110, 8}},
      {{"long-report", v, p, 0x0104, 9}},
      {{"old-firmware", v, p, 0x0103, 8}},
      {{"first-match", v, p, 0x0104, 8}},
      {{"unopenable-match", v, p, 0x0104, 8}, false},
      {{"second-match", v, p, 0x0104, 8}},
  });
  VirtualClock clock;
  DeviceLink link(transport, nullptr, clock);
  ASSERT_TRUE(link.OpenDevice(v, p, 0x0104));
  EXPECT_EQ(link.version(), 0x0104);
  EXPECT_EQ(link.feature_length(), 8);
  EXPECT_EQ(link.vendor_id(), v);
  // Everything opened but the last match is closed again, the earlier match included.
  EXPECT_EQ(transport.open_count, 5);
  EXPECT_THAT(transport.closed,
              ElementsAre("keyboard", "long-report", "old-firmware", "first-match"));
  ASSERT_TRUE(link.SendCommand(Command::EndSessionCmd));
  EXPECT_EQ(transport.last_set_path, "second-match");

  // No interface has version 0x0105, so the call fails and the error names the identity that was
  // wanted.
  const Status missing = link.OpenDevice(v, p, 0x0105);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().Text(),
            "open mouse: no interface 0x2e7a:0x08a0 version 0x0105 with 8-byte feature reports");
  EXPECT_TRUE(link.has_device()) << "a failed open keeps the open mouse";

  // A matching interface that cannot be opened says why.
  ListTransport locked({{{"locked", v, p, 0x0104, 8}, false}});
  DeviceLink locked_link(locked, nullptr, clock);
  const Status refused = locked_link.OpenMouse();
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().Text(), "open locked: Permission denied");
}

TEST(CountDevices, CountsTheInterfacesThatOpen) {
  // b cannot be opened, while c has report length 0 and still counts, so only whether an interface
  // opens decides the count: 2, with both opened handles closed again.
  ListTransport transport({{{"a", 1, 1, 1, 8}}, {{"b", 1, 2, 1, 8}, false}, {{"c", 2, 2, 1, 0}}});
  VirtualClock clock;
  DeviceLink link(transport, nullptr, clock);
  EXPECT_EQ(link.CountDevices().value_or(-1), 2);
  EXPECT_EQ(transport.closed.size(), 2u);

  // extra=3 makes the virtual mouse list three more interfaces, so the count is 1 + 3 = 4.
  VirtualMouse mouse(BuiltinImage(1), ParseFaults("extra=3"));
  DeviceLink virtual_link(mouse, nullptr, clock);
  EXPECT_EQ(virtual_link.CountDevices().value_or(-1), 4);
}

TEST(OpenDriverDevice, FindsTheInterfaceCarryingTheDriverId) {
  VirtualClock clock;
  VirtualMouse mouse(BuiltinImage(1));
  VirtualFilterDriver driver(0x1A2B);
  DeviceLink link(mouse, &driver, clock);
  // A wrong id leaves the link without a driver, and the right id then succeeds on the same link.
  EXPECT_FALSE(link.OpenDriverDevice(0x1A2C));
  EXPECT_FALSE(link.has_driver());
  EXPECT_TRUE(link.OpenDriverDevice(0x1A2B));
  EXPECT_TRUE(link.has_driver());
}

TEST(DriverIdFromPath, ReadsFourHexDigitsAtPositions55To58) {
  // 54 filler characters put the four hex digits at 1-based positions 55 to 58. Lower case is
  // accepted and trailing text ignored, while three digits, a non-hex digit or a path too short
  // give nullopt.
  const std::string prefix(54, 'x');
  EXPECT_EQ(DriverIdFromPath(prefix + "1A2B"), 0x1A2B);
  EXPECT_EQ(DriverIdFromPath(prefix + "1a2b#rest"), 0x1A2B);
  EXPECT_EQ(DriverIdFromPath(prefix + "1A2"), std::nullopt);
  EXPECT_EQ(DriverIdFromPath(prefix + "1A2G"), std::nullopt);
  EXPECT_EQ(DriverIdFromPath("1A2B"), std::nullopt);
}

TEST(MemoryTypeCode, MapsTheThreeKnownCodesAndNothingElse) {
  EXPECT_EQ(MemoryTypeCode(0x35), 0x90);
  EXPECT_EQ(MemoryTypeCode(0x75), 0x99);
  EXPECT_EQ(MemoryTypeCode(0xFD), 0x98);
  // Any other byte maps to 0, including the mapped values such as 0x90 themselves.
  for (int b : {0x00, 0x34, 0x36, 0x90, 0xFF})
    EXPECT_EQ(MemoryTypeCode(static_cast<std::uint8_t>(b)), 0) << b;
}

// Checks that no two exchanges overlap on the wire: each set-feature must be followed by its own
// gets before another set-feature from any thread.
TEST(DeviceLinkThread, KeepsExchangesFromTwoThreadsSerial) {
  MouseRig rig;
  std::atomic<bool> stop{false};
  // The poller keeps running key-status exchanges while the main thread sends its commands.
  std::jthread poller([&] {
    while (!stop) (void)rig.link.ReadKeyStatus();
  });
  // Ends the poller however the loop ends, so a failed assertion reports instead of aborting.
  struct Stop {
    std::atomic<bool>& stop;
    ~Stop() { stop = true; }
  } stop_on_exit{stop};
  for (int i = 0; i < 200; ++i) {
    Report report{};
    ASSERT_TRUE(rig.link.SendCommand(Command::DriverIdCmd, report));
    ASSERT_EQ(report[1], 0x5A);  // the reply to this command, not to the poller's
    ASSERT_EQ(report[2], 0x30);
  }
}

// Two links on one mouse lock, as two programs on one mouse: while one holds the mouse (holds
// nest), the other's exchange waits, and runs as soon as the last hold ends. Two threads, so the
// thread-sanitizer run takes it (suites ending in "Thread").
TEST(DeviceHoldThread, AnotherProgramsExchangeWaitsForTheLastHold) {
  test_support::TempDir dir;
  // Both owners use the same lock file, so they contend as two separate programs would.
  LockFileOwnership first_owner(dir.File("mouse.lock"), "the mouse");
  LockFileOwnership second_owner(dir.File("mouse.lock"), "the mouse");
  MouseRig first, second;
  first.link.SetOwnership(&first_owner);
  second.link.SetOwnership(&second_owner);

  // The two holds nest on one link; the inner one is moved into an optional so it can end first
  // while the outer one still holds.
  auto outer = first.link.HoldDevice();
  ASSERT_TRUE(outer);
  std::optional<DeviceLink::Hold> inner;
  {
    auto held = first.link.HoldDevice();
    ASSERT_TRUE(held);
    inner.emplace(std::move(*held));
  }
  EXPECT_TRUE(first.link.SendCommand(Command::IdentifyCmd));  // within its own hold
  std::atomic<bool> done{false};
  std::thread other([&] {
    EXPECT_TRUE(second.link.SendCommand(Command::IdentifyCmd));
    done = true;
  });
  inner.reset();
  // 300 ms of real time gives the other thread room to run if the remaining hold did not block it.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(done) << "the other link's exchange ran while a hold was left";
  EXPECT_TRUE(second.mouse.requests().empty());
  { auto ended = std::move(*outer); }
  other.join();
  EXPECT_TRUE(done);
  EXPECT_EQ(second.mouse.requests().size(), 1u);
}

}  // namespace
}  // namespace zelt
