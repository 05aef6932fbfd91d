/*
 * Builds and reads the macro record bytes. EncodeMacroLines turns event lines into event bytes,
 * wraps them in the optional repeat bytes and writes the stop mode, length, events and checksum.
 * DecodeMacroRecord walks the events back into lines, merges runs of delay events and derives the
 * delay mode. The readers that look at events go through Events. It clamps the span to the
 * format's size and works out how many event bytes lie inside it, so a corrupt length never leads
 * past the record.
 */
#include "macros/macro_record.h"

#include <algorithm>

#include "util/checksum.h"
#include "util/hex.h"

namespace zelt {
namespace {

// With the two-byte header and the checksum, 221 event bytes fill the 224-byte record exactly (2 +
// 221 + 1). The driver limit fills 1984 of its 2016 bytes (3 + 1980 + 1).
constexpr std::size_t kEepromEncodeLimit = 221;
constexpr std::size_t kDriverEncodeLimit = 1980;
constexpr int kDelayValuesForMode = 4;

// Bytes before the first event: the stop mode and the one- or two-byte length.
std::size_t HeaderSize(MacroRecordFormat format) {
  return format == MacroRecordFormat::kEeprom ? 2 : 3;
}

// The part of `record` that belongs to a record of the format.
std::span<const std::uint8_t> Clamp(std::span<const std::uint8_t> record,
                                    MacroRecordFormat format) {
  // A longer span is cut to the format's size, so 300 bytes read as an EEPROM record become 224; a
  // shorter span stays as it is.
  return record.first(std::min(record.size(), MacroRecordSize(format)));
}

// Where the event bytes of a non-empty record lie, clamped to the record.
struct EventSpan {
  std::size_t begin = 0;
  std::size_t count = 0;         // event bytes inside the record
  std::size_t claimed = 0;       // event bytes the length claims
  bool checksum_inside = false;  // the checksum position lies within the record
};

std::optional<EventSpan> Events(std::span<const std::uint8_t> record, MacroRecordFormat format) {
  // Ruling out empty records also rules out L = 0 and a span shorter than the header, so neither
  // claimed nor room below can underflow.
  if (IsMacroRecordEmpty(record, format)) return std::nullopt;
  record = Clamp(record, format);
  EventSpan events;
  events.begin = HeaderSize(format);
  events.claimed = *MacroRecordLength(record, format) - 1;
  std::size_t room = record.size() - events.begin;
  events.count = std::min(events.claimed, room);
  // The checksum sits at begin + claimed, so it is inside only when claimed is below room. An
  // EEPROM record with L = 223 claims 222 bytes, room is 222, so count is 222 and the checksum
  // lies outside.
  events.checksum_inside = events.claimed < room;
  return events;
}

bool IsTwoByteEvent(std::uint8_t byte) {
  switch (byte) {
    case kEventKeyDown:
    case kEventKeyUp:
    case kEventModifierDown:
    case kEventModifierUp:
    case kEventMoveX:
    case kEventMoveY:
    case kEventRepeatStart:
    case kEventDelay:
      return true;
    default:
      return false;
  }
}

DelayModeLine DelayModeFromValues(const std::vector<std::uint32_t>& values) {
  std::uint32_t padded[kDelayValuesForMode] = {};
  // Fewer than four values are padded with 0. {100, 100} becomes {100, 100, 0, 0}, which is not
  // all equal and gives recorded; no values give none, and four 50s give fixed 50.
  for (std::size_t i = 0; i < values.size() && i < kDelayValuesForMode; ++i) padded[i] = values[i];
  bool all_equal = std::all_of(std::begin(padded), std::end(padded),
                               [&](std::uint32_t value) { return value == padded[0]; });
  if (all_equal && padded[0] == 0) return {MacroDelayMode::kNone, 0};
  if (all_equal) return {MacroDelayMode::kFixed, padded[0]};
  return {MacroDelayMode::kRecorded, 0};
}

// The repeat wrapper's bytes: FD and the count byte before the events, FC after them.
std::size_t RepeatWrapperSize(const MacroAttributes& attributes) {
  return attributes.repeat.kind == MacroRepeatKind::kNone ? 0 : 3;
}

// The event bytes of lines 1 on (line 0 is the delay-mode line), in order.
Result<std::vector<std::uint8_t>> LineEvents(std::span<const std::string> lines) {
  std::vector<std::uint8_t> events;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    auto bytes = EventLineBytes(lines[i]);
    if (!bytes) return Error{"event line " + std::to_string(i), bytes.error().Text()};
    events.insert(events.end(), bytes->begin(), bytes->end());
  }
  return events;
}

}  // namespace

std::size_t MacroRecordSize(MacroRecordFormat format) {
  return format == MacroRecordFormat::kEeprom ? kEepromMacroRecordSize : kDriverMacroRecordSize;
}

std::size_t MacroEncodeEventLimit(MacroRecordFormat format) {
  return format == MacroRecordFormat::kEeprom ? kEepromEncodeLimit : kDriverEncodeLimit;
}

