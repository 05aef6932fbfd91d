/*
 * Tests LocalFilterDriver, which keeps a driver's memory as a file named driver-XXXX.bin (four
 * upper-case hex digits of the id) in a folder. It answers read and write control requests on that
 * file. Install creates the file without truncating it, Enumerate lists only canonically named
 * regular files, and Open accepts only exact paths of installed ids. A request is a header with
 * address and length followed by data, and it is refused untouched when these disagree or leave
 * the memory limit. Other tests cover writes from two threads, a lock held by another program, and
 * how the default folder follows XDG_DATA_HOME and HOME.
 */
#include "device/linux/local_filter_driver.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <thread>

#include "device/clock.h"
#include "device/device_link.h"
#include "device/driver_memory.h"
#include "device/linux/scratch_folder.h"
#include "support/scoped_env.h"
#include "util/file_io.h"
#include "util/file_lock.h"

namespace zelt {
namespace {

using test_support::ScopedEnv;

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

// Lists no interfaces, and every open fails. A DeviceLink built on it therefore has no mouse, and
// only its driver side is exercised.
class NoHidTransport final : public HidTransport {
 public:
  Result<std::vector<HidInterfaceInfo>> Enumerate() override {
    return std::vector<HidInterfaceInfo>{};
  }
  Result<std::unique_ptr<HidDevice>> Open(const std::string& path) override {
    return Error{"open " + path, "No such device"};
  }
};

// Reads at most 1 << 22 (4194304) bytes. A missing or unreadable file gives an empty vector.
Bytes ReadAll(const fs::path& file) { return ReadFileBytes(file, 1 << 22).value_or(Bytes{}); }

class LocalFilterDriverTest : public ::testing::Test {
 protected:
  fs::path folder() const { return scratch_.path() / "driver"; }

