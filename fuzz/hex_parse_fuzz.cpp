// Feeds arbitrary text to the command-line number and hex-byte parsers, as zeltctl hands them
// its arguments, and holds them to simple reference readings: a number is all decimal digits or
// "0x" and all hex digits, and fits 32 bits; hex bytes are space-separated runs of an even count
// of hex digits. Whatever parses formats back to the same value.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/hex.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

std::optional<std::uint32_t> ReferenceNumber(std::string_view text) {
  unsigned base = 10;
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    const int digit = zelt::HexDigitValue(c);
    if (digit < 0 || static_cast<unsigned>(digit) >= base) return std::nullopt;
    value = value * base + static_cast<unsigned>(digit);
    if (value > UINT32_MAX) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

std::optional<std::vector<std::uint8_t>> ReferenceHexBytes(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    std::size_t end = text.find(' ', i);
    if (end == std::string_view::npos) end = text.size();
    if ((end - i) % 2 != 0) return std::nullopt;
    for (; i < end; i += 2) {
      const int high = zelt::HexDigitValue(text[i]);
      const int low = zelt::HexDigitValue(text[i + 1]);
      if (high < 0 || low < 0) return std::nullopt;
      bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const auto number = zelt::ParseNumber(text);
  Require(number == ReferenceNumber(text));
  if (number) {
    // The decimal form reads back to the same value.
    Require(zelt::ParseNumber(std::to_string(*number)) == number);
  }

  const auto bytes = zelt::ParseHexBytes(text);
  Require(bytes == ReferenceHexBytes(text));
  if (bytes) {
    Require(bytes->size() <= size / 2);
    Require(zelt::ParseHexBytes(zelt::FormatHexBytes(*bytes)) == bytes);
    Require(zelt::ParseHexBytes(zelt::FormatHexBytes(*bytes, "")) == bytes);
  }
  return 0;
}
