/*
 * Tests reading and writing the profile and driver files on disk, with a fresh temporary folder
 * for each test. Helpers write raw bytes, read them back, build patterns whose values reveal their
 * offsets, and cut zero-padded slices, so each expectation compares a parsed section with the
 * exact file range it must come from. The tests cover partial image reads, the fixed section
 * offsets of a driver-mode file, the fallback of the state record from the state file to default
 * driver file 1, the state file write, and the rule for the save path.
 */
#include "config/profile_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "util/file_io.h"

namespace zelt {
namespace {

using test_support::TempDir;
using Bytes = std::vector<std::uint8_t>;

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  // Truncates any earlier content, so the file holds only this call's bytes; write errors are not
  // checked.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

Bytes FileBytes(const std::filesystem::path& path) {
  // A failed read becomes an empty vector, so the comparison reports a mismatch and the test
  // carries on.
  return ReadFileBytes(path, 1 << 20).value_or(Bytes{});
}

// Bytes whose value tells their offset (modulo 251, so the pattern does not repeat every 256).
Bytes Pattern(std::size_t size, std::uint8_t salt = 0) {
  Bytes bytes(size);
  // The salt shifts every value so that different cases write different files; the sum wraps in
  // uint8_t, so for i = 250 with salt 9 it gives 259, which becomes 3.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i % 251 + salt);
  return bytes;
}

template <std::size_t N>
Bytes AsBytes(const std::array<std::uint8_t, N>& array) {
  return Bytes(array.begin(), array.end());
}

Bytes Slice(const Bytes& bytes, std::size_t offset, std::size_t length) {
  Bytes out(length, 0);
  // Bytes past the source's end stay zero, matching how the parser treats a short file; slicing 8
  // bytes at offset 48 from a 50-byte file gives two pattern bytes and then six zeros.
  for (std::size_t i = 0; i < length && offset + i < bytes.size(); ++i) out[i] = bytes[offset + i];
  return out;
}

TEST(ProfileFiles, NamesTheResetFiles) {
  EXPECT_EQ(ResetFileName(1), "ZELT30qData_Cfg1.bin");
  EXPECT_EQ(ResetFileName(3), "ZELT30qData_Cfg3.bin");
  EXPECT_EQ(DriverResetFileName(2), "Driver_ZELT30qData_Cfg2.bin");
}

TEST(ReadImageFile, ReplacesOnlyTheBytesTheFileHolds) {
  TempDir dir;
  struct Case {
    std::size_t file_size;
    std::size_t replaced;
  };
  // A 3000-byte file still replaces only 2048 bytes, the image's capacity here, and an empty file
  // replaces none while still succeeding.
  for (const Case c : {Case{100, 100}, Case{2048, 2048}, Case{3000, 2048}, Case{0, 0}}) {
    const Bytes file = Pattern(c.file_size, 7);
    WriteFile(dir.path() / "image.bin", file);
    DataBuf image;
    // 0xC3 marks the bytes the read must leave untouched.
    image.fill(0xC3);
    const auto read = ReadImageFile(dir.path() / "image.bin", image);
    ASSERT_TRUE(read.ok()) << c.file_size;
    EXPECT_EQ(*read, c.replaced);
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(c.replaced),
                           file.begin()))
        << c.file_size;
    EXPECT_TRUE(std::all_of(image.begin() + static_cast<std::ptrdiff_t>(c.replaced), image.end(),
                            [](std::uint8_t byte) { return byte == 0xC3; }))
        << c.file_size;
  }
}

TEST(ReadImageFile, AMissingFileLeavesTheImageAndSaysWhy) {
  TempDir dir;
  DataBuf image;
  image.fill(0x11);
  const auto read = ReadImageFile(dir.path() / "absent.bin", image);
  ASSERT_FALSE(read.ok());
  // The error text must contain the file name, so the message says which file could not be read.
  EXPECT_NE(read.error().Text().find("absent.bin"), std::string::npos) << read.error().Text();
  EXPECT_TRUE(std::all_of(image.begin(), image.end(), [](std::uint8_t b) { return b == 0x11; }));
}

