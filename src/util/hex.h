#pragma once
// Number and byte-string parsing and formatting shared by the command line and the tools.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zelt {

// The value of one hexadecimal digit of either case, or -1.
int HexDigitValue(char c);

// Decimal ("54") or 0x-prefixed hexadecimal ("0x36"); nothing on any other text or on overflow.
std::optional<std::uint32_t> ParseNumber(std::string_view text);

// Pairs of hexadecimal digits, with or without single or repeated spaces between pairs
// ("a1fe03", "a1 fe 03"). Nothing on an odd digit count, a split pair or any other character.
std::optional<std::vector<std::uint8_t>> ParseHexBytes(std::string_view text);

// Lower-case digit pairs joined by `separator` ("a1 fe 03").
std::string FormatHexBytes(std::span<const std::uint8_t> bytes, std::string_view separator = " ");

// Upper-case digit pairs with nothing between them ("0AFF01"), as function codes, colours and
// macro records are shown.
std::string FormatUpperHexBytes(std::span<const std::uint8_t> bytes);
std::string FormatUpperHexByte(std::uint8_t byte);  // "0A"

// A number as error texts name addresses and values: "0x" and at least `digits` lower-case
// digits ("0x2e7a", "0x05").
std::string HexText(unsigned value, int digits);

}  // namespace zelt