  ScratchFolder scratch_;
  // Declared after scratch_, so the scratch folder exists before the driver takes a path inside
  // it. That path is the same as folder().
  LocalFilterDriver driver_{scratch_.path() / "driver"};
};

TEST_F(LocalFilterDriverTest, ListsOneInterfaceCarryingItsIdPerMemoryFile) {
  auto none = driver_.Enumerate();
  ASSERT_TRUE(none);  // no folder yet: no driver installed
  EXPECT_TRUE(none->empty());

  ASSERT_TRUE(driver_.Install(0x1A2B));
  ASSERT_TRUE(driver_.Install(0x00FF));
  // Names that are not memory files of the canonical form are not interfaces.
  std::ofstream(folder() / "driver-1a2b.bin");
  std::ofstream(folder() / "driver-12345.bin");
  std::ofstream(folder() / "notes.txt");
  fs::create_directories(folder() / "driver-0001.bin");

  auto paths = driver_.Enumerate();
  ASSERT_TRUE(paths);
  ASSERT_EQ(paths->size(), 2u);
  // The ids were installed as 0x1A2B then 0x00FF, but they are listed 0x00FF first, so the list is
  // sorted by id.
  EXPECT_EQ(DriverIdFromPath((*paths)[0]), 0x00FF);
  EXPECT_EQ(DriverIdFromPath((*paths)[1]), 0x1A2B);
  EXPECT_EQ((*paths)[1], LocalFilterDriver::InterfacePath(0x1A2B));
  // A fresh install leaves an empty memory file whose name uses upper-case hex.
  EXPECT_EQ(fs::file_size(folder() / "driver-1A2B.bin"), 0u);
}

TEST_F(LocalFilterDriverTest, InstallKeepsAnExistingMemory) {
  ASSERT_TRUE(driver_.Install(0x0042));
  ASSERT_TRUE(WriteFileAtomic(folder() / "driver-0042.bin", Bytes{1, 2, 3}));
  // A second Install of the same id must not truncate the three bytes written in between.
  ASSERT_TRUE(driver_.Install(0x0042));
  EXPECT_EQ(ReadAll(folder() / "driver-0042.bin"), (Bytes{1, 2, 3}));

  // A folder that cannot be made is reported.
  std::ofstream(scratch_.path() / "blocker");
  // A regular file named blocker sits where a folder is needed, so the folder cannot be created.
  // The error names that path.
  LocalFilterDriver blocked(scratch_.path() / "blocker" / "driver");
  const Status installed = blocked.Install(0x0042);
  ASSERT_FALSE(installed);
  EXPECT_NE(installed.error().Text().find("blocker"), std::string::npos);
}

TEST_F(LocalFilterDriverTest, CannotListAFolderThatIsNotOne) {
  // A file standing where the folder should be is an error, unlike a missing folder, which gives
  // an empty list.
  std::ofstream(folder()) << "x";
  EXPECT_FALSE(driver_.Enumerate());
}

TEST_F(LocalFilterDriverTest, OpensOnlyPathsOfInstalledIds) {
  ASSERT_TRUE(driver_.Install(0xBEEF));
  const std::string path = LocalFilterDriver::InterfacePath(0xBEEF);
  EXPECT_TRUE(driver_.Open(path));
  std::string lower = path;
  // The test takes the id's four hex digits to sit at offset 54 of the canonical path. Replacing
  // them lowers only their case, and substr(0, 57) below drops the last character.
  lower.replace(54, 4, "beef");
  const std::vector<std::string> refused = {
      LocalFilterDriver::InterfacePath(0xBEEE),  // not installed
      lower,                                     // not the canonical spelling
      path + "0",
      path.substr(0, 57),
      "x" + path.substr(1),
      "",
  };
  for (const auto& bad : refused) EXPECT_FALSE(driver_.Open(bad)) << bad;
}

TEST_F(LocalFilterDriverTest, ServesTheExchangeLayerThroughTheTwoRequests) {
  NoHidTransport hid;
  SteadyClock clock;
  DeviceLink link(hid, &driver_, clock);
  // The stand-in installs a memory for the id the mouse names, as an installed driver is there.
  ASSERT_TRUE(link.OpenDriverDevice(0x5A01));
  EXPECT_TRUE(std::filesystem::exists(folder() / "driver-5A01.bin"));
  DriverHandle& handle = *link.driver();

  Bytes section_a(48);
  for (std::size_t i = 0; i < section_a.size(); ++i)
    section_a[i] = static_cast<std::uint8_t>(i + 1);
  ASSERT_TRUE(DriverWrite(handle, 0x000, section_a));
  // Bytes 0x0F0 to 0x0F3 are written, so the file grows to 0x0F4 bytes. Bytes 48 to 0x0EF stay
  // unwritten.
  ASSERT_TRUE(DriverWrite(handle, 0x0F0, Bytes{0, 0, 0xAB, 0xCD}));

  Bytes read_back(48);
  ASSERT_TRUE(DriverRead(handle, 0x000, read_back));
  EXPECT_EQ(read_back, section_a);
  // Bytes never written, inside the file or past its end, read as zeros.
  Bytes around_fire_key(20, 0xEE);
  // The read covers 0x0E8 to 0x0FB. Offset 10 is 0x0F2 and offset 11 is 0x0F3, where AB and CD
  // were stored. Everything else is a written zero, an unwritten gap, or lies past the file's end
  // at 0x0F4.
  ASSERT_TRUE(DriverRead(handle, 0x0E8, around_fire_key));
  Bytes expected(20, 0);
  expected[10] = 0xAB;
  expected[11] = 0xCD;
  EXPECT_EQ(around_fire_key, expected);
  EXPECT_EQ(fs::file_size(folder() / "driver-5A01.bin"), 0x0F4u);

  // A profile save reads far past the stored bytes.
  Bytes whole(40960, 0xEE);
  // A 40960-byte read reaches far past the 0x0F4-byte file. The read still succeeds, and the part
  // past the end is filled with zeros.
  ASSERT_TRUE(DriverRead(handle, 0, whole));
  EXPECT_TRUE(std::equal(section_a.begin(), section_a.end(), whole.begin()));
  EXPECT_TRUE(std::all_of(whole.begin() + 0x0F4, whole.end(), [](auto b) { return b == 0; }));
}

TEST_F(LocalFilterDriverTest, RefusesRequestsThatDoNotDescribeTheirBufferTouchingNothing) {
  ASSERT_TRUE(driver_.Install(0x0001));
  auto opened = driver_.Open(LocalFilterDriver::InterfacePath(0x0001));
  ASSERT_TRUE(opened);
  DriverHandle* handle = opened->get();
  const Bytes stored{9, 8, 7, 6};
  ASSERT_TRUE(WriteFileAtomic(folder() / "driver-0001.bin", stored));

  auto request = [](std::uint32_t address, std::uint32_t length, std::size_t data_size) {
    Bytes buffer = DriverRequestHeader(address, length);
    // The data part is padded with 0x77 to data_size bytes. This way length and data size can be
    // made to disagree on purpose.
    buffer.resize(kDriverHeaderSize + data_size, 0x77);
    return buffer;
  };
  const std::vector<std::pair<const char*, Bytes>> cases = {
      {"shorter than a header", Bytes(7, 0)},
      {"length larger than the data", request(0, 10, 5)},
      {"length smaller than the data", request(0, 2, 5)},
      {"reaches past the memory limit", request(kMaxDriverMemory - 2, 4, 4)},
      {"address wraps around", request(0xFFFFFFFE, 4, 4)},
  };
  for (const auto& [name, buffer] : cases) {
    Bytes in_out = buffer;
    EXPECT_FALSE(handle->Control(kDriverReadRequest, in_out, in_out)) << name;
    // The buffer is unchanged, so a refused read wrote nothing into its output.
    EXPECT_EQ(in_out, buffer) << name;
    EXPECT_FALSE(handle->Control(kDriverWriteRequest, in_out, {})) << name;
  }
  Bytes read = request(0, 4, 4);
  Bytes short_output(8);
  // The output must hold the header and the data, and 8 bytes leave no room for the 4 data bytes.
  EXPECT_FALSE(handle->Control(kDriverReadRequest, read, short_output));
  // A request code that is neither the read nor the write request.
  EXPECT_FALSE(handle->Control(0x223E0C, read, read));  // no such request
  EXPECT_EQ(read, request(0, 4, 4));
  // None of the refused requests changed the stored bytes.
  EXPECT_EQ(ReadAll(folder() / "driver-0001.bin"), stored);

  // The last byte below the limit is still memory.
  Bytes last = request(kMaxDriverMemory - 1, 1, 1);
  // A write of one byte at kMaxDriverMemory - 1 ends exactly at the limit. It is accepted and
  // grows the file to kMaxDriverMemory bytes.
  EXPECT_TRUE(handle->Control(kDriverWriteRequest, last, {}));
  EXPECT_EQ(fs::file_size(folder() / "driver-0001.bin"), kMaxDriverMemory);
}

TEST_F(LocalFilterDriverTest, FailsOnceTheMemoryFileIsGoneWithoutRecreatingIt) {
  ASSERT_TRUE(driver_.Install(0x0002));
  auto opened = driver_.Open(LocalFilterDriver::InterfacePath(0x0002));
  ASSERT_TRUE(opened);
  DriverHandle* handle = opened->get();
  // The file is removed while the handle is still open.
  fs::remove(folder() / "driver-0002.bin");
  Bytes write = DriverRequestHeader(0, 1);
  write.push_back(0x11);
  EXPECT_FALSE(handle->Control(kDriverWriteRequest, write, {}));
  Bytes read = DriverRequestHeader(0, 1);
  read.push_back(0x55);
  EXPECT_FALSE(handle->Control(kDriverReadRequest, read, read));
  // The failed read leaves the output's data byte as it was, 0x55.
  EXPECT_EQ(read.back(), 0x55);
  EXPECT_FALSE(fs::exists(folder() / "driver-0002.bin"));
}

// Two threads, so the thread-sanitizer run takes it (suites ending in "Thread").
using LocalFilterDriverThread = LocalFilterDriverTest;

TEST_F(LocalFilterDriverThread, WritesFromTwoHandlesAtOnceAreAllKept) {
  ASSERT_TRUE(driver_.Install(0x0003));
  // Each thread opens its own handle and writes one byte to every second address below 40, storing
  // address + 1.
  auto writer = [&](std::uint32_t first) {
    auto handle = driver_.Open(LocalFilterDriver::InterfacePath(0x0003));
    ASSERT_TRUE(handle);
    for (std::uint32_t address = first; address < 40; address += 2) {
      EXPECT_TRUE(DriverWrite(**handle, address, Bytes{static_cast<std::uint8_t>(address + 1)}));
    }
  };
  std::thread even(writer, 0), odd(writer, 1);
  even.join();
  odd.join();
  Bytes expected(40);
  for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<std::uint8_t>(i + 1);
  // The even and odd bytes must both survive, giving 1 to 40 in order. A lost update would leave a
  // zero, or an older byte, at some address.
  EXPECT_EQ(ReadAll(folder() / "driver-0003.bin"), expected);
}

// Another program changing the memory longer than a write waits: the write gives up, names the
// lock it waited for, and changes nothing.
TEST_F(LocalFilterDriverTest, AWriteThatCannotGetTheMemorysLockSaysSo) {
  ASSERT_TRUE(driver_.Install(0x0003));
  const fs::path memory = folder() / "driver-0003.bin";
  ASSERT_TRUE(WriteFileAtomic(memory, Bytes{9, 9}));
  auto handle = driver_.Open(LocalFilterDriver::InterfacePath(0x0003));
  ASSERT_TRUE(handle);
  // Holds memory + ".lock" until held is destroyed at the end of the test.
  auto held = LockFileForChange(memory);
  ASSERT_TRUE(held);
  // The header is two 4-byte little-endian fields, address then length, followed by the data.
  Bytes write = {0, 0, 0, 0, 1, 0, 0, 0, 0x5A};  // address 0, length 1, one byte
  const Status written = (*handle)->Control(kDriverWriteRequest, write, {});
  ASSERT_FALSE(written);
  EXPECT_EQ(written.error().Text(),
            "cannot change " + memory.string() + ": another program is changing it (it has held " +
                memory.string() + ".lock for over 5 s); try again when it has finished");
  // The write timed out and left the two stored bytes as they were.
  EXPECT_EQ(ReadAll(memory), (Bytes{9, 9}));
}

TEST(LocalFilterDriverFolder, FollowsTheUserDataFolder) {
  struct Case {
    const char* data_home;
    const char* home;
    std::optional<fs::path> expected;
  };
  // An absolute XDG_DATA_HOME is used as it is. A relative or empty one falls back to
  // HOME/.local/share, and with neither set there is no folder.
  const Case cases[] = {
      {"/data", "/home/ann", fs::path("/data/zelt507k/driver")},
      {nullptr, "/home/ann", fs::path("/home/ann/.local/share/zelt507k/driver")},
      {"relative/data", "/home/ann", fs::path("/home/ann/.local/share/zelt507k/driver")},
      {"", "/home/ann", fs::path("/home/ann/.local/share/zelt507k/driver")},
      {nullptr, nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    // ScopedEnv sets the variable for this iteration, and a nullptr value leaves it unset.
    ScopedEnv data_home("XDG_DATA_HOME", c.data_home);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(LocalFilterDriver::DefaultFolder(), c.expected)
        << (c.data_home ? c.data_home : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

}  // namespace
}  // namespace zelt
