/*
 * Puts a library macro on a button. The slot choice reads which macro slots the other buttons'
 * codes already play. It reuses a slot already holding the macro, takes the next slot after an
 * unbroken run, or fills a gap. The slot path then stores the record, refreshes the macro page
 * copies and gives the button a code that plays the slot's address. The driver-only path adds the
 * entry to the driver macro list instead. Both paths first check the record's stop mode and the
 * left-click guard.
 */
#include "app/macro_assignment.h"

#include <algorithm>
#include <array>
#include <optional>

#include "config/function_code.h"
#include "keys/left_click_guard.h"
#include "macros/macro_name_field.h"
#include "util/hex.h"

namespace zelt {
namespace {

// The eighteen codes, key mode 1 first, with one button's code blanked.
std::vector<std::string> CodesWithout(const ButtonEditor& buttons, int key_mode, int button) {
  // Blanking the selected button's code makes the slot it plays now count as free, so reassigning
  // that button can reuse its slot.
  std::vector<std::string> codes;
  for (int mode = 1; mode <= kKeyModeCount; ++mode) {
    for (int b = 1; b <= static_cast<int>(kButtonCount); ++b) {
      codes.push_back(mode == key_mode && b == button ? std::string(kKeyOffCode)
                                                      : buttons.code(mode, b));
    }
  }
  return codes;
}

std::optional<int> SlotChoice(std::span<const std::string> codes, const MacroSlots& slots,
                              std::span<const std::uint8_t> name_field, int slot_count) {
  std::array<bool, kMacroSlotCount + 2> used{};  // 1-based, with a free slot past the last
  for (const std::string& code : codes) {
    // Slots above slot_count are never marked, so the four-slot choice treats the slots past 4 as
    // free.
    if (auto slot = SlotOfCode(code); slot && *slot <= slot_count) used[*slot] = true;
  }
  const int count = static_cast<int>(std::count(used.begin(), used.end(), true));
  // True when the used slots are exactly 1..count. Used {1,2} gives count 2 and a prefix; used
  // {1,3} gives count 2 but no prefix; with no slot used it is trivially true.
  const bool prefix =
      std::all_of(used.begin() + 1, used.begin() + 1 + count, [](bool u) { return u; });
  if (prefix) {
    // A macro already held by exactly one slot goes there again.
    int match = 0;
    int matches = 0;
    for (int k = 1; k <= slot_count; ++k) {
      if (std::ranges::equal(slots.slot(k).name_field, name_field)) {
        match = k;
        ++matches;
      }
    }
    if (matches == 1) return match;
    // Otherwise the slot right after the run: used 1..3 gives 4. When every slot up to slot_count
    // is taken, there is none.
    if (count < slot_count) return count + 1;
    return std::nullopt;
  }
  // A free slot between two used ones, first to last, else the count's own slot, else the
  // lowest free one. The four-slot variant ends its gaps with slot 4 after a used slot 3: the
  // slots past it are out of its reach, as if taken.
  if (!used[1] && used[2]) return 1;
  // Example: with only slot 3 used, the four-slot choice treats 4 as a gap and returns it. The
  // six-slot choice finds no gap and, since count is 1, falls through to slot 1 below.
  for (int k = 2; k <= slot_count; ++k) {
    const bool next_used = k < slot_count ? used[k + 1] : slot_count < kMacroSlotCount;
    if (used[k - 1] && !used[k] && next_used) return k;
  }
  // Reached only with count of at least 1, because count 0 always takes the prefix branch.
  if (!used[count]) return count;
  for (int k = 1; k <= slot_count; ++k) {
    if (!used[k]) return k;
  }
  return std::nullopt;
}

// The address's two low bytes go in high then low. Stop-on-release gives a code that plays while
// the button is held; the other stop mode gives one that plays to the end.
std::string MacroCode(std::uint8_t stop_mode, std::uint32_t address) {
  return CodeBytesToText(
      stop_mode == kStopOnRelease ? kCodeTypeMacroWhileHeld : kCodeTypeMacroToEnd,
      static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address));
}

bool IsStopMode(std::uint8_t byte) { return byte == kStopAfterMacro || byte == kStopOnRelease; }

}  // namespace

// Only two refusals have a message; every other one, kNoSlot and kBadStopMode among them, maps to
// the empty id.
std::string_view MacroRefusalStringId(MacroRefusal refusal) {
  switch (refusal) {
    case MacroRefusal::kDuplicateName:
      return "Str106";
    case MacroRefusal::kNoLeftClick:
      return kKeepLeftKeyStringId;
    default:
      return "";
  }
}

