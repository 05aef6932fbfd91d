/*
 * Keeps the six macro slots of the device image and decides which of them the mouse needs.
 * ReadAndRefreshMacro copies each slot's name field and record out of the two page copies, and
 * RefreshBaseMacroBuf copies them back. SetSlot, together with the loaded_ and reassigned_ flags,
 * records which slots hold real contents and which an assignment changed. ButtonCaptionName and
 * DownloadMacroSlots use those flags to choose a caption and the slots to write.
 * ReadMouseSlotNames fills the mouse's own names, which DownloadMacroSlots compares with the slot
 * names while ignoring ASCII case.
 */
#include "macros/macro_slots.h"

#include <algorithm>

#include "config/function_code.h"
#include "device/device_memory.h"

namespace zelt {
namespace {

namespace page = layout::macro_page;

// Slots 1..4 have their records checked when rebuilt from an image; 5 and 6 are taken as read.
constexpr int kCheckedSlots = 4;

// A page holds one name field and one record of the mouse's format.
static_assert(kMacroNameFieldSize == page::kName.length);
static_assert(kSlotRecordSize == page::kRecord.length);

// Only 'A'..'Z' are shifted; every other char, including bytes above 0x7F, passes unchanged, so
// the comparison does not depend on the locale.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Letter case is ignored for the ASCII letters; every other character must match exactly.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  // The size check runs first, so the three-iterator std::equal never reads past the end of b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return AsciiLower(x) == AsciiLower(y);
         });
}

// Where slot k (1..6) lies in the page copies: slots 1..4 in copy A, 5 and 6 in copy B.
template <typename Byte>
std::span<Byte> SlotPage(std::span<Byte, regions::kMacroPagesA.length> pages_a,
                         std::span<Byte, regions::kMacroPagesB.length> pages_b, int slot) {
  // kPages lists the slot addresses in slot order; .at throws std::out_of_range for a slot outside
  // the table.
  const std::uint16_t address = page::kPages.at(static_cast<std::size_t>(slot - 1));
  const Region slot_page{address, static_cast<std::uint16_t>(page::kSize)};
  // A page counts as copy A's only when it lies wholly inside that region; any other page is taken
  // from copy B at its offset from B's start.
  if (regions::kMacroPagesA.Contains(slot_page)) {
    return pages_a.subspan(static_cast<std::size_t>(address - regions::kMacroPagesA.offset),
                           page::kSize);
  }
  return pages_b.subspan(static_cast<std::size_t>(address - regions::kMacroPagesB.offset),
                         page::kSize);
}

}  // namespace

// A code that names no macro address gives no slot; otherwise the slot follows from the address.
std::optional<int> SlotOfCode(std::string_view code) {
  auto address = MacroAddressOfCode(code);
  if (!address) return std::nullopt;
  return MacroSlotOfAddress(*address);
}

void MacroSlots::ReadAndRefreshMacro(const MacroPagesACopy& pages_a,
                                     const MacroPagesBCopy& pages_b) {
  for (int k = 1; k <= kMacroSlotCount; ++k) {
    auto bytes = SlotPage(std::span(pages_a), std::span(pages_b), k);
    MacroSlot& entry = slots_[static_cast<std::size_t>(k - 1)];
    std::copy_n(bytes.begin() + page::kName.offset, kMacroNameFieldSize, entry.name_field.begin());
    std::copy_n(bytes.begin() + page::kRecord.offset, kSlotRecordSize, entry.record.begin());
    // A record whose checksum does not hold is dropped (the name stays). That includes an empty
    // record and one whose length would put the checksum past the record's end.
    if (k <= kCheckedSlots &&
        !MacroRecordChecksumMatches(entry.record, MacroRecordFormat::kEeprom)) {
      // Only the record is zeroed; the name field copied just above stays.
      entry.record.fill(0);
    }
  }
  // Names are decoded after all the pages are copied; a field with no name present gives an empty
  // string.
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    slot_names_[i] =
        IsMacroNamePresent(slots_[i].name_field) ? DecodeMacroName(slots_[i].name_field) : "";
  }
  // Every slot now holds read contents and none counts as reassigned, so ButtonCaptionName shows
  // the mouse's names until SetSlot changes a slot.
  loaded_.fill(true);
  reassigned_.fill(false);
}

void MacroSlots::RefreshBaseMacroBuf(MacroPagesACopy& pages_a, MacroPagesBCopy& pages_b) const {
  for (int k = 1; k <= kMacroSlotCount; ++k) {
    auto bytes = SlotPage(std::span(pages_a), std::span(pages_b), k);
    const MacroSlot& entry = slots_[static_cast<std::size_t>(k - 1)];
    std::copy(entry.name_field.begin(), entry.name_field.end(), bytes.begin() + page::kName.offset);
    std::copy(entry.record.begin(), entry.record.end(), bytes.begin() + page::kRecord.offset);
  }
}

