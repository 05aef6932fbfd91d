/*
 * Builds and reads each fire macro's entries in three tables that sit beside the fire records: the
 * pointer table entry, the Y offset with its complement, and the indicator colour. The release
 * mode is stored twice, in the record's byte and in the pointer entry's type. PutFireReleaseMode
 * therefore writes the record byte and then has MatchFirePointerType rebuild the whole entry from
 * it, so the two cannot drift apart. Each table is reached through its layout's EntryOf, with the
 * macro number used directly as the zero-based table index.
 */
#include "fire/fire_tables.h"

#include <algorithm>

#include "fire/fire_record.h"

namespace zelt {
namespace {

// The macro number (0..9) is the table index as it stands. Record 1 is macro 0.
std::size_t Index(int macro) { return static_cast<std::size_t>(macro); }

}  // namespace

std::array<std::uint8_t, layout::fire_codes::kEntrySize> FirePointerEntry(int macro,
                                                                          bool stop_on_release) {
  namespace codes = layout::fire_codes;
  // The stored address is the fire area's offset, plus the record's offset inside the area, plus
  // fire_record::kLength. It depends only on the macro, never on the release mode.
  const std::size_t address = regions::kFireArea.offset +
                              layout::fire_area::RecordOf(Index(macro)) +
                              layout::fire_record::kLength;
  std::array<std::uint8_t, codes::kEntrySize> entry{};
  entry[codes::kType] = stop_on_release ? codes::kTypeStopOnRelease : codes::kTypeRunToEnd;
  // The address goes in high byte first. With the header's example address 0x0549, the entry gets
  // 05 here and 49 in the next slot.
  entry[codes::kAddressHigh] = static_cast<std::uint8_t>(address >> 8);
  entry[codes::kAddressLow] = static_cast<std::uint8_t>(address);  // its low byte
  return entry;
}

void PutFireReleaseMode(FireRecordsCopy& records, FireCodesCopy& pointers, int macro,
                        bool stop_on_release) {
  // The record byte is written first, because MatchFirePointerType derives the entry's type from
  // this byte.
  FireRecordOf(records, macro)[layout::fire_record::kReleaseMode] = stop_on_release ? 1 : 0;
  MatchFirePointerType(records, pointers, macro);
}

void MatchFirePointerType(const FireRecordsCopy& records, FireCodesCopy& pointers, int macro) {
  // Only a byte of exactly 1 selects stop-on-release. A 0, a 2 or any other value builds a
  // run-to-end entry.
  const bool stop_on_release = FireRecordOf(records, macro)[layout::fire_record::kReleaseMode] == 1;
  // The address is fixed for each record, so it is written with the type: a table read from a
  // blank mouse then points at the right record too.
  const auto entry = FirePointerEntry(macro, stop_on_release);
  // All kEntrySize bytes are overwritten, so a type, address or junk bytes left by an earlier
  // table are replaced together.
  std::copy(
      entry.begin(), entry.end(),
      pointers.begin() + static_cast<std::ptrdiff_t>(layout::fire_codes::EntryOf(Index(macro))));
}

int FireYOffset(const YOffsetsCopy& y_offsets, int macro) {
  // at() throws if the entry position falls outside the table. The stored byte is reinterpreted as
  // signed, so 0xFD reads as -3.
  return static_cast<std::int8_t>(y_offsets.at(layout::y_offsets::EntryOf(Index(macro))));
}

void PutFireYOffset(YOffsetsCopy& y_offsets, int macro, int offset) {
  // The offset is clamped before narrowing to int8, so 200 is stored as 127 rather than wrapping
  // round to -56.
  const int held = std::clamp(offset, -128, 127);
  PutWithComplement(y_offsets, layout::y_offsets::EntryOf(Index(macro)),
                    static_cast<std::uint8_t>(static_cast<std::int8_t>(held)));
}

RgbColour FireColour(const FireColoursCopy& colours, int macro) {
  return ColourAt(colours, layout::fire_colours::EntryOf(Index(macro)));
}

void PutFireColour(FireColoursCopy& colours, int macro, RgbColour colour) {
  PutColour(colours, layout::fire_colours::EntryOf(Index(macro)), colour);
}

}  // namespace zelt