Result<std::size_t> MacroEventRoom(std::span<const std::string> lines,
                                   const MacroAttributes& attributes, MacroRecordFormat format) {
  auto events = LineEvents(lines);
  if (!events) return events.error();
  const std::size_t taken = events->size() + RepeatWrapperSize(attributes);
  const std::size_t limit = MacroEncodeEventLimit(format);
  // Saturates at 0 when the lines already exceed the limit, rather than wrapping the unsigned
  // difference.
  return taken < limit ? limit - taken : 0;
}

Result<std::vector<std::uint8_t>> EncodeMacroLines(std::span<const std::string> lines,
                                                   const MacroAttributes& attributes,
                                                   MacroRecordFormat format) {
  auto fail = [](std::string reason) { return Error{"encode macro", std::move(reason)}; };
  // Attributes are checked before any line is parsed, so a bad stop mode is reported even when a
  // line is also malformed.
  if (attributes.stop_mode != kStopAfterMacro && attributes.stop_mode != kStopOnRelease) {
    return fail("the stop mode is 0 or 1, not " + std::to_string(attributes.stop_mode));
  }
  if (attributes.repeat.kind == MacroRepeatKind::kCount &&
      (attributes.repeat.count < 1 || attributes.repeat.count > 255)) {
    return fail("a repeat count is 1 to 255, not " + std::to_string(attributes.repeat.count));
  }

  auto line_events = LineEvents(lines);
  if (!line_events) return line_events.error();
  std::vector<std::uint8_t> events = std::move(*line_events);
  std::vector<std::uint8_t> record(MacroRecordSize(format), 0);
  if (events.empty()) return record;  // no wrapper around nothing: an empty loop never ends

  const std::size_t limit = MacroEncodeEventLimit(format);
  // The limit includes the wrapper's three bytes, so a list that fits on its own may be refused
  // once a repeat is set.
  if (events.size() + RepeatWrapperSize(attributes) > limit) {
    return fail("the macro needs " + std::to_string(events.size() + RepeatWrapperSize(attributes)) +
                " event bytes; a record takes at most " + std::to_string(limit));
  }
  if (attributes.repeat.kind != MacroRepeatKind::kNone) {
    // A count n is stored as n - 1, so a count of 1 is FD 00; endless puts kRepeatEndless in the
    // count position.
    std::uint8_t count_byte = attributes.repeat.kind == MacroRepeatKind::kEndless
                                  ? kRepeatEndless
                                  : static_cast<std::uint8_t>(attributes.repeat.count - 1);
    events.insert(events.begin(), {kEventRepeatStart, count_byte});
    events.push_back(kEventRepeatEnd);
  }

  // L counts the events plus the checksum. Four events with a count-3 repeat become FD 02, the
  // four bytes and FC: seven bytes, so L = 8.
  std::size_t length = events.size() + 1;
  std::size_t begin = HeaderSize(format);
  record[0] = attributes.stop_mode;
  if (format == MacroRecordFormat::kEeprom) {
    record[1] = static_cast<std::uint8_t>(length);
  } else {
    // The driver length goes high byte first: L = 300 is stored as 01 2C.
    record[1] = static_cast<std::uint8_t>(length >> 8);
    record[2] = static_cast<std::uint8_t>(length);
  }
  std::copy(events.begin(), events.end(), record.begin() + static_cast<std::ptrdiff_t>(begin));
  // Coverage starts at byte 1, after the stop mode, and runs through the last event. In the EEPROM
  // example with L = 8 that is bytes 1 to 8, and the checksum lands at byte 9.
  std::span<const std::uint8_t> covered(record.data() + 1, begin - 1 + events.size());
  record[begin + events.size()] = Checksum(covered);
  return record;
}

