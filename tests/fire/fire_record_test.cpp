#include "fire/fire_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fire/fire_tables.h"
#include "util/hex.h"

namespace zelt {
namespace {

// A record from its hex bytes, zero-filled to 24.
FireRecord RecordOf(std::string_view hex) {
  FireRecord record{};
  const auto bytes = ParseHexBytes(hex);
  EXPECT_TRUE(bytes.has_value());
  std::copy(bytes->begin(), bytes->end(), record.begin());
  return record;
}

TEST(FireRecord, ParsesTheRecoilExampleWithValuesAndPositions) {
  FireRecord record = RecordOf("00 0C FD 02 A1 FA 05 FB 00 FE 0C 21 FC");
  ASSERT_TRUE(WriteFireRecordChecksum(record));
  // 0C + FD + 02 + A1 + FA + 05 + FB + 00 + FE + 0C + 21 + FC = 0x5CD; CD ^ 5A = 97.
  EXPECT_EQ(record[13], 0x97);
  EXPECT_TRUE(FireRecordChecksumValid(record));

  const FireRecordValues values = ParseFireRecord(record);
  EXPECT_EQ(values.count, (FireRecordValue{3, 3}));
  EXPECT_EQ(values.y, (FireRecordValue{5, 6}));
  EXPECT_EQ(values.x, (FireRecordValue{0, 8}));
  EXPECT_EQ(values.interval, (FireRecordValue{96, 10}));
}

TEST(FireRecord, EmptyRecordChecksumIs5AAndParsesToNothing) {
  FireRecord record = RecordOf("01 00 77");
  ASSERT_TRUE(WriteFireRecordChecksum(record));
  EXPECT_EQ(record[1], 0x5A);  // byte L + 1 with L = 0 is byte 1 itself
  const FireRecordValues values = ParseFireRecord(RecordOf("01 00"));
  EXPECT_FALSE(values.count || values.x || values.y || values.interval);
  EXPECT_TRUE(FireRecordLines(RecordOf("00 00")).empty());
  EXPECT_TRUE(FireRecordLines(RecordOf("00 FF FD 02")).empty());
}

TEST(FireRecord, LastOccurrenceWinsAndIntervalFollowsEachY) {
  // Y 1, delay 8, Y 2, delay 16, delay 24, X -1, X 4, repeat 5.
  const FireRecordValues values =
      ParseFireRecord(RecordOf("00 13 FA 01 FE 01 FA 02 FE 02 FE 03 FB FF FB 04 FD 05"));
  EXPECT_EQ(values.y, (FireRecordValue{2, 7}));
  EXPECT_EQ(values.interval, (FireRecordValue{16, 9}));
  EXPECT_EQ(values.x, (FireRecordValue{4, 15}));
  EXPECT_EQ(values.count, (FireRecordValue{6, 17}));
}

TEST(FireRecord, WalkStopsAtUnknownCodesTruncatedEventsAndBadReleaseModes) {
  struct Case {
    const char* hex;
    bool has_y;
    bool has_x;
  };
  const Case cases[] = {
      {"00 06 FA 05 82 04 FB 01", true, false},  // key event: not a fire kind
      {"00 04 FA 05 FB", true, false},           // X operand past L
      {"02 05 FA 05 FB 01", false, false},       // release mode 2: no events read
      {"00 FE FA 05 FB 01", true, true},         // a wild length is held to the record
  };
  for (const Case& c : cases) {
    const FireRecordValues values = ParseFireRecord(RecordOf(c.hex));
    EXPECT_EQ(values.y.has_value(), c.has_y) << c.hex;
    EXPECT_EQ(values.x.has_value(), c.has_x) << c.hex;
  }
  // A length past 22 has no room for its checksum: the record is left alone.
  FireRecord erased = RecordOf("00 FF");
  EXPECT_FALSE(WriteFireRecordChecksum(erased));
  EXPECT_EQ(erased, RecordOf("00 FF"));
}

TEST(FireRecord, LinesShowEveryEventKind) {
  const std::vector<std::string> expected = {"00",     "7 FD02", "1 LeftKey CODE:00A1", "5 FA05",
                                             "4 FBFF", "0 96",   "2 LeftKey CODE:0021", "8 00FC"};
  EXPECT_EQ(FireRecordLines(RecordOf("01 0C FD 02 A1 FA 05 FB FF FE 0C 21 FC")), expected);
}

TEST(FireRecord, BuildsFromLinesWithPrefixChecksumAndZeroTail) {
  const std::vector<std::string> lines = {"00",     "7 FD02", "1 LeftKey CODE:00A1", "5 FA05",
                                          "3 FB00", "0 96",   "2 LeftKey CODE:0021", "8 00FC"};
  auto built = BuildFireRecord(lines, true);
  ASSERT_TRUE(built.ok()) << built.error().Text();
  FireRecord expected = RecordOf("01 0C FD 02 A1 FA 05 FB 00 FE 0C 21 FC 97");
  EXPECT_EQ(*built, expected);
  EXPECT_EQ(FireRecordHexText(*built), "010CFD02A1FA05FB00FE0C21FC97");
  // Round trip through the lines.
  EXPECT_EQ(FireRecordLines(*built), lines);

  auto empty = BuildFireRecord(std::vector<std::string>{"00"}, true);
  ASSERT_TRUE(empty.ok());
  EXPECT_EQ(*empty, FireRecord{});  // no events: release mode 0, length 0
}

TEST(FireRecord, DelayLinesSplitIntoWholeEventsAndARest) {
  struct Case {
    const char* line;
    const char* bytes;
  };
  const Case cases[] = {
      {"0 5000", "FE FF FE FF FE 73"},  // 2 x 2040 + 920 (920 / 8 = 115)
      {"0 4080", "FE FF FE FF"},        // no rest: no third event
      {"0 0", "FE 00"},
      {"0 7", "FE 00"},
      {"0 2040", "FE FF"},
  };
  for (const Case& c : cases) {
    auto bytes = FireEventLineBytes(c.line);
    ASSERT_TRUE(bytes.ok()) << c.line;
    EXPECT_EQ(*bytes, *ParseHexBytes(c.bytes)) << c.line;
  }
}

TEST(FireRecord, BuildRefusesLinesPastTwentyOneBytesAndForeignEvents) {
  // Ten two-byte moves are 20 bytes; one more byte fits, a further move does not.
  std::vector<std::string> lines = {"00"};
  for (int i = 0; i < 10; ++i) lines.push_back("3 FB01");
  lines.push_back("8 00FC");
  auto full = BuildFireRecord(lines, false);
  ASSERT_TRUE(full.ok());
  EXPECT_EQ((*full)[1], 22);
  EXPECT_TRUE(FireRecordChecksumValid(*full));
  lines.push_back("8 00FC");
  EXPECT_FALSE(BuildFireRecord(lines, false).ok());

  // A delay line long enough to overflow by itself, a keyboard key and a right button.
  for (const char* bad : {"0 50000", "1 A CODE:8204", "1 RightKey CODE:00A2", "0 x", "9"}) {
    EXPECT_FALSE(BuildFireRecord(std::vector<std::string>{"00", bad}, false).ok()) << bad;
  }
}

TEST(FireTables, PointerEntryMirrorsReleaseModeAndOffsetsCarryComplements) {
  EXPECT_EQ(FirePointerEntry(3, false), (std::array<std::uint8_t, 3>{0x0B, 0x05, 0x49}));
  EXPECT_EQ(FirePointerEntry(3, true), (std::array<std::uint8_t, 3>{0x0E, 0x05, 0x49}));
  EXPECT_EQ(FirePointerEntry(9, true), (std::array<std::uint8_t, 3>{0x0E, 0x05, 0xD9}));

  FireRecordsCopy records{};
  FireCodesCopy pointers{};
  PutFireReleaseMode(records, pointers, 3, true);
  EXPECT_EQ(records[3 * 24], 1);
  EXPECT_EQ(pointers[9], 0x0E);
  PutFireReleaseMode(records, pointers, 3, false);
  EXPECT_EQ(records[3 * 24], 0);
  EXPECT_EQ(pointers[9], 0x0B);

  YOffsetsCopy offsets{};
  PutFireYOffset(offsets, 2, -3);
  EXPECT_EQ(offsets[4], 0xFD);
  EXPECT_EQ(offsets[5], 0x02);
  EXPECT_EQ(FireYOffset(offsets, 2), -3);
  PutFireYOffset(offsets, 0, -128);
  EXPECT_EQ(offsets[0], 0x80);
  EXPECT_EQ(offsets[1], 0x7F);
}

}  // namespace
}  // namespace zelt