void MacroSlots::SetSlot(int slot, std::span<const std::uint8_t> name_field,
                         std::span<const std::uint8_t> record) {
  // A slot outside 1..6 throws at slots_.at before anything is changed.
  const auto i = static_cast<std::size_t>(slot - 1);
  MacroSlot& entry = slots_.at(i);
  const MacroSlot before = entry;
  // Zeroing first leaves the tail of a shorter input at zero; a longer input is cut to the field's
  // size.
  entry.name_field.fill(0);
  entry.record.fill(0);
  std::copy_n(name_field.begin(), std::min(name_field.size(), entry.name_field.size()),
              entry.name_field.begin());
  std::copy_n(record.begin(), std::min(record.size(), entry.record.size()), entry.record.begin());
  slot_names_[i] = IsMacroNamePresent(entry.name_field) ? DecodeMacroName(entry.name_field) : "";
  // A slot that held placeholders counts as reassigned even when the bytes match; a loaded slot
  // counts only when its bytes change. The flag stays set until a rebuild or MouseHoldsTheseSlots.
  if (!loaded_[i] || entry.name_field != before.name_field || entry.record != before.record) {
    reassigned_[i] = true;
  }
  loaded_[i] = true;
}

const std::string& MacroSlots::ButtonCaptionName(int slot) const {
  const auto i = static_cast<std::size_t>(slot - 1);
  // For example, after a rebuild slot 2 shows mouse_slot_names_[1]; once SetSlot changes slot 2's
  // bytes, it shows slot_names_[1].
  return reassigned_.at(i) ? slot_names_[i] : mouse_slot_names_.at(i);
}

void MacroSlots::ClearSlotNames() { slot_names_.fill(std::string()); }

void MacroSlots::ClearMouseSlotNames() { mouse_slot_names_.fill(std::string()); }

Status MacroSlots::ReadMouseSlotNames(DeviceLink& link, TransferProgress& progress,
                                      std::span<const std::string> codes) {
  // Codes that name no slot are skipped, and a slot whose mouse name is already known is not read
  // again, so duplicate codes cost no transfer.
  for (const std::string& code : codes) {
    const auto slot = SlotOfCode(code);
    if (!slot) continue;
    std::string& known = mouse_slot_names_[static_cast<std::size_t>(*slot - 1)];
    if (!known.empty()) continue;
    MacroNameField field{};
    // A failure returns at once; names decoded before it stay remembered.
    if (Status read =
            ReadMemoryQuiet(link, progress, MacroNameAddress(*slot), kMacroNameFieldSize, field);
        !read) {
      return read;
    }
    known = DecodeMacroName(field);
  }
  return Ok();
}

Status MacroSlots::DownloadMacroSlots(DeviceLink& link, TransferProgress& progress,
                                      std::span<const std::string> codes) const {
  // A slot becomes a candidate when at least one code plays it; repeated codes set the same flag.
  std::array<bool, kMacroSlotCount> write{};
  for (const std::string& code : codes) {
    if (auto slot = SlotOfCode(code)) write[static_cast<std::size_t>(*slot - 1)] = true;
  }
  // A slot holding placeholders has nothing to give; a slot whose mouse name is one of the slot
  // names already holds that macro in the mouse.
  for (std::size_t i = 0; i < write.size(); ++i) {
    if (!loaded_[i]) write[i] = false;
    const std::string& mouse_name = mouse_slot_names_[i];
    if (mouse_name.empty() || reassigned_[i]) continue;
    // The mouse name is matched against all six slot names, not only this slot's. For example,
    // mouse slot 3 named "Fire" stays unwritten when slot 5 here is named "FIRE".
    if (std::any_of(slot_names_.begin(), slot_names_.end(),
                    [&](const std::string& name) { return EqualIgnoringCase(mouse_name, name); })) {
      write[i] = false;
    }
  }
  // Each slot writes its name first and then its record, in slot order; a failure leaves the slots
  // written before it in place.
  for (std::size_t i = 0; i < write.size(); ++i) {
    if (!write[i]) continue;
    const int slot = static_cast<int>(i) + 1;
    if (Status name = WriteMemoryVerified(link, progress, MacroNameAddress(slot),
                                          static_cast<std::uint16_t>(kMacroNameFieldSize),
                                          slots_[i].name_field);
        !name) {
      return name;
    }
    if (Status record =
            WriteMemoryVerified(link, progress, MacroRecordAddress(slot),
                                static_cast<std::uint16_t>(kSlotRecordSize), slots_[i].record);
        !record) {
      return record;
    }
  }
  return Ok();
}

}  // namespace zelt
