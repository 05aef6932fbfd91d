/*
 * Converts macro names between UTF-8 text and the fixed 32-byte field. EncodeMacroName checks the
 * text and packs each UTF-16 code unit high byte first. DecodeMacroName reads the units back up to
 * the first zero unit, and IsMacroNamePresent looks only at the first unit.
 */
#include "macros/macro_name_field.h"

#include <algorithm>
#include <string>

#include "util/utf16.h"

namespace zelt {

std::optional<std::size_t> MacroNameUnits(std::string_view name) {
  auto units = Utf8ToUtf16Strict(name);
  if (!units) return std::nullopt;
  return units->size();
}

Result<MacroNameField> EncodeMacroName(std::string_view name) {
  auto refuse = [](std::string reason) { return Error{"macro name", std::move(reason)}; };
  auto converted = Utf8ToUtf16Strict(name);
  if (!converted) return refuse("the macro name is not valid UTF-8 text");
  const std::u16string& units = *converted;
  // A NUL is refused because decoding stops at the first zero unit, so everything after it would
  // be lost.
  if (units.find(u'\0') != std::u16string::npos) {
    return refuse("the macro name holds a NUL character");
  }
  if (units.size() > kMaxMacroNameUnits) {
    return refuse("the macro name takes " + std::to_string(units.size()) +
                  " UTF-16 code units; a name holds at most 16");
  }
  MacroNameField field{};
  for (std::size_t i = 0; i < units.size(); ++i) {
    field[2 * i] = static_cast<std::uint8_t>(units[i] >> 8);
    field[2 * i + 1] = static_cast<std::uint8_t>(units[i]);
  }
  return field;
}

std::string DecodeMacroName(std::span<const std::uint8_t> field) {
  // An odd byte count drops the last byte: a 5-byte span gives 2 units.
  std::size_t unit_count = std::min(field.size(), kMacroNameFieldSize) / 2;
  std::u16string units;
  for (std::size_t i = 0; i < unit_count; ++i) {
    auto unit = static_cast<char16_t>((field[2 * i] << 8) | field[2 * i + 1]);
    if (unit == 0) break;
    units.push_back(unit);
  }
  return Utf16ToUtf8(units);
}

bool IsMacroNamePresent(std::span<const std::uint8_t> field) {
  return (field.size() > 0 && field[0] != 0) || (field.size() > 1 && field[1] != 0);
}

}  // namespace zelt
