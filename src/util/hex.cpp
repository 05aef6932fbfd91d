/*
 * Converts between text and numbers or bytes: ParseNumber leaves digit checking and overflow to
 * std::from_chars, ParseHexBytes reads digit pairs through HexDigitValue, and the upper-case and
 * single-byte formatters are built on FormatHexBytes.
 */
#include "util/hex.h"

#include <charconv>
#include <cstdio>

namespace zelt {
int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::uint32_t> ParseNumber(std::string_view text) {
  int base = 10;
  // The prefix is taken only with digits after it: "0x" alone stays decimal, parses as 0 with "x"
  // left over, and is refused by the full-length check.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  std::uint32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::vector<std::uint8_t>> ParseHexBytes(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    // A last digit without a partner, as in "a1f", is refused here; a space inside a pair fails
    // the digit check below.
    if (i + 1 >= text.size()) return std::nullopt;
    int high = HexDigitValue(text[i]);
    int low = HexDigitValue(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    i += 2;
  }
  return bytes;
}

std::string FormatHexBytes(std::span<const std::uint8_t> bytes, std::string_view separator) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * (2 + separator.size()));
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) out += separator;
    // High nibble first, then low: 0xa1 gives "a" then "1".
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 0x0F];
  }
  return out;
}

std::string FormatUpperHexBytes(std::span<const std::uint8_t> bytes) {
  std::string out = FormatHexBytes(bytes, "");
  for (char& c : out) {
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string FormatUpperHexByte(std::uint8_t byte) {
  return FormatUpperHexBytes(std::span<const std::uint8_t>(&byte, 1));
}

std::string HexText(unsigned value, int digits) {
  char text[24];
  // "%0*x" pads with zeros to `digits` without cutting wider values: 5 with 2 gives "0x05".
  std::snprintf(text, sizeof text, "0x%0*x", digits, value);
  return text;
}

}  // namespace zelt
