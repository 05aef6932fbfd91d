/*
 * Tests the memory routines built on DeviceLink: chunked reads and writes of the mouse's memory,
 * verified writes with byte-by-byte repair, the filter driver's verified write, and opening and
 * closing a session. Each test runs against a MouseRig with injected faults and then inspects the
 * exact requests the virtual mouse received. Counting the address and data commands proves how
 * many chunks, retries and repair passes took place. The error texts pinned here carry the failing
 * address followed by the underlying command failure.
 */
#include "device/device_memory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "device/filter_driver.h"
#include "emulator/virtual_filter_driver.h"
#include "support/mouse_rig.h"

namespace zelt {
namespace {

using test_support::Byte;
using test_support::MouseRig;
using test_support::ParseFaults;
using ::testing::Each;
using ::testing::ElementsAre;

// Counts the requests whose command byte equals the given command, across everything the rig's
// mouse received.
std::size_t CountCommand(const MouseRig& rig, Command command) {
  auto commands = rig.Commands();
  return static_cast<std::size_t>(std::count(commands.begin(), commands.end(), Byte(command)));
}

TEST(ReadMemory, ReadsTwoCodeBytesWithOneAddressAndOneDataCommand) {
  // codes=3:7 sets the two bytes at 0x36 that this test reads back.
  MouseRig rig(ParseFaults("codes=3:7"));
  std::array<std::uint8_t, 2> codes{};
  ASSERT_TRUE(ReadMemoryQuiet(rig.link, rig.ui, 0x36, 2, codes));
  EXPECT_THAT(codes, ElementsAre(3, 7));
  auto requests = rig.mouse.requests();
  ASSERT_EQ(requests.size(), 2u);
  // The address command carries address 0x36 and length 2 as little-endian words; the data command
  // that follows carries no arguments.
  EXPECT_EQ(requests[0], (Report{4, 4, 0x36, 0x00, 0x02, 0x00, 0, 0}));
  EXPECT_EQ(requests[1], (Report{4, 5, 0, 0, 0, 0, 0, 0}));
  // The quiet variant shows no progress, while ReadMemory counts one step per data command.
  EXPECT_EQ(rig.ui.progress_shown, 0);
}

TEST(ReadMemory, SendsOneDataCommandPerSixBytesAndCopiesOnlyTheTail) {
  struct Case {
    std::uint16_t length;
    std::size_t data_commands;
  };
  // One data command returns six bytes, so the count is length / 6 rounded up: 255 needs 43 and
  // 2048 needs 342.
  for (Case c : {Case{1, 1}, Case{6, 1}, Case{7, 2}, Case{255, 43}, Case{2048, 342}}) {
    DataBuf memory{};
    for (std::size_t i = 0; i < memory.size(); ++i) memory[i] = static_cast<std::uint8_t>(i * 7);
    MouseRig rig({}, memory);
    std::vector<std::uint8_t> destination(c.length + 4, 0x00);
    ASSERT_TRUE(ReadMemory(rig.link, rig.ui, 0, c.length, destination));
    EXPECT_EQ(CountCommand(rig, Command::ReadDataCmd), c.data_commands) << c.length;
    EXPECT_TRUE(std::equal(destination.begin(), destination.begin() + c.length, memory.begin()))
        << c.length;
    // The destination is filled with 0xFF first; bytes past the length stay so.
    EXPECT_THAT(std::vector(destination.end() - 4, destination.end()), Each(0xFF)) << c.length;
    EXPECT_EQ(rig.ui.progress_shown, static_cast<int>(c.data_commands));
  }
}

TEST(ReadMemory, RefusedAddressLeavesAllFFAndSendsNothingMore) {
  // Every set-read-address is refused, so no data is requested and the destination ends up all
  // 0xFF, its earlier 0x11 bytes overwritten.
  MouseRig rig(ParseFaults("error=4:all"));
  std::vector<std::uint8_t> destination(16, 0x11);
  EXPECT_FALSE(ReadMemory(rig.link, rig.ui, 0, 12, destination));
  EXPECT_THAT(destination, Each(0xFF));
  EXPECT_EQ(CountCommand(rig, Command::ReadDataCmd), 0u);
}

TEST(ReadMemory, EndsAtTheFirstUnreadableChunkAndFailsWithItsAddress) {
  // The mouse does not move on over a failed chunk, so anything read after it would be the
  // failed chunk's bytes at the next chunk's place.
  struct Case {
    const char* faults;
    std::size_t good_bytes;  // read before the failure; the rest stays 0xFF
    const char* error;
  };
  const Case cases[] = {
      {"error=5:5", 0, "read 0x030: command 0x05: the mouse answered status 0x01"},
      {"vanish=4", 6, "read 0x036: command 0x05: HIDIOCSFEATURE: No such device"},
  };
  for (const Case& c : cases) {
    MouseRig rig(ParseFaults(c.faults));
    std::array<std::uint8_t, 12> destination{};
    const Status read = ReadMemoryQuiet(rig.link, rig.ui, 0x30, 12, destination);
    ASSERT_FALSE(read) << c.faults;
    EXPECT_EQ(read.error().Text(), c.error);
    // The rig's mouse starts from BuiltinImage(1), so the good bytes must equal that image from
    // 0x30 on.
    const DataBuf memory = BuiltinImage(1);
    EXPECT_TRUE(
        std::equal(destination.begin(), destination.begin() + c.good_bytes, memory.begin() + 0x30))
        << c.faults;
    EXPECT_TRUE(std::all_of(destination.begin() + c.good_bytes, destination.end(),
                            [](std::uint8_t b) { return b == 0xFF; }))
        << c.faults;
  }
}

TEST(WriteMemory, EndsAtTheFirstChunkTheMouseRefuses) {
  // Writing on would put every later chunk six bytes early, over the codes at 0x36.
  DataBuf source{};
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<std::uint8_t>(i + 1);
  MouseRig rig(ParseFaults("error=7:5"));
  // error=7:5 refuses the first data write five times, and the mouse's memory stays as it was.
  const Status written = WriteMemory(rig.link, rig.ui, 0, 255, source);
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().Text(), "write 0x000: command 0x07: the mouse answered status 0x01");
  EXPECT_EQ(CountCommand(rig, Command::WriteDataCmd), 5u);  // the first chunk's five attempts
  EXPECT_EQ(rig.mouse.memory(), BuiltinImage(1));
}

TEST(WriteMemory, ShortLastChunkCarriesThePreviousChunksTail) {
  DataBuf source{};
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<std::uint8_t>(i);
  MouseRig rig;
  ASSERT_TRUE(WriteMemory(rig.link, rig.ui, 0, 255, source));
  auto requests = rig.mouse.requests();
  // One address command plus 43 data chunks. The last chunk holds bytes 252–254 and then repeats
  // 249–251 from the previous chunk instead of padding.
  ASSERT_EQ(requests.size(), 44u);
  EXPECT_EQ(requests[0], (Report{4, 6, 0x00, 0x00, 0xFF, 0x00, 0, 0}));
  EXPECT_EQ(requests.back(), (Report{4, 7, 252, 253, 254, 249, 250, 251}));
  auto memory = rig.mouse.memory();
  EXPECT_TRUE(std::equal(memory.begin(), memory.begin() + 255, source.begin()));
  EXPECT_EQ(memory[255], BuiltinImage(1)[255]) << "bytes past the length are not written";
}

TEST(WriteMemory, OneByteRepairWriteIsPaddedWithFF) {
  MouseRig rig;
  std::array<std::uint8_t, 1> byte{0x5C};
  ASSERT_TRUE(WriteMemory(rig.link, rig.ui, 0x123, 1, byte));
  // Address 0x123 is sent as 0x23, 0x01 with length 1; the single data chunk carries the byte
  // followed by five 0xFF fillers.
  EXPECT_THAT(rig.mouse.requests(), ElementsAre(Report{4, 6, 0x23, 0x01, 0x01, 0x00, 0, 0},
                                                Report{4, 7, 0x5C, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(rig.mouse.memory()[0x123], 0x5C);
}

TEST(WriteMemory, RefusesASourceShorterThanTheLengthWithoutSending) {
  MouseRig rig;
  std::array<std::uint8_t, 3> source{};
  // Length 4 exceeds the three-byte source, so the call fails before any request is sent.
  EXPECT_FALSE(WriteMemory(rig.link, rig.ui, 0, 4, source));
  EXPECT_TRUE(rig.mouse.requests().empty());
}

DataBuf PatternImage() {
  DataBuf image{};
  // Each byte is its index XOR 0xA5 cut to a byte, so index 0x200 holds 0xA5 and index 0x10 holds
  // 0xB5, values the error texts below rely on.
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i ^ 0xA5);
  return image;
}

TEST(WriteImageVerified, CleanWriteNeedsNoRepair) {
  MouseRig rig;
  const DataBuf image = PatternImage();
  EXPECT_TRUE(WriteImageVerified(rig.link, rig.ui, image));
  EXPECT_EQ(rig.mouse.memory(), image);
  // A clean write costs one address command for the whole image and one read-back.
  EXPECT_EQ(CountCommand(rig, Command::SetWriteAddressCmd), 1u);
  EXPECT_EQ(CountCommand(rig, Command::SetReadAddressCmd), 1u);
  EXPECT_TRUE(rig.ui.messages.empty());
}

TEST(WriteImageVerified, RepairsBytesThatDidNotStickOneByOne) {
  // stuck=0x123:1 makes that byte ignore one write and 0x7FF ignore two, so the first pass fixes
  // 0x123 and a second pass is needed for 0x7FF; the three read-backs are the first one plus one
  // after each pass.
  MouseRig rig(ParseFaults("stuck=0x123:1,stuck=0x7FF:2"));
  const DataBuf image = PatternImage();
  EXPECT_TRUE(WriteImageVerified(rig.link, rig.ui, image));
  EXPECT_EQ(rig.mouse.memory(), image);
  // Pass 1 rewrites 0x123 and 0x7FF, pass 2 only 0x7FF.
  std::vector<Report> address_commands;
  for (const auto& r : rig.mouse.requests()) {
    if (r[1] == Byte(Command::SetWriteAddressCmd)) address_commands.push_back(r);
  }
  EXPECT_THAT(
      address_commands,
      ElementsAre(Report{4, 6, 0, 0, 0x00, 0x08, 0, 0}, Report{4, 6, 0x23, 0x01, 1, 0, 0, 0},
                  Report{4, 6, 0xFF, 0x07, 1, 0, 0, 0}, Report{4, 6, 0xFF, 0x07, 1, 0, 0, 0}));
  EXPECT_EQ(CountCommand(rig, Command::SetReadAddressCmd), 3u);
  EXPECT_TRUE(rig.ui.messages.empty());
}

TEST(WriteImageVerified, NamesTheFirstByteStillDifferingAfterThreeRepairPasses) {
  // Both bytes never take, so after the image write and three passes of two single-byte rewrites
  // (1 + 3 × 2 = 7 address writes) the error names the lower address 0x200 and its written value
  // 0xA5.
  MouseRig rig(ParseFaults("stuck=0x200,stuck=0x345"));
  DataBuf image = PatternImage();
  const Status written = WriteImageVerified(rig.link, rig.ui, image);
  ASSERT_FALSE(written);
  // kNotTaken sets this failure apart from a refused or lost exchange.
  EXPECT_EQ(written.error().kind, ErrorKind::kNotTaken);
  EXPECT_EQ(written.error().Text(),
            "write 0x200: the mouse keeps 0x00 where 0xa5 was written, after 3 rewrites (2 bytes "
            "did not take)");
  // The caller chooses the message.
  EXPECT_TRUE(rig.ui.messages.empty());
  EXPECT_EQ(CountCommand(rig, Command::SetWriteAddressCmd), 7u);  // image + 3 passes of 2 bytes
  EXPECT_EQ(CountCommand(rig, Command::SetReadAddressCmd), 4u);
}

TEST(WriteImageVerified, StopsSilentlyWhenAnAddressCommandIsRefused) {
  // The image write itself goes through; the failure comes from the first read-back's address
  // command, as the "read 0x000" text shows.
  MouseRig rig(ParseFaults("error=4:all"));
  const auto written = WriteImageVerified(rig.link, rig.ui, PatternImage());
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().Text(), "read 0x000: command 0x04: the mouse answered status 0x01");
  EXPECT_TRUE(rig.ui.messages.empty());
  EXPECT_EQ(CountCommand(rig, Command::SetReadAddressCmd), 5u);  // one refused exchange
}

// A region's verified write: the write, then one read of the same range; a byte that did not take
// is written alone and the range read again, up to three passes.
TEST(WriteMemoryVerified, ReadsTheRegionBackAndRepairsOrNamesTheFirstByteThatDidNotTake) {
  struct Case {
    const char* faults;
    bool taken;
    std::size_t address_writes;  // set-write-address requests
    std::size_t address_reads;   // set-read-address requests
    const char* error;
  };
  const DataBuf image = PatternImage();
  // stuck=0x50-0x51 and stuck=0x60 keep three bytes stuck for good, giving 1 + 3 passes × 3
  // rewrites = 10 address writes and 4 read-backs. 0x7F lies past the last written address 0x40 +
  // 0x3F − 1 = 0x7E, so it changes nothing.
  for (const Case c :
       {Case{"", true, 1, 1, ""}, Case{"stuck=0x50:1", true, 2, 2, ""},
        Case{"stuck=0x50-0x51,stuck=0x60", false, 10, 4,
             "write 0x050: the mouse keeps 0x00 where 0xb5 was written, after 3 rewrites (3 bytes "
             "did not take)"},
        Case{"stuck=0x7F", true, 1, 1, ""}}) {  // outside the region
    // DataBuf{} starts the mouse's memory at all zeros, which is why the stuck bytes read 0x00.
    MouseRig rig(ParseFaults(c.faults), DataBuf{});
    // The source is read from index 0, so address 0x50 receives image[0x10] = 0x10 ^ 0xA5 = 0xB5,
    // the value in the error text.
    const Status written = WriteMemoryVerified(rig.link, rig.ui, 0x40, 0x3F, image);
    EXPECT_EQ(written.ok(), c.taken) << c.faults;
    if (!written) {
      EXPECT_EQ(written.error().kind, ErrorKind::kNotTaken);
      EXPECT_EQ(written.error().Text(), c.error);
    }
    EXPECT_EQ(CountCommand(rig, Command::SetWriteAddressCmd), c.address_writes) << c.faults;
    EXPECT_EQ(CountCommand(rig, Command::SetReadAddressCmd), c.address_reads) << c.faults;
    // The write's own requests come first, unchanged; the read-back follows them.
    const auto requests = rig.mouse.requests();
    ASSERT_GE(requests.size(), 23u);
    EXPECT_EQ(requests[0], (Report{4, 6, 0x40, 0x00, 0x3F, 0x00, 0, 0}));
    // A 0x3F-byte write takes 11 data chunks, 63 / 6 rounded up, and each single-byte repair adds
    // one more.
    EXPECT_EQ(CountCommand(rig, Command::WriteDataCmd), 11 + (c.address_writes - 1)) << c.faults;
    // The last chunk carries source bytes 60–62 and then 57–59 again: 0x3C ^ 0xA5 = 0x99, 0x3D ^
    // 0xA5 = 0x98, 0x3E ^ 0xA5 = 0x9B, then 0x9C, 0x9F, 0x9E.
    EXPECT_EQ(requests[11], (Report{4, 7, 0x99, 0x98, 0x9B, 0x9C, 0x9F, 0x9E}));
    // The read-back of the same range comes straight after the 11 data writes.
    EXPECT_EQ(requests[12], (Report{4, 4, 0x40, 0x00, 0x3F, 0x00, 0, 0}));
  }
}

TEST(DriverWriteVerified, ReadsTheBytesBackFromTheDriverAndWritesADifferenceAgain) {
  const std::vector<std::uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7, 8};
  struct Case {
    std::map<std::uint32_t, int> stuck;
    bool taken;
    std::size_t requests;  // write, read, then a write and a read per pass
  };
  // 2 requests when clean; 4 when one repair pass fixes the byte; 8 = 2 + 3 passes × 2 when it
  // never takes.
  for (const Case& c : {Case{{}, true, 2}, Case{{{0x33, 1}}, true, 4},
                        Case{{{0x33, VirtualMouseFaults::kAlways}}, false, 8}}) {
    // stuck maps an address to the number of writes it ignores. 0x33 is byte 3 of the write at
    // 0x30, the value 4 that the error names, and kAlways makes it never take.
    VirtualFilterDriver driver(0x5A30, {}, std::nullopt, c.stuck);
    auto handle = driver.Open(*driver.Enumerate()->begin());
    ASSERT_TRUE(handle);
    const Status written = DriverWriteVerified(**handle, 0x30, bytes);
    EXPECT_EQ(written.ok(), c.taken);
    if (!written) {
      EXPECT_EQ(written.error().kind, ErrorKind::kNotTaken);
      EXPECT_EQ(written.error().Text(),
                "filter driver write 0x0033: the filter driver keeps 0x00 where 0x04 was written, "
                "after 3 rewrites (1 byte did not take)");
    }
    EXPECT_EQ(driver.requests().size(), c.requests);
    EXPECT_EQ(driver.requests()[1].code, kDriverReadRequest);
  }
}

TEST(Session, OpeningReportsSignatureReadinessAndMemoryType) {
  struct Case {
    const char* faults;
    bool usable;
    bool ready;
    std::uint8_t memory_type;
  };
  // memtype=0 shows that an unknown memory code gives type 0 while the session stays usable; a
  // command 3 or command 1 refused on every attempt makes it unusable.
  for (Case c : {Case{"", true, true, 0x90}, Case{"notready", true, false, 0x90},
                 Case{"memtype=0x75", true, true, 0x99}, Case{"memtype=0", true, true, 0},
                 Case{"error=3:all", false, false, 0}, Case{"error=1:all", false, false, 0}}) {
    MouseRig rig(ParseFaults(c.faults));
    SessionStart start = OpenSession(rig.link);
    EXPECT_EQ(start.usable(), c.usable) << c.faults;
    EXPECT_EQ(start.ready, c.ready) << c.faults;
    EXPECT_EQ(start.memory_type, c.memory_type) << c.faults;
  }
  MouseRig rig;
  OpenSession(rig.link);
  EXPECT_TRUE(CloseSession(rig.link));
  // Opening sends commands 1, 3 and 8, and closing sends command 2.
  EXPECT_THAT(rig.Commands(), ElementsAre(1, 3, 8, 2));
}

}  // namespace
}  // namespace zelt
