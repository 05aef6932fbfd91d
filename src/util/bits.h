#pragma once
// Setting and replacing bits of one byte, for the bit fields that share bytes with other fields.

#include <cstdint>

namespace zelt {

// Sets the bits of `mask` in `byte` when `on`, clears them otherwise; other bits stay.
constexpr void SetBit(std::uint8_t& byte, std::uint8_t mask, bool on) {
  byte = static_cast<std::uint8_t>(on ? (byte | mask) : (byte & ~mask));
}

// Replaces the bits of `mask` in `byte` with those of `bits`; other bits stay.
constexpr void PutBits(std::uint8_t& byte, std::uint8_t mask, std::uint8_t bits) {
  byte = static_cast<std::uint8_t>((byte & ~mask) | (bits & mask));
}

}  // namespace zelt
