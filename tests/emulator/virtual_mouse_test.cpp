/*
 * Checks the two vanish faults of a VirtualMouse on virtual time. A mouse that vanishes at its Nth
 * write can't be listed or opened until back_after_ms has passed, and then it stays. A mouse gone
 * after a transfer count never comes back.
 */
#include "emulator/virtual_mouse.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "config/builtin_images.h"
#include "emulator/virtual_clock.h"

namespace zelt {
namespace {

bool Listed(VirtualMouse& mouse) {
  auto list = mouse.Enumerate();
  // A failed enumeration counts as not listed.
  if (!list) return false;
  for (const auto& info : *list) {
    if (info.path == VirtualMouse::kPath) return true;
  }
  return false;
}

Status WriteData(HidDevice& device) {
  // Byte 0 holds the report ID, byte 1 the command, and six data bytes follow.
  const std::array<std::uint8_t, 8> report{
      kReportId, static_cast<std::uint8_t>(Command::WriteDataCmd), 1, 2, 3, 4, 5, 6};
  return device.SetFeature(report);
}

// A mouse of built-in image 1 with `faults`, on virtual time.
struct FaultyMouse {
  // clock is declared before mouse, so it is destroyed after it and the pointer given to set_clock
  // outlives the mouse.
  explicit FaultyMouse(const VirtualMouseFaults& faults) : mouse(BuiltinImage(1), faults) {
    mouse.set_clock(&clock);
  }
  VirtualClock clock;
  VirtualMouse mouse;
};

TEST(VirtualMouseTest, AMouseThatVanishesAtAWriteComesBackAfterItsTimeAwayAndStays) {
  VirtualMouseFaults faults;
  faults.vanish_at_write = 3;
  faults.back_after_ms = 1000;
  FaultyMouse rig(faults);
  VirtualMouse& mouse = rig.mouse;
  VirtualClock& clock = rig.clock;

  auto device = mouse.Open(VirtualMouse::kPath);
  ASSERT_TRUE(device);
  EXPECT_TRUE(WriteData(**device));
  EXPECT_TRUE(WriteData(**device));
  EXPECT_FALSE(WriteData(**device));  // the third write finds it gone
  EXPECT_FALSE(Listed(mouse));
  EXPECT_FALSE(mouse.Open(VirtualMouse::kPath));

  // 999 ms is one short of back_after_ms; the next millisecond brings it back.
  clock.SleepMs(999);
  EXPECT_FALSE(Listed(mouse));
  clock.SleepMs(1);
  EXPECT_TRUE(Listed(mouse));
  auto again = mouse.Open(VirtualMouse::kPath);
  ASSERT_TRUE(again);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(WriteData(**again)) << i;
}

TEST(VirtualMouseTest, AMouseGoneAfterSoManyTransfersStaysAwayWithoutATimeToComeBack) {
  VirtualMouseFaults faults;
  faults.vanish_after = 1;
  FaultyMouse rig(faults);
  VirtualMouse& mouse = rig.mouse;
  VirtualClock& clock = rig.clock;
  auto device = mouse.Open(VirtualMouse::kPath);
  ASSERT_TRUE(device);
  EXPECT_TRUE(WriteData(**device));
  // With vanish_after = 1, the first transfer goes through and the second finds the mouse gone.
  EXPECT_FALSE(WriteData(**device));
  clock.SleepMs(3'600'000);
  EXPECT_FALSE(Listed(mouse));
}

}  // namespace
}  // namespace zelt
