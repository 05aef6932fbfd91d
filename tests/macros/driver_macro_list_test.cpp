/*
 * These tests check how DriverMacroList reads macro elements from a VirtualFilterDriver. The key
 * codes it is given decide how many 2048-byte elements, starting at address 0x100, a single read
 * request fetches. DriverRig opens the first device the virtual driver lists, over memory built by
 * MemoryWithElements. Each test then inspects the requests the driver logged, the elements and
 * names the list holds, and the list's joined bytes.
 */
#include "macros/driver_macro_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "emulator/virtual_filter_driver.h"
#include "macros/macro_name_field.h"

namespace zelt {
namespace {

using ::testing::ElementsAre;

constexpr std::uint16_t kDriverId = 0x1A2B;

// Driver memory holding `count` elements named "M0", "M1", ... with distinct content bytes.
std::vector<std::uint8_t> MemoryWithElements(std::size_t count) {
  // The memory ends exactly after `count` elements. Every byte starts as 0x77, so the area below
  // the base and any byte not overwritten stays recognisable as filler.
  std::vector<std::uint8_t> memory(kDriverMacroBase + count * kDriverMacroElementSize, 0x77);
  for (std::size_t b = 0; b < count; ++b) {
    auto element = memory.begin() +
                   static_cast<std::ptrdiff_t>(kDriverMacroBase + b * kDriverMacroElementSize);
    auto field = EncodeMacroName("M" + std::to_string(b));
    std::copy(field->begin(), field->end(), element);
    // Bytes from offset 32 to the element's end become b + 1, so element 0 holds 1s and element 1
    // holds 2s, unlike each other and the filler.
    std::fill_n(element + 32, kDriverMacroElementSize - 32, static_cast<std::uint8_t>(b + 1));
  }
  return memory;
}

std::vector<std::string> Codes(std::vector<std::string> some) {
  // The list is padded to 18 codes with "010100". The empty-list test shows that this code alone
  // reaches no element.
  some.resize(18, "010100");
  return some;
}

struct DriverRig {
  // With the default empty memory the driver holds no elements, so every element read back is all
  // zero.
  explicit DriverRig(std::vector<std::uint8_t> memory = {}) : driver(kDriverId, std::move(memory)) {
    handle = std::move(*driver.Open(driver.Enumerate()->front()));
  }
  VirtualFilterDriver driver;
  std::unique_ptr<DriverHandle> handle;
};

TEST(DriverMacroList, ReadsTheElementsUpToTheHighestOneACodeReachesInOneRequest) {
  DriverRig rig(MemoryWithElements(3));
  DriverMacroList list;
  // Element 1 (0x0920) is the highest reached; element 2 is not read.
  EXPECT_TRUE(list.ReadFromDriver(*rig.handle, Codes({"0E0120", "060920", "060120"})));

  auto requests = rig.driver.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].code, kDriverReadRequest);
  // The single request starts at the first element and covers only as many elements as the highest
  // code needs.
  EXPECT_EQ(requests[0].address, 0x100u);
  EXPECT_EQ(requests[0].length, 2u * 2048u);
  EXPECT_THAT(list.Names(), ElementsAre("M0", "M1"));
  const auto memory = rig.driver.memory();
  ASSERT_EQ(list.elements().size(), 2u);
  for (std::size_t b = 0; b < 2; ++b) {
    EXPECT_TRUE(std::equal(list.elements()[b].begin(), list.elements()[b].end(),
                           memory.begin() + static_cast<std::ptrdiff_t>(0x100 + 2048 * b)))
        << b;
  }
}

TEST(DriverMacroList, CountsElementsFromTheHighestMacroAddress) {
  struct Case {
    const char* code;
    std::size_t elements;
  };
  // Every row fits count = (address + 2016) / 2048. For example, 0x081F gives 4095 / 2048 = 1,
  // 0x0820 gives 4096 / 2048 = 2, and 0xFFFF gives 67551 / 2048 = 32.
  const Case cases[] = {
      {"060120", 1}, {"0E0920", 2}, {"06F920", 32},  // element 31, the last a code can name
      {"060100", 1},                                 // (0x100 + 2016) / 2048
      {"06081F", 1}, {"060820", 2}, {"06FFFF", 32},  // the largest address four digits hold
  };
  for (const Case& c : cases) {
    DriverRig rig;
    DriverMacroList list;
    EXPECT_TRUE(list.ReadFromDriver(*rig.handle, Codes({c.code})));
    EXPECT_EQ(list.elements().size(), c.elements) << c.code;
    auto requests = rig.driver.requests();
    ASSERT_EQ(requests.size(), 1u) << c.code;
    EXPECT_EQ(requests[0].length, c.elements * 2048) << c.code;
  }
}

TEST(DriverMacroList, SendsNoRequestAndEndsEmptyWhenNoCodePlaysAnElement) {
  DriverRig rig(MemoryWithElements(2));
  DriverMacroList list;
  EXPECT_TRUE(list.ReadFromDriver(*rig.handle, Codes({"060920"})));
  ASSERT_EQ(list.elements().size(), 2u);

  // The fire key's code points at the fire key section below the macro records.
  EXPECT_TRUE(list.ReadFromDriver(*rig.handle, Codes({"0600F0", "0E00F0", "070000", "06012"})));
  // The second read empties the list even though it fetches nothing.
  EXPECT_TRUE(list.elements().empty()) << "a read replaces the list";
  // The one logged request is still the one from the first read.
  EXPECT_EQ(rig.driver.requests().size(), 1u);
}

TEST(DriverMacroList, ElementsTheDriverDoesNotHoldReadAsZero) {
  DriverRig rig(MemoryWithElements(1));
  DriverMacroList list;
  EXPECT_TRUE(list.ReadFromDriver(*rig.handle, Codes({"061120"})));
  // "061120" reaches a third element while memory holds one. The two elements past the driver's
  // memory come back with empty names.
  ASSERT_EQ(list.elements().size(), 3u);
  EXPECT_THAT(list.Names(), ElementsAre("M0", "", ""));
  EXPECT_TRUE(std::all_of(list.elements()[2].begin(), list.elements()[2].end(),
                          [](std::uint8_t byte) { return byte == 0; }));
}

TEST(DriverMacroList, ItsBytesAreTheElementsAsTheDriverHoldsThem) {
  DriverRig rig(MemoryWithElements(2));
  DriverMacroList list;
  EXPECT_TRUE(list.ReadFromDriver(*rig.handle, Codes({"060920"})));
  const auto original = rig.driver.memory();
  const auto bytes = list.Bytes();
  ASSERT_EQ(bytes.size(), 2u * 2048u);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), original.begin() + 0x100));
  // After Clear there are no elements left to join.
  list.Clear();
  EXPECT_TRUE(list.Bytes().empty());
}

}  // namespace
}  // namespace zelt