TEST(ParseDriverModeFile, TakesEachSectionFromItsOffset) {
  const Bytes file = Pattern(kDriverFileSize);
  DriverModeSections sections = ParseDriverModeFile(file);
  // The offsets leave gaps: bytes 56–63, 119–159 and 164–241 belong to no section.
  EXPECT_EQ(AsBytes(sections.section_a), Slice(file, 0, 48));
  EXPECT_EQ(AsBytes(sections.section_b), Slice(file, 48, 8));
  EXPECT_EQ(AsBytes(sections.profile), Slice(file, 64, 55));
  EXPECT_EQ(AsBytes(sections.state.bytes), Slice(file, 160, 4));
  EXPECT_EQ(AsBytes(sections.fire_key), Slice(file, 242, 11));
}

TEST(ParseDriverModeFile, BytesPastTheEndOfAShortFileReadAsZero) {
  // The sizes end inside section_b (50), inside the state record (162) and inside the fire key
  // (250); size 0 leaves every section zero.
  for (std::size_t size : {0u, 50u, 162u, 250u}) {
    const Bytes file = Pattern(size, 1);
    DriverModeSections sections = ParseDriverModeFile(file);
    EXPECT_EQ(AsBytes(sections.section_a), Slice(file, 0, 48)) << size;
    EXPECT_EQ(AsBytes(sections.section_b), Slice(file, 48, 8)) << size;
    EXPECT_EQ(AsBytes(sections.profile), Slice(file, 64, 55)) << size;
    EXPECT_EQ(AsBytes(sections.state.bytes), Slice(file, 160, 4)) << size;
    EXPECT_EQ(AsBytes(sections.fire_key), Slice(file, 242, 11)) << size;
  }
}

TEST(ReadDriverModeFile, ReadsTheSectionsOrSaysWhyNot) {
  TempDir dir;
  const Bytes file = Pattern(kDriverFileSize, 3);
  WriteFile(dir.path() / "profile.bin", file);
  auto sections = ReadDriverModeFile(dir.path() / "profile.bin");
  ASSERT_TRUE(sections.ok());
  EXPECT_EQ(AsBytes(sections->fire_key), Slice(file, 242, 11));

  const auto missing = ReadDriverModeFile(dir.path() / "none.bin");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().Text().find("none.bin"), std::string::npos);
}

TEST(ReadDriverStateRecord, PrefersTheStateFileAndFallsBackToDefaultFileOne) {
  const Bytes defaults = Pattern(kDriverFileSize, 9);
  const Bytes from_defaults = Slice(defaults, 160, 4);
  struct Case {
    const char* what;
    std::optional<Bytes> state_file;
    bool default_file;
    std::optional<Bytes> expected;
  };
  // The state file wins when it holds at least four bytes, and only its first four count.
  // Otherwise default file 1 supplies bytes 160–163, and with neither file the call succeeds with
  // an empty result.
  const Case cases[] = {
      {"state file", Bytes{0x83, 0x25, 0x07, 0x04}, true, Bytes{0x83, 0x25, 0x07, 0x04}},
      {"longer state file", Bytes{1, 2, 3, 4, 5, 6}, false, Bytes{1, 2, 3, 4}},
      {"no state file", std::nullopt, true, from_defaults},
      // A record cut short is not used: the rest of it would be made up.
      {"short state file", Bytes{0x81, 0x20}, true, from_defaults},
      {"empty state file", Bytes{}, true, from_defaults},
      {"short state file, no default", Bytes{0x81}, false, std::nullopt},
      {"neither", std::nullopt, false, std::nullopt},
  };
  for (const Case& c : cases) {
    TempDir dir;
    if (c.state_file) WriteFile(dir.path() / kStateFileName, *c.state_file);
    if (c.default_file) WriteFile(dir.path() / "Driver_ZELT30qData_Cfg1.bin", defaults);
    auto state = ReadDriverStateRecord(dir.path());
    // Finding no record is not an error: the call still succeeds and only the optional is empty.
    ASSERT_TRUE(state.ok()) << c.what;
    ASSERT_EQ(state->has_value(), c.expected.has_value()) << c.what;
    if (*state) {
      EXPECT_EQ(AsBytes((*state)->bytes), *c.expected) << c.what;
    }
  }
}

