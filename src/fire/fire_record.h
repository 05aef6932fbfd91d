#pragma once
// A fire macro record: 24 bytes holding the release mode, the length L (1 + the event bytes), at
// most 21 event bytes of seven kinds (left button down and up, X and Y moves, delays, repeat start
// and end) and the checksum of bytes 1..L at L + 1. Here are its checksum, the values the fire
// page edits, and its two text forms: the event lines of the hidden fire editor and the record
// built back from them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "config/config_image.h"
#include "util/result.h"

namespace zelt {

using FireRecord = std::array<std::uint8_t, kFireRecordSize>;
using FireRecordSpan = std::span<std::uint8_t, kFireRecordSize>;
using ConstFireRecordSpan = std::span<const std::uint8_t, kFireRecordSize>;

// Record `macro` (0..9) of the ten working records.
FireRecordSpan FireRecordOf(FireRecordsCopy& records, int macro);
ConstFireRecordSpan FireRecordOf(const FireRecordsCopy& records, int macro);

// The length byte says the record holds no events (0, or 0xFF as erased memory reads).
bool FireRecordEmpty(ConstFireRecordSpan record);

// Recomputes byte L + 1 from bytes 1..L; with L = 0 byte 1 becomes 0x5A. A length whose checksum
// would fall outside the 24 bytes (L above 22, the erased 0xFF among them) leaves the record as it
// is and gives false.
bool WriteFireRecordChecksum(FireRecordSpan record);
bool FireRecordChecksumValid(ConstFireRecordSpan record);

// A value the fire page shows and where in the record its byte lies.
struct FireRecordValue {
  int value = 0;
  std::size_t position = 0;
  bool operator==(const FireRecordValue&) const = default;
};

struct FireRecordValues {
  std::uint8_t release_mode = 0;            // byte 0 as stored
  std::optional<FireRecordValue> count;     // shots: the repeat-start byte + 1
  std::optional<FireRecordValue> x;         // signed step of the X move
  std::optional<FireRecordValue> y;         // signed step of the Y move
  std::optional<FireRecordValue> interval;  // ms of the first delay after a Y move
};

// The last repeat start, X move and Y move win; the interval is the first delay after each Y
// move. The walk stops at the end of the events, at a code that is not one of the seven kinds and
// at an event whose operand would lie past L. A release mode other than 0 or 1 gives no values.
FireRecordValues ParseFireRecord(ConstFireRecordSpan record);

// The hidden editor's event lines of a record: "00", then one line per event ("1 LeftKey
// CODE:00A1", "5 FA05", "0 96", "7 FD02", "8 00FC", ...). An empty record gives no lines at all;
// the lines stop at an event they cannot show.
std::vector<std::string> FireRecordLines(ConstFireRecordSpan record);

// The event bytes of one fire event line: a delay of m ms is FE FF per whole 2040 ms, then FE and
// the rest ÷ 8 when there is a rest or m is 0; any other line must be one of the fire kinds
// (left button, moves, repeat start and end). An error whose reason names the line otherwise.
Result<std::vector<std::uint8_t>> FireEventLineBytes(const std::string& line);

// The record the event lines (line 0 the delay-mode line, ignored) build: release mode 1 or 0,
// L, the events and the checksum, zeros after it; all zero when there are no events. An error
// when a line is not a fire event, or when the events need more than 21 bytes (the record would
// not hold them).
Result<FireRecord> BuildFireRecord(std::span<const std::string> lines, bool stop_on_release);

// The record's bytes 0..L + 1 as upper-case hex pairs without spaces; empty for an empty record
// (or one whose length runs past the record).
std::string FireRecordHexText(ConstFireRecordSpan record);

}  // namespace zelt
