#pragma once
// The six macro slots of the mouse's memory as the editor keeps them: each a 32-byte name field
// and a 224-byte record, rebuilt from the image's macro pages and written back slot by slot.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/config_image.h"
#include "device/device_link.h"
#include "device/transfer_progress.h"
#include "macros/macro_name_field.h"
#include "macros/macro_record.h"

namespace zelt {

inline constexpr std::size_t kSlotRecordSize = kEepromMacroRecordSize;

struct MacroSlot {
  std::array<std::uint8_t, kMacroNameFieldSize> name_field{};
  std::array<std::uint8_t, kSlotRecordSize> record{};
};

// The slot (1..6) whose address a button code plays, when the code is a slot macro code ("06" or
// "0E" + one of the slot addresses).
std::optional<int> SlotOfCode(std::string_view code);

class MacroSlots {
 public:
  const MacroSlot& slot(int slot) const { return slots_.at(slot - 1); }  // 1..6
  // The decoded slot names as the hidden slot name list shows them (empty for an empty field).
  const std::array<std::string, kMacroSlotCount>& slot_names() const { return slot_names_; }
  // Names read from the mouse's slots for the captions of the buttons that play them; empty until
  // read.
  const std::array<std::string, kMacroSlotCount>& mouse_slot_names() const {
    return mouse_slot_names_;
  }
  void SetMouseSlotName(int slot, std::string name) {
    mouse_slot_names_.at(slot - 1) = std::move(name);
  }
  // The name a button that plays `slot` (1..6) shows: the macro an assignment put there since
  // the slots were rebuilt from the mouse, else the name read from the mouse's slot.
  const std::string& ButtonCaptionName(int slot) const;

  // Rebuilds the slots from the macro page copies (slots 1..4 in `pages_a`, 5..6 in `pages_b`),
  // empties the record of slots 1..4 whose checksum is wrong (the name stays), and refreshes the
  // slot name list.
  void ReadAndRefreshMacro(const MacroPagesACopy& pages_a, const MacroPagesBCopy& pages_b);
  // The slots no longer hold the mouse's macros (the pages they were rebuilt from are built-in
  // placeholders): until a slot is rebuilt from the mouse's pages again, or filled by an
  // assignment, the macro step leaves it alone in the mouse.
  void ForgetMouseContents() { loaded_.fill(false); }
  // Copies the slots back into the macro page copies.
  void RefreshBaseMacroBuf(MacroPagesACopy& pages_a, MacroPagesBCopy& pages_b) const;
  // An assignment copies a library macro into slot 1..6: its name field and the record's first
  // 224 bytes. The slot name list shows its name from then on. When that changes the slot's
  // bytes, the mouse no longer holds them, whatever its slot's name: the macro step writes the
  // slot even when the names agree (an edited macro picked again keeps its name).
  void SetSlot(int slot, std::span<const std::uint8_t> name_field,
               std::span<const std::uint8_t> record);
  // Empties the slot name list (the slots keep their bytes).
  void ClearSlotNames();
  void ClearMouseSlotNames();

  // The mouse was verified to hold the slots as they are here (a whole-image write): their names
  // are the mouse's slot names, without reading them back.
  void MouseHoldsTheseSlots() {
    mouse_slot_names_ = slot_names_;
    reassigned_.fill(false);
  }
  // Reads the name field (the slot address minus 33) of every slot some code plays whose mouse
  // name is not known yet, in the order the codes first name them, and remembers the decoded
  // names. Stops at the first read that fails. `codes` are the eighteen button codes.
  [[nodiscard]] Status ReadMouseSlotNames(DeviceLink& link, TransferProgress& progress,
                                          std::span<const std::string> codes);

  // The macro step of an apply: writes name field and record of every slot some button code uses,
  // in slot order, except slots whose mouse slot name equals (ignoring case) one of the slot
  // names (unless an assignment changed the slot) and slots whose contents are placeholders, so
  // a slot never read is not overwritten.
  // Each write is read back and compared (WriteMemoryVerified). `codes` are the eighteen button
  // codes of both key modes. Stops at the first write that fails or does not take.
  [[nodiscard]] Status DownloadMacroSlots(DeviceLink& link, TransferProgress& progress,
                                          std::span<const std::string> codes) const;

 private:
  std::array<MacroSlot, kMacroSlotCount> slots_{};
  std::array<std::string, kMacroSlotCount> slot_names_{};
  std::array<std::string, kMacroSlotCount> mouse_slot_names_{};
  std::array<bool, kMacroSlotCount> loaded_{};  // the slot holds real contents
  // An assignment changed the slot since it was rebuilt from the mouse's pages.
  std::array<bool, kMacroSlotCount> reassigned_{};
};

}  // namespace zelt
