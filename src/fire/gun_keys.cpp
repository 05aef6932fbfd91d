/*
 * Maps gun keys 1..7 onto fire records through two tables, the first record and the row count of
 * each key. Key numbers are clamped into 1..7, so no index can leave the tables. Codes are built
 * as "0C" followed by two uppercase hex bytes, the first and last record covered.
 */
#include "fire/gun_keys.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "util/hex.h"

namespace zelt {
namespace {

constexpr int kFirstNameId = 600;
// First record and row count of each gun key.
constexpr std::array<int, kGunKeyCount> kFirstRecord = {1, 2, 3, 4, 5, 6, 8};
constexpr std::array<int, kGunKeyCount> kRowCount = {1, 1, 1, 1, 1, 2, 3};

std::size_t Index(int gun) {
  // Out-of-range keys are clamped, not rejected: gun 0 acts as key 1 and gun 9 as key 7.
  return static_cast<std::size_t>(std::clamp(gun, 1, kGunKeyCount) - 1);
}

}  // namespace

int GunKeyRowCount(int gun) { return kRowCount[Index(gun)]; }

int GunKeyRecord(int gun, int row) {
  // The row is clamped to the key's rows. GunKeyRecord(7, 5) uses row 3, giving record 8 + 3 - 1 =
  // 10.
  return kFirstRecord[Index(gun)] + std::clamp(row, 1, GunKeyRowCount(gun)) - 1;
}

std::string GunRangeCode(int first, int last) {
  // Each number is narrowed to a byte and written as two hex digits, so (8, 10) gives "0C080A".
  return std::string(kGunKeyCodeType) + FormatUpperHexByte(static_cast<std::uint8_t>(first)) +
         FormatUpperHexByte(static_cast<std::uint8_t>(last));
}

std::string GunKeyCode(int gun, GunKeySpans spans) {
  int covered = 1;
  // Spans apply only to keys 6 and 7, each held to that key's row count. All other keys cover
  // their single record.
  if (gun == 6) covered = std::clamp(spans.gun6, 1, kRowCount[5]);
  if (gun == 7) covered = std::clamp(spans.gun7, 1, kRowCount[6]);
  const int first = kFirstRecord[Index(gun)];
  return GunRangeCode(first, first + covered - 1);
}

std::string GunKeyNameId(int gun) {
  // The id number is 600 plus the zero-based key index, after clamping.
  return "Str" + std::to_string(kFirstNameId + static_cast<int>(Index(gun)));
}

}  // namespace zelt