std::optional<int> SlotForMacro(std::span<const std::string> codes, const MacroSlots& slots,
                                std::span<const std::uint8_t> name_field) {
  return SlotChoice(codes, slots, name_field, kMacroSlotCount);
}

std::optional<int> SlotForMacroOfFour(std::span<const std::string> codes, const MacroSlots& slots,
                                      std::span<const std::uint8_t> name_field) {
  return SlotChoice(codes, slots, name_field, 4);
}

// The left-click guard with the button showing the macro's name, as it does once assigned.
bool KeepsLeftClick(const MacroAssignmentTarget& target, int key_mode, int button,
                    std::span<const std::uint8_t> name_field) {
  std::array<std::string, kButtonCount> captions;
  for (int b = 1; b <= static_cast<int>(kButtonCount); ++b) {
    captions[static_cast<std::size_t>(b - 1)] = target.caption(target.buttons.code(key_mode, b));
  }
  return KeepsLeftClick(captions, button, DecodeMacroName(name_field), target.texts);
}

MacroAssignment AssignMacroToSlot(MacroAssignmentTarget target, int key_mode, int button,
                                  std::span<const std::uint8_t> entry, bool engineer_page) {
  // The entry must hold at least one byte past the name field, because record[0] is read as the
  // stop mode.
  const auto name_field = entry.first(kMacroNameFieldSize);
  const auto record = entry.subspan(kMacroNameFieldSize);
  MacroAssignment result;
  // Preset to the button's current code, so each refusal except kNoLeftClick reports it unchanged.
  result.code = target.buttons.code(key_mode, button);
  if (!IsStopMode(record[0])) {
    result.refusal = MacroRefusal::kBadStopMode;
    return result;
  }
  const auto codes = CodesWithout(target.buttons, key_mode, button);
  std::optional<int> slot = SlotForMacro(codes, target.macro_slots, name_field);
  // The engineer page reaches slots 1..4 only, and none when the six-slot choice lies past them.
  if (engineer_page && slot) {
    // A six-slot choice inside 1..4 is made again over four slots, where slots past 4 count as
    // free, so the answer can differ.
    slot = *slot <= 4 ? SlotForMacroOfFour(codes, target.macro_slots, name_field) : std::nullopt;
  }
  if (!slot) {
    result.refusal = MacroRefusal::kNoSlot;
    return result;
  }
  if (!KeepsLeftClick(target, key_mode, button, name_field)) {
    // The only refusal that changes the button: it becomes a left click in the codes and the
    // profile copy, while the slots stay as they were.
    target.buttons.SetCode(key_mode, button, kLeftClickCode, target.copies.profile);
    result.refusal = MacroRefusal::kNoLeftClick;
    result.code = std::string(kLeftClickCode);
    return result;
  }
  target.macro_slots.SetSlot(*slot, name_field, record);
  // Comes after SetSlot, so the refresh of both macro page copies sees the slot just written.
  target.macro_slots.RefreshBaseMacroBuf(target.copies.macro_pages_a, target.copies.macro_pages_b);
  // Slot k takes entry k-1 of kMacroSlotAddresses; slot 1 takes the first.
  result.code = MacroCode(record[0], kMacroSlotAddresses[static_cast<std::size_t>(*slot - 1)]);
  result.slot = *slot;
  target.buttons.SetCode(key_mode, button, result.code, target.copies.profile);
  return result;
}

MacroAssignment ChangeProfile1StringForDriverMode(MacroAssignmentTarget target, int key_mode,
                                                  int button, std::span<const std::uint8_t> entry) {
  MacroAssignment result;
  result.code = target.buttons.code(key_mode, button);
  const auto name_field = entry.first(kMacroNameFieldSize);
  const auto record = entry.subspan(kMacroNameFieldSize);
  if (!IsStopMode(record[0])) {
    result.refusal = MacroRefusal::kBadStopMode;
    return result;
  }
  // Unlike the slot path, a failed guard here leaves the button's code as it was.
  if (!KeepsLeftClick(target, key_mode, button, name_field)) {
    result.refusal = MacroRefusal::kNoLeftClick;
    return result;
  }
  // An empty result, meaning no element for this entry, is reported as kNoSlot with nothing
  // changed.
  const auto element = target.driver_macros.FindOrAppend(entry);
  if (!element) {
    result.refusal = MacroRefusal::kNoSlot;
    return result;
  }
  result.code = MacroCode(record[0], DriverMacroAddress(*element));
  // Here slot carries the driver macro list element index, not a macro slot number.
  result.slot = static_cast<int>(*element);
  target.buttons.SetCode(key_mode, button, result.code, target.copies.profile);
  return result;
}

}  // namespace zelt
