// zeltctl's desktop commands, run as a person runs them, against the virtual mouse.

#include <gtest/gtest.h>

#include "support/run_program.h"

namespace zelt {
namespace {

using test_support::RunZeltctl;

TEST(ZeltctlKeyTest, PrintsTheBlinkThenCountsDownAfterIt) {
  // Button 3 is held from 200 ms to 300 ms: its blink covers the first tick, so the countdown
  // starts at the second.
  auto run = RunZeltctl({"--virtual", "--fault=buttons=0x4@200+100", "key-test", "--for=3"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "button 3\n5...\n4...\nkey test ended\n");
}

TEST(ZeltctlKeyTest, QuietTestCountsDownUntilItsTimeIsUp) {
  auto run = RunZeltctl({"--virtual", "key-test", "--for=2"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "5...\n4...\nkey test ended\n");
}

TEST(ZeltctlKeyTest, RefusesVirtualTimeAndBadArguments) {
  EXPECT_EQ(RunZeltctl({"--virtual", "--virtual-time", "key-test"}).exit_code, 2);
  EXPECT_EQ(RunZeltctl({"--virtual", "key-test", "--for=soon"}).exit_code, 2);
  EXPECT_EQ(RunZeltctl({"--virtual", "--fault=silent", "key-test", "--for=1"}).exit_code, 0);
}

}  // namespace
}  // namespace zelt
