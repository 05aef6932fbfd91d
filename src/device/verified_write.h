#pragma once
// The one verified write: bytes written to a memory are read back and compared, and each byte
// that did not take is written again alone, a few passes, before the write counts as failed. The
// mouse's memory and the filter driver's memory each give their block write and block read.

#include <cstdint>
#include <span>
#include <string>

#include "util/result.h"

namespace zelt {

inline constexpr int kRepairPasses = 3;

// A memory addressed by byte that a verified write can write and read back.
class VerifiableMemory {
 public:
  virtual ~VerifiableMemory() = default;
  [[nodiscard]] virtual Status Write(std::uint32_t address,
                                     std::span<const std::uint8_t> bytes) = 0;
  [[nodiscard]] virtual Status Read(std::uint32_t address, std::span<std::uint8_t> bytes) = 0;
  // What the error of a byte that did not take names: "write 0x123", and who holds it: "the
  // mouse".
  virtual std::string WriteText(std::uint32_t address) const = 0;
  virtual std::string Holder() const = 0;
};

// Writes `bytes` at `address`, reads the range back and rewrites each differing byte alone, up
// to kRepairPasses passes, reading the range back after each. An error when a transfer failed on
// the way; an error of kind kNotTaken when bytes still differ after the last pass, naming the
// first of them, what it holds and how many differ.
[[nodiscard]] Status WriteVerified(VerifiableMemory& memory, std::uint32_t address,
                                   std::span<const std::uint8_t> bytes);

}  // namespace zelt
