/*
 * Converts function codes between six-digit hexadecimal text and three bytes, and reads the macro
 * address a macro code carries. The text overloads parse first and then defer to the byte
 * overloads, so both forms give the same result.
 */
#include "config/function_code.h"

#include "util/hex.h"

namespace zelt {

std::optional<FunctionCodeBytes> CodeTextToBytes(std::string_view text) {
  if (text.size() != 6) return std::nullopt;
  // ParseHexBytes also takes spaces between pairs; six characters giving three bytes rules them
  // out.
  auto bytes = ParseHexBytes(text);
  if (!bytes || bytes->size() != 3) return std::nullopt;
  return FunctionCodeBytes{(*bytes)[0], (*bytes)[1], (*bytes)[2]};
}

std::string CodeBytesToText(std::uint8_t type, std::uint8_t p1, std::uint8_t p2) {
  return CodeBytesToText(FunctionCodeBytes{type, p1, p2});
}

std::string CodeBytesToText(std::span<const std::uint8_t, 3> bytes) {
  return FormatUpperHexBytes(bytes);
}

std::optional<std::uint16_t> MacroAddressOfCode(const FunctionCodeBytes& bytes) {
  const auto [type, p1, p2] = bytes;
  if (type != kCodeTypeMacroToEnd && type != kCodeTypeMacroWhileHeld) return std::nullopt;
  // P1 is promoted to int before the shift, so no bits are lost: "0600F0" gives 0x00 << 8 | 0xF0 =
  // 0x00F0.
  return static_cast<std::uint16_t>(p1 << 8 | p2);
}

std::optional<std::uint16_t> MacroAddressOfCode(std::string_view code) {
  const auto bytes = CodeTextToBytes(code);
  // Malformed text yields nothing, the same as a code of another type.
  if (!bytes) return std::nullopt;
  return MacroAddressOfCode(*bytes);
}

}  // namespace zelt
