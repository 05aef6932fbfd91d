#include "emulator/virtual_mouse_faults.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace zelt {
namespace {

TEST(VirtualMouseFaults, ParsesEachFaultOfTheHelpText) {
  const auto parsed = ParseVirtualMouseFaults(
      "busy=2,error=5:3,error=0x81:all,silent=8,setfail=1,getfail=all,notready,memtype=0,"
      "begin=0xA5,nodriverflag,codes=3:7,stuck=0x10-0x12:2,vanish=40,vanishwrite=7:2500,"
      "version=0x0103,featlen=9,"
      "extra=2,driverid=0x1A2B,buttons=0x0301,buttons=4@1500+300");
  ASSERT_TRUE(parsed.ok()) << parsed.error().reason;
  const VirtualMouseFaults& f = *parsed;
  EXPECT_EQ(f.busy_polls, 2);
  EXPECT_EQ(f.error_replies.at(5), 3);
  EXPECT_EQ(f.error_replies.at(0x81), VirtualMouseFaults::kAlways);
  EXPECT_EQ(f.silent_command, 8);
  EXPECT_EQ(f.set_failures, 1);
  EXPECT_EQ(f.get_failures, VirtualMouseFaults::kAlways);
  EXPECT_TRUE(f.not_ready);
  EXPECT_EQ(f.identify_byte3, 0);
  EXPECT_EQ(f.begin_reply, 0xA5);
  EXPECT_TRUE(f.no_driver_flag);
  EXPECT_EQ(f.codes, std::make_pair(std::uint8_t{3}, std::uint8_t{7}));
  EXPECT_EQ(f.stuck.size(), 3u);
  EXPECT_EQ(f.stuck.at(0x11), 2);
  EXPECT_EQ(f.vanish_after, 40);
  EXPECT_EQ(f.vanish_at_write, 7);
  EXPECT_EQ(f.back_after_ms, 2500);
  EXPECT_EQ(f.version, 0x0103);
  EXPECT_EQ(f.feature_length, 9);
  EXPECT_EQ(f.extra_interfaces, 2);
  EXPECT_EQ(f.driver_id, 0x1A2B);
  EXPECT_EQ(f.buttons, 0x0301);
  ASSERT_EQ(f.button_presses.size(), 1u);
  EXPECT_EQ(f.button_presses[0].buttons, 4);
  EXPECT_EQ(f.button_presses[0].from_ms, 1500u);
  EXPECT_EQ(f.button_presses[0].for_ms, 300u);
}

// A later stuck range takes over the addresses it shares with an earlier one and keeps the rest,
// whether both come in one --fault list or in two.
TEST(VirtualMouseFaults, ALaterStuckRangeTakesOverTheAddressesItNames) {
  using Stuck = std::map<std::uint16_t, int>;
  constexpr int kAll = VirtualMouseFaults::kAlways;
  const struct {
    std::vector<const char*> lists;
    Stuck stuck;
  } cases[] = {
      {{"stuck=0x10-0x12:2,stuck=0x11-0x13:all"},
       {{0x10, 2}, {0x11, kAll}, {0x12, kAll}, {0x13, kAll}}},
      {{"stuck=0x10-0x12:2", "stuck=0x11-0x13:all"},
       {{0x10, 2}, {0x11, kAll}, {0x12, kAll}, {0x13, kAll}}},
      {{"stuck=0x12:1,stuck=0x14:1,stuck=0x11-0x15:3"},
       {{0x11, 3}, {0x12, 3}, {0x13, 3}, {0x14, 3}, {0x15, 3}}},
      {{"stuck=0x7FE-0x7FF,stuck=0x7FF:4"}, {{0x7FE, kAll}, {0x7FF, 4}}},
  };
  for (const auto& test : cases) {
    VirtualMouseFaults f;
    for (const char* list : test.lists) {
      auto read = ParseVirtualMouseFaults(list, std::move(f));
      ASSERT_TRUE(read.ok()) << list;
      f = std::move(*read);
    }
    EXPECT_EQ(f.stuck, test.stuck) << test.lists.front();
  }
}

// Reading a stuck range takes a step per address, so the fault lists read into one set of faults
// name at most 65,536 stuck addresses in all, repeats counted; one more is refused, whether it
// comes in the same list or in a later --fault.
TEST(VirtualMouseFaults, StuckAddressesNamedAreCountedOverEveryList) {
  std::string whole_memory_32_times;
  for (int i = 0; i < 32; ++i)
    whole_memory_32_times += "stuck=0-0x7FF:" + std::to_string(i + 1) + ",";
  const struct {
    std::vector<std::string> lists;
    bool last_read;
  } cases[] = {
      {{whole_memory_32_times}, true},
      {{whole_memory_32_times + "stuck=0x10"}, false},
      {{whole_memory_32_times, "driverstuck=0x10"}, false},
      {{"driverstuck=0x100-0x100FF"}, true},
      {{"driverstuck=0x100-0x10100"}, false},
      {{"driverstuck=0-0xFFFE", "stuck=0x7FF", "stuck=0x7FF"}, false},
  };
  for (const auto& test : cases) {
    VirtualMouseFaults f;
    for (std::size_t i = 0; i + 1 < test.lists.size(); ++i) {
      auto read = ParseVirtualMouseFaults(test.lists[i], std::move(f));
      ASSERT_TRUE(read.ok()) << read.error().reason;
      f = std::move(*read);
    }
    EXPECT_EQ(ParseVirtualMouseFaults(test.lists.back(), f).ok(), test.last_read)
        << test.lists.back().substr(0, 40);
  }
  // Within the limit, a range named again takes over: the last count stands.
  const auto f = ParseVirtualMouseFaults(whole_memory_32_times);
  ASSERT_TRUE(f.ok());
  ASSERT_EQ(f->stuck.size(), 0x800u);
  for (const auto& [address, count] : f->stuck) ASSERT_EQ(count, 32) << address;
}

TEST(VirtualMouseFaults, RejectsMalformedFaultsWithTheirText) {
  for (const char* bad :
       {"busy", "busy=x", "error=5", "error=300:1", "stuck=0x800", "stuck=0x12-0x10", "codes=1",
        "notready=1", "teleport", "silent=0x100", "buttons=4@100", "buttons=4@x+1",
        "buttons=0x10000@1+1", "vanish=1:2:3", "vanishwrite=x", "vanishwrite=1:x"}) {
    const auto f = ParseVirtualMouseFaults(bad);
    ASSERT_FALSE(f.ok()) << bad;
    EXPECT_EQ(f.error().reason, "bad fault '" + std::string(bad) + "' (see --help)");
  }
}

}  // namespace
}  // namespace zelt
