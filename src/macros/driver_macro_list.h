#pragma once
// Driver-only mode keeps macros in a list exchanged with the filter driver: 2048-byte elements
// (32 name bytes, then a 2016-byte record); element b lies at driver address 0x100 + 2048 b and a
// button plays it with a code whose address is b * 2048 + 0x120.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "device/filter_driver.h"

namespace zelt {

inline constexpr std::size_t kDriverMacroElementSize = 2048;
inline constexpr std::uint32_t kDriverMacroBase = 0x100;
// A button code carries two address bytes, so element b is playable only while b * 2048 + 0x120
// fits them: elements 0 to 31.
inline constexpr std::size_t kMaxPlayableDriverMacros = 32;

class MacroLibrary;

using DriverMacroElement = std::array<std::uint8_t, kDriverMacroElementSize>;

class DriverMacroList {
 public:
  const std::vector<DriverMacroElement>& elements() const { return elements_; }
  // Decoded element names, in list order.
  std::vector<std::string> Names() const;
  void Clear() { elements_.clear(); }

  // The first element whose name field equals `entry`'s (a library entry: name field, then
  // record), or a copy of the entry appended to the list. Nothing, and no change, when the
  // element would lie past the last one a button code can address.
  std::optional<std::size_t> FindOrAppend(std::span<const std::uint8_t> entry);
  // RefreshDriverWriteMacro: each element takes the record of the first library entry whose name
  // field equals its own; elements without a namesake keep theirs.
  void RefreshDriverWriteMacro(const MacroLibrary& library);

  // Replaces the list with the elements the button codes reach: (highest macro address used +
  // 2016) / 2048 of them in one request; no request, and an empty list, when no code is a macro
  // code. An address below the macro records (the fire key's "0600F0") reaches no element.
  // `codes` are the eighteen codes. A failed request leaves the list empty.
  [[nodiscard]] Status ReadFromDriver(DriverHandle& driver, std::span<const std::string> codes);
  // The elements one after the other, as the driver holds them from kDriverMacroBase on: what
  // the apply writes in one request (of length 0 for an empty list, so the driver sees the same
  // five writes on every apply).
  std::vector<std::uint8_t> Bytes() const;

 private:
  std::vector<DriverMacroElement> elements_;
};

}  // namespace zelt
