#pragma once
// The image's three tables beside the fire macro records, one entry per record (macro 0..9):
// the pointer table (the gun key's function code for the record, its type mirroring the release
// mode), the Y offsets with their complements and the indicator colours.

#include <array>
#include <cstdint>

#include "config/config_image.h"

namespace zelt {

// Pointer table entry of `macro`: type 0x0E (release mode 1) or 0x0B (0), then the device address
// of the record's length byte, high byte first. Record 4 (macro 3) with mode 0: 0B 05 49.
std::array<std::uint8_t, layout::fire_codes::kEntrySize> FirePointerEntry(int macro,
                                                                          bool stop_on_release);

// Sets byte 0 of the record and its pointer table entry together. The record's checksum does not
// cover byte 0.
void PutFireReleaseMode(FireRecordsCopy& records, FireCodesCopy& pointers, int macro,
                        bool stop_on_release);

// Makes the pointer table entry agree with the record's release mode (any byte 0 other than 1
// counts as 0).
void MatchFirePointerType(const FireRecordsCopy& records, FireCodesCopy& pointers, int macro);

// The Y offset of `macro` as a signed value, and back: the offset's 8-bit pattern and its
// complement (-3 is FD 02). Offsets outside -128..127 are held to the nearest limit.
int FireYOffset(const YOffsetsCopy& y_offsets, int macro);
void PutFireYOffset(YOffsetsCopy& y_offsets, int macro, int offset);

RgbColour FireColour(const FireColoursCopy& colours, int macro);
void PutFireColour(FireColoursCopy& colours, int macro, RgbColour colour);

}  // namespace zelt
