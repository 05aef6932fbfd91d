#include "macros/driver_macro_list.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "config/function_code.h"
#include "device/driver_memory.h"
#include "macros/macro_library.h"
#include "macros/macro_name_field.h"
#include "macros/macro_record.h"

namespace zelt {
namespace {

// The highest code address is 0xFFFF; the elements it reaches must fit the driver's memory.
constexpr std::size_t kMaxReadElements =
    (0xFFFF + kDriverMacroRecordSize) / kDriverMacroElementSize;
static_assert(kDriverMacroBase + kMaxReadElements * kDriverMacroElementSize <= kMaxDriverMemory);

// The address of a code that plays an element of the list: "06" or "0E" + four digits naming a
// place in the macro records (from 0x100 on). The fire key's "0600F0" points below them, at the
// fire key section, and reaches no element.
std::optional<std::uint32_t> ElementAddressOfCode(std::string_view code) {
  const auto address = MacroAddressOfCode(code);
  if (!address || *address < kDriverMacroBase) return std::nullopt;
  return *address;
}

}  // namespace

std::vector<std::string> DriverMacroList::Names() const {
  std::vector<std::string> names;
  names.reserve(elements_.size());
  for (const DriverMacroElement& element : elements_) {
    names.push_back(DecodeMacroName(std::span(element).first(kMacroNameFieldSize)));
  }
  return names;
}

std::optional<std::size_t> DriverMacroList::FindOrAppend(std::span<const std::uint8_t> entry) {
  const auto name = entry.first(std::min(entry.size(), kMacroNameFieldSize));
  for (std::size_t b = 0; b < elements_.size(); ++b) {
    if (std::ranges::equal(std::span(elements_[b]).first(kMacroNameFieldSize), name)) return b;
  }
  if (elements_.size() >= kMaxPlayableDriverMacros) return std::nullopt;
  DriverMacroElement& element = elements_.emplace_back();
  element.fill(0);
  std::copy_n(entry.begin(), std::min(entry.size(), element.size()), element.begin());
  return elements_.size() - 1;
}

void DriverMacroList::RefreshDriverWriteMacro(const MacroLibrary& library) {
  for (DriverMacroElement& element : elements_) {
    const auto name = std::span(element).first(kMacroNameFieldSize);
    for (std::size_t i = 0; i < library.entry_count(); ++i) {
      if (!std::ranges::equal(library.name_field(i), name)) continue;
      const auto record = library.record(i);
      std::copy_n(record.begin(), std::min(record.size(), element.size() - kMacroNameFieldSize),
                  element.begin() + kMacroNameFieldSize);
      break;
    }
  }
}

Status DriverMacroList::ReadFromDriver(DriverHandle& driver, std::span<const std::string> codes) {
  elements_.clear();
  std::optional<std::uint32_t> highest;
  for (const std::string& code : codes) {
    if (auto address = ElementAddressOfCode(code)) {
      highest = std::max(highest.value_or(0), *address);
    }
  }
  if (!highest) return Ok();
  // Element b is played through address b * 2048 + 0x120, so this counts every element up to
  // the highest one a code reaches.
  const std::size_t count = (*highest + kDriverMacroRecordSize) / kDriverMacroElementSize;
  std::vector<std::uint8_t> bytes(count * kDriverMacroElementSize);
  if (Status read = DriverRead(driver, kDriverMacroBase, bytes); !read) return read;
  elements_.resize(count);
  for (std::size_t b = 0; b < count; ++b) {
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(b * kDriverMacroElementSize),
                kDriverMacroElementSize, elements_[b].begin());
  }
  return Ok();
}

std::vector<std::uint8_t> DriverMacroList::Bytes() const {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(elements_.size() * kDriverMacroElementSize);
  for (const DriverMacroElement& element : elements_) {
    bytes.insert(bytes.end(), element.begin(), element.end());
  }
  return bytes;
}

}  // namespace zelt
