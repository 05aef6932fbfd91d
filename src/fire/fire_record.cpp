/*
 * Reads and writes the 24-byte fire macro records. ForEachFireEvent walks a record's events by
 * their byte sizes and serves both ParseFireRecord, which finds the values the fire page edits and
 * where their bytes lie, and FireRecordLines, which turns events into editor lines. In the other
 * direction FireEventLineBytes turns one line into event bytes and BuildFireRecord puts them
 * together into a record with its length and checksum. Any code that changes a record has to call
 * WriteFireRecordChecksum afterwards.
 */
#include "fire/fire_record.h"

#include <algorithm>
#include <charconv>

#include "config/event_bytes.h"
#include "config/event_line.h"
#include "util/checksum.h"
#include "util/hex.h"

namespace zelt {
namespace {

namespace rec = layout::fire_record;

constexpr std::uint8_t kFullDelay = 0xFF;  // one delay event of 2040 ms

// How many bytes an event of this code takes; nothing for a code no fire macro uses.
std::optional<std::size_t> FireEventSize(std::uint8_t code) {
  // Left button down and up and repeat end are code only; moves, delays and repeat start carry one
  // operand byte.
  switch (code) {
    case kEventLeftDown:
    case kEventLeftUp:
    case kEventRepeatEnd:
      return 1;
    case kEventMoveX:
    case kEventMoveY:
    case kEventDelay:
    case kEventRepeatStart:
      return 2;
    default:
      return std::nullopt;
  }
}

// Walks the events of a record, giving each its code and position (the operand, when there is
// one, is at position + 1). Stops at the end of the events, at an unknown code and at an operand
// that would lie past L.
template <typename Visit>
void ForEachFireEvent(ConstFireRecordSpan record, Visit visit) {
  if (FireRecordEmpty(record)) return;
  // Events run from kEvents through L; L is held to kMaxLength so that an oversized length byte
  // cannot take the walk past the record.
  const std::size_t last = std::min<std::size_t>(record[rec::kLength], rec::kMaxLength);
  std::size_t i = rec::kEvents;
  while (i <= last) {
    const std::uint8_t code = record[i];
    const auto size = FireEventSize(code);
    // With L = 5, a two-byte event starting at byte 5 would need byte 6, so the walk stops before
    // it.
    if (!size || i + *size - 1 > last) return;
    visit(code, i);
    i += *size;
  }
}

// The byte's bits read as a signed step: 0xFB gives -5 and 0x7F gives 127.
int Signed(std::uint8_t byte) { return static_cast<std::int8_t>(byte); }

}  // namespace

FireRecordSpan FireRecordOf(FireRecordsCopy& records, int macro) {
  return FireRecordSpan(
      records.data() + layout::fire_area::RecordOf(static_cast<std::size_t>(macro)),
      kFireRecordSize);
}

ConstFireRecordSpan FireRecordOf(const FireRecordsCopy& records, int macro) {
  return ConstFireRecordSpan(
      records.data() + layout::fire_area::RecordOf(static_cast<std::size_t>(macro)),
      kFireRecordSize);
}

bool FireRecordEmpty(ConstFireRecordSpan record) {
  const std::uint8_t length = record[rec::kLength];
  return length == rec::kEmptyLength || length == rec::kErasedLength;
}

bool WriteFireRecordChecksum(FireRecordSpan record) {
  const std::size_t length = record[rec::kLength];
  if (length > rec::kMaxLength) return false;
  // The sum covers L bytes from the length byte. With L = 5 it covers bytes 1..5 and is stored at
  // byte 6; L = 22 puts it at byte 23, the last one.
  record[length + 1] =
      Checksum(std::span<const std::uint8_t>(record).subspan(rec::kLength, length));
  return true;
}

bool FireRecordChecksumValid(ConstFireRecordSpan record) {
  const std::size_t length = record[rec::kLength];
  if (length > rec::kMaxLength) return false;
  return record[length + 1] == Checksum(record.subspan(rec::kLength, length));
}

FireRecordValues ParseFireRecord(ConstFireRecordSpan record) {
  FireRecordValues values;
  values.release_mode = record[rec::kReleaseMode];
  // release_mode is still returned, so a caller can see the stored byte even though no values are
  // given.
  if (values.release_mode > 1) return values;
  bool y_seen = false;
  // y_seen makes only the first delay after each Y move count: for Y, delay 12, delay 5 the
  // interval is 12 × kDelayUnitMs, and a later Y move with its own delay replaces it.
  ForEachFireEvent(record, [&](std::uint8_t code, std::size_t i) {
    const std::size_t operand = i + 1;
    switch (code) {
      case kEventRepeatStart:
        // A repeat start byte of 0xFF gives a count of 256.
        values.count = FireRecordValue{record[operand] + 1, operand};
        break;
      case kEventMoveX:
        values.x = FireRecordValue{Signed(record[operand]), operand};
        break;
      case kEventMoveY:
        values.y = FireRecordValue{Signed(record[operand]), operand};
        y_seen = true;
        break;
      case kEventDelay:
        if (y_seen) {
          values.interval =
              FireRecordValue{static_cast<int>(record[operand] * kDelayUnitMs), operand};
          y_seen = false;
        }
        break;
      default:
        break;
    }
  });
  return values;
}

std::vector<std::string> FireRecordLines(ConstFireRecordSpan record) {
  std::vector<std::string> lines;
  if (FireRecordEmpty(record)) return lines;
  lines.push_back(FormatDelayModeLine({}));
  ForEachFireEvent(record, [&](std::uint8_t code, std::size_t i) {
    switch (code) {
      case kEventLeftDown:
      case kEventLeftUp:
        lines.push_back(*MouseButtonLine(code));
        break;
      case kEventMoveX:
      case kEventMoveY:
        lines.push_back(MoveLine(code, record[i + 1]));
        break;
      case kEventDelay:
        lines.push_back(DelayLine(record[i + 1] * kDelayUnitMs));
        break;
      case kEventRepeatStart:
        lines.push_back(RepeatStartLine(record[i + 1]));
        break;
      case kEventRepeatEnd:
        lines.push_back(RepeatEndLine());
        break;
      default:
        break;
    }
  });
  return lines;
}

Result<std::vector<std::uint8_t>> FireEventLineBytes(const std::string& line) {
  const auto fail = [&](const std::string& why) -> Result<std::vector<std::uint8_t>> {
    return Error{"fire event line", "\"" + line + "\": " + why};
  };
  const auto type = EventLineTypeOf(line);
  if (type == EventLineType::kDelay) {
    std::uint32_t ms = 0;
    // The start is held to the line's end, so a line shorter than two characters does not point
    // past its data before the length check below.
    const char* first = line.data() + std::min<std::size_t>(2, line.size());
    const char* end = line.data() + line.size();
    const auto [ptr, ec] = std::from_chars(first, end, ms);
    // All three must hold: at least one digit, a space after the type character, and digits up to
    // the end with nothing after them.
    if (line.size() < 3 || line[1] != ' ' || ec != std::errc() || ptr != end) {
      return fail("a delay line is \"0 \" and the milliseconds");
    }
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t whole = ms / kMaxDelayEventMs; whole > 0; --whole) {
      // A delay longer than the record can hold is refused by the build, not here; past 21
      // bytes there is no point in counting further.
      if (bytes.size() > layout::fire_record::kMaxEventBytes) break;
      bytes.insert(bytes.end(), {kEventDelay, kFullDelay});
    }
    const std::uint32_t rest = ms % kMaxDelayEventMs;
    // For 5000 ms: two FE FF events cover 4080 ms and the 920 ms rest gives FE 115. For exactly
    // 2040 ms there is one FE FF and no rest event, and 0 ms gives FE 00.
    if (rest > 0 || ms == 0) {
      bytes.insert(bytes.end(), {kEventDelay, static_cast<std::uint8_t>(rest / kDelayUnitMs)});
    }
    return bytes;
  }
  auto bytes = EventLineBytes(line);
  if (!bytes) return fail(bytes.error().reason);
  const auto size = FireEventSize(bytes->front());
  // Delay bytes reaching this point are refused, because delays are only accepted through the "0 "
  // line form above.
  if (!size || *size != bytes->size() || bytes->front() == kEventDelay) {
    return fail("not an event a fire macro can hold (left button, X or Y move, delay, repeat)");
  }
  return bytes;
}