DecodedMacro DecodeMacroRecord(std::span<const std::uint8_t> record, MacroRecordFormat format,
                               const UsageNameFn& usage_name) {
  DecodedMacro result;
  auto stop = [&](std::string reason) {
    result.stopped = Error{"macro record", std::move(reason)};
  };
  record = Clamp(record, format);
  auto events = Events(record, format);
  if (!events) {
    // A genuinely empty record (L = 0 or all bits set) decodes without an error; only a span too
    // short for the header is reported.
    if (record.size() < HeaderSize(format)) stop("the record is too short to hold a length");
    return result;
  }
  result.empty = false;
  result.stop_mode = record[0];
  result.repeat = ReadMacroRepeat(record, format);
  // A placeholder, replaced by the delay-mode line once all delays are known.
  result.lines.push_back("00");
  // A length that runs past the record is reported, but decoding goes on over the event bytes that
  // lie inside it.
  if (!events->checksum_inside) {
    std::size_t room = record.size() - events->begin;  // events and checksum
    stop("the length claims " + std::to_string(events->claimed) +
         " event bytes and a checksum; the record has room for " + std::to_string(room) +
         " bytes after the length");
  }

  std::vector<std::uint32_t> delay_values;
  const std::size_t end = events->begin + events->count;
  std::size_t pos = events->begin;
  while (pos < end) {
    const std::uint8_t byte = record[pos];
    // Checked before any operand is read, so the reads of record[pos + 1] below never reach past
    // the event bytes.
    if (IsTwoByteEvent(byte) && pos + 1 >= end) {
      stop("the event " + FormatUpperHexByte(byte) + " at record byte " + std::to_string(pos) +
           " is cut off by the end of the events");
      break;
    }
    if (byte == kEventDelay) {
      std::uint32_t sum = 0;
      // Consecutive delay events, up to kMaxDelayEventsPerLine, merge into one line worth the sum
      // of their units times kDelayUnitMs. A cut-off delay after the first ends the run and is
      // reported on the next pass of the outer loop.
      for (int taken = 0;
           taken < kMaxDelayEventsPerLine && pos + 1 < end && record[pos] == kEventDelay; ++taken) {
        sum += record[pos + 1] * kDelayUnitMs;
        pos += 2;
      }
      result.lines.push_back(DelayLine(sum));
      if (delay_values.size() < kDelayValuesForMode) delay_values.push_back(sum);
      continue;
    }
    switch (byte) {
      case kEventKeyDown:
      case kEventKeyUp: {
        std::uint8_t usage = record[pos + 1];
        result.lines.push_back(
            KeyLine(byte == kEventKeyDown, usage_name ? usage_name(usage) : std::string(), usage));
        pos += 2;
        continue;
      }
      case kEventModifierDown:
      case kEventModifierUp:
        result.lines.push_back(ModifierLine(byte == kEventModifierDown, record[pos + 1]));
        pos += 2;
        continue;
      case kEventMoveX:
      case kEventMoveY:
        result.lines.push_back(MoveLine(byte, record[pos + 1]));
        pos += 2;
        continue;
      // Repeat bytes give no line wherever they appear; ReadMacroRepeat reads the setting
      // separately.
      case kEventRepeatStart:
        pos += 2;
        continue;
      case kEventRepeatEnd:
        pos += 1;
        continue;
      default:
        break;
    }
    // Any byte that is neither a two-byte event nor a repeat byte must be a mouse-button event, or
    // decoding stops here.
    auto button = MouseButtonLine(byte);
    if (!button) {
      stop("record byte " + std::to_string(pos) + " (" + FormatUpperHexByte(byte) +
           ") is no event");
      break;
    }
    result.lines.push_back(*button);
    pos += 1;
  }
  result.delay_mode = DelayModeFromValues(delay_values);
  result.lines[0] = FormatDelayModeLine(result.delay_mode);
  return result;
}

std::optional<std::uint32_t> MacroRecordLength(std::span<const std::uint8_t> record,
                                               MacroRecordFormat format) {
  if (record.size() < HeaderSize(format)) return std::nullopt;
  if (format == MacroRecordFormat::kEeprom) return record[1];
  return static_cast<std::uint32_t>(record[1] << 8 | record[2]);
}

bool IsMacroRecordEmpty(std::span<const std::uint8_t> record, MacroRecordFormat format) {
  auto length = MacroRecordLength(record, format);
  // The all-set value depends on the width of the length: 0xFF for one byte, 0xFFFF for two.
  std::uint32_t all_set = format == MacroRecordFormat::kEeprom ? 0xFF : 0xFFFF;
  return !length || *length == 0 || *length == all_set;
}

MacroRepeat ReadMacroRepeat(std::span<const std::uint8_t> record, MacroRecordFormat format) {
  auto events = Events(record, format);
  // Both FD and the count byte must lie inside the event span; a record whose events start with
  // anything else has no repeat.
  if (!events || events->count < 2 || record[events->begin] != kEventRepeatStart) return {};
  std::uint8_t count_byte = record[events->begin + 1];
  if (count_byte == kRepeatEndless) return {MacroRepeatKind::kEndless, 0};
  // The stored byte is count - 1, so 02 reads as a count of 3.
  return {MacroRepeatKind::kCount, count_byte + 1};
}

std::optional<std::uint8_t> ComputeMacroRecordChecksum(std::span<const std::uint8_t> record,
                                                       MacroRecordFormat format) {
  auto events = Events(record, format);
  if (!events || !events->checksum_inside) return std::nullopt;
  // The same coverage as EncodeMacroLines uses: the length byte or bytes and the event bytes, from
  // byte 1 on.
  return Checksum(record.subspan(1, events->begin - 1 + events->count));
}

bool MacroRecordChecksumMatches(std::span<const std::uint8_t> record, MacroRecordFormat format) {
  auto checksum = ComputeMacroRecordChecksum(record, format);
  if (!checksum) return false;
  auto events = Events(record, format);
  // A checksum was computed, so events exists and checksum_inside puts this index inside the
  // record.
  return record[events->begin + events->count] == *checksum;
}

}  // namespace zelt