TEST(ReadDriverStateRecord, AStateFileThatCannotBeReadIsAnErrorNotMissing) {
  TempDir dir;
  // A directory in the state file's place exists but cannot be read as a file, so the call must
  // fail rather than fall back to the default file.
  std::filesystem::create_directory(dir.path() / kStateFileName);
  WriteFile(dir.path() / "Driver_ZELT30qData_Cfg1.bin", Pattern(kDriverFileSize, 9));
  EXPECT_FALSE(ReadDriverStateRecord(dir.path()).ok());

  TempDir loop;
  // A symlink that points to itself makes opening the state file fail, and the error must name
  // that file.
  std::filesystem::create_symlink(kStateFileName, loop.path() / kStateFileName);
  const auto state = ReadDriverStateRecord(loop.path());
  ASSERT_FALSE(state.ok());
  EXPECT_NE(state.error().Text().find(kStateFileName), std::string::npos) << state.error().Text();
}

TEST(ReadDriverStateRecord, AShortDefaultFileGivesZerosForTheMissingBytes) {
  TempDir dir;
  WriteFile(dir.path() / "Driver_ZELT30qData_Cfg1.bin", Pattern(162, 2));
  auto state = ReadDriverStateRecord(dir.path());
  ASSERT_TRUE(state.ok() && state->has_value());
  // Pattern(162, 2) gives byte 160 the value 160 + 2 = 162 and byte 161 the value 163; bytes 162
  // and 163 lie past the end and read as zero.
  EXPECT_EQ(AsBytes((*state)->bytes), (Bytes{162, 163, 0, 0}));
}

TEST(WriteDriverStateFile, ReplacesTheFileWithTheFourRecordBytes) {
  TempDir dir;
  WriteFile(dir.path() / kStateFileName, Pattern(40));
  DriverStateRecord state;
  state.bytes = {0x82, 0x31, 0xFE, 0x09};
  ASSERT_TRUE(WriteDriverStateFile(dir.path(), state).ok());
  EXPECT_EQ(FileBytes(dir.path() / kStateFileName), (Bytes{0x82, 0x31, 0xFE, 0x09}));
  auto read = ReadDriverStateRecord(dir.path());
  ASSERT_TRUE(read.ok() && read->has_value());
  EXPECT_EQ((*read)->bytes, state.bytes);
  // Nothing but the state file is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(WriteDriverStateFile, FailsWithAReasonWhenTheFolderIsMissing) {
  TempDir dir;
  // The folder passed does not exist, so no file can be created in it.
  const Status written = WriteDriverStateFile(dir.path() / "missing", DriverStateRecord{});
  ASSERT_FALSE(written.ok());
  EXPECT_FALSE(written.error().reason.empty());
}

TEST(ProfileSaveTarget, AppendsBinToTheChosenNameInTheChosenFolder) {
  struct Case {
    const char* chosen;
    const char* target;
  };
  // ".bin" is appended whatever the chosen name ends with, including ".bin" and ".BIN".
  const Case cases[] = {
      {"dir/a.bin", "dir/a.bin.bin"},
      {"dir/profile", "dir/profile.bin"},
      {"/home/u/My Profile.BIN", "/home/u/My Profile.BIN.bin"},
      {"profile", "profile.bin"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProfileSaveTarget(c.chosen), std::filesystem::path(c.target)) << c.chosen;
  }
}

}  // namespace
}  // namespace zelt