Result<FireRecord> BuildFireRecord(std::span<const std::string> lines, bool stop_on_release) {
  std::vector<std::uint8_t> events;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    auto bytes = FireEventLineBytes(lines[i]);
    if (!bytes) return Error{"fire macro line " + std::to_string(i), bytes.error().reason};
    events.insert(events.end(), bytes->begin(), bytes->end());
    // Checked after each line, so the error names the first line that takes the events past 21
    // bytes.
    if (events.size() > layout::fire_record::kMaxEventBytes) {
      return Error{"fire macro line " + std::to_string(i),
                   "a fire macro holds at most 21 event bytes; these lines need more"};
    }
  }
  FireRecord record{};
  if (events.empty()) return record;
  record[rec::kReleaseMode] = stop_on_release ? 1 : 0;
  // L counts the length byte itself: 4 event bytes give L = 5 and put the checksum at byte 6.
  record[rec::kLength] = static_cast<std::uint8_t>(events.size() + 1);
  std::copy(events.begin(), events.end(), record.begin() + rec::kEvents);
  WriteFireRecordChecksum(record);
  return record;
}

std::string FireRecordHexText(ConstFireRecordSpan record) {
  if (FireRecordEmpty(record) || record[rec::kLength] > rec::kMaxLength) return "";
  // Gives bytes 0 through L + 1: with L = 5 that is 7 bytes, or 14 hex characters.
  return FormatUpperHexBytes(record.first(record[rec::kLength] + std::size_t{2}));
}

}  // namespace zelt
