/*
 * Holds each button's code as text for both key modes and writes every change to it into the
 * profile bytes at that button's code offset. ReadFrom and WriteTo move the key mode, its keep
 * flag and its switch methods between the editor and sections A and B. RefreshAimKey takes the DPI
 * index from the AIM button's code, and AIMKeyToDataBuf then rewrites every AIM code with that
 * index and, when asked, every fire code with its type; until RefreshAimKey finds an AIM code the
 * index keeps its earlier value.
 */
#include "keys/button_editor.h"

#include <algorithm>

#include "config/function_code.h"
#include "util/bits.h"

namespace zelt {
namespace {

namespace a = layout::section_a;
namespace b = layout::section_b;
using layout::profile::CodeOffset;

constexpr std::uint8_t kFireContinuousType = kCodeTypeMacroWhileHeld;
constexpr std::uint8_t kFireCountedType = kCodeTypeMacroToEnd;

// A caption that names nothing matches nothing: a language without the AIM or fire key text
// must not turn every code without a caption into one.
bool CaptionMatches(const std::string& caption, std::string_view wanted) {
  return !wanted.empty() && caption == wanted;
}

}  // namespace

const std::string& ButtonEditor::code(int key_mode, int button) const {
  // Key mode and button count from 1; a value out of range makes at() throw std::out_of_range.
  return codes_.at(key_mode - 1).at(button - 1);
}

void ButtonEditor::SetCode(int key_mode, int button, std::string_view code, ProfileCopy& profile) {
  const auto bytes = CodeTextToBytes(code);
  // Text that does not parse changes neither the stored text nor the profile.
  if (!bytes) return;
  std::string& text = codes_.at(key_mode - 1).at(button - 1);
  // The stored text is rebuilt from the bytes, so it always has the form CodeBytesToText gives,
  // whatever the input's form.
  text = CodeBytesToText(*bytes);
  std::copy(bytes->begin(), bytes->end(),
            profile.begin() + static_cast<std::ptrdiff_t>(CodeOffset(key_mode, button)));
}

void ButtonEditor::SetKeyMode(int key_mode) {
  // Any other key mode is ignored and the current one kept.
  if (key_mode == 1 || key_mode == 2) key_mode_ = key_mode;
}

void ButtonEditor::ClearCodes() {
  for (auto& mode : codes_) {
    for (auto& text : mode) text.clear();
  }
}

void ButtonEditor::ReadCodesFrom(const ProfileCopy& profile) {
  for (int mode = 1; mode <= kKeyModeCount; ++mode) {
    for (int button = 1; button <= static_cast<int>(kButtonCount); ++button) {
      // Each code is read from its kCodeSize bytes at its offset in the profile.
      codes_[mode - 1][button - 1] = CodeBytesToText(
          std::span(profile).subspan(CodeOffset(mode, button)).first<layout::profile::kCodeSize>());
    }
  }
}

void ButtonEditor::ReadFrom(const WorkingCopies& copies) {
  // Key mode 2 when its bit is set in section B, else 1.
  key_mode_ = (copies.section_b[b::kKeyMode] & b::kKeyMode2Bit) ? 2 : 1;
  // Section A stores the opposite, a "not kept" bit, so kept means the bit is clear.
  key_mode_kept_ = (copies.section_a[a::kFlags0] & a::kKeyModeNotKeptBit) == 0;
  switch_methods_ = copies.section_a[a::kFlags1] & a::kKeyModeSwitchMask;
}

void ButtonEditor::RefreshAimKey(const CaptionOfCode& caption, std::string_view aim_caption) {
  // Key mode 1 first, then key mode 2, so the last AIM button of key mode 2 wins.
  for (const auto& mode : codes_) {
    for (const auto& text : mode) {
      if (!CaptionMatches(caption(text), aim_caption)) continue;
      // The second byte of an AIM code is its DPI index; a code that does not parse is skipped.
      if (const auto bytes = CodeTextToBytes(text)) aim_dpi_index_ = (*bytes)[1];
    }
  }
}

void ButtonEditor::WriteDriverKeyMode(SectionBCopy& section_b) const {
  PutWithComplement(section_b, b::kKeyMode, key_mode_ == 2 ? b::kKeyMode2Bit : 0x00);
}

void ButtonEditor::WriteTo(WorkingCopies& copies) const {
  WriteDriverKeyMode(copies.section_b);
  // Written back inverted, as it was read.
  SetBit(copies.section_a[a::kFlags0], a::kKeyModeNotKeptBit, !key_mode_kept_);
  PutBits(copies.section_a[a::kFlags1], a::kKeyModeSwitchMask, switch_methods_);
}

void ButtonEditor::AIMKeyToDataBuf(ProfileCopy& profile, const CaptionOfCode& caption,
                                   std::string_view aim_caption, std::string_view fire_key_caption,
                                   bool driver_only, bool continuous_fire) {
  for (int mode = 1; mode <= kKeyModeCount; ++mode) {
    for (int button = 1; button <= static_cast<int>(kButtonCount); ++button) {
      const std::string& text = code(mode, button);
      const std::string shown = caption(text);
      if (CaptionMatches(shown, aim_caption)) {
        // An AIM button gets a fresh AIM code with the remembered DPI index and a zero third byte.
        SetCode(mode, button, CodeBytesToText(kCodeTypeAim, aim_dpi_index_, 0x00), profile);
      } else if (driver_only && CaptionMatches(shown, fire_key_caption)) {
        const auto bytes = CodeTextToBytes(text);
        if (!bytes) continue;
        // Only the type changes, by continuous_fire; the second and third bytes of the fire code
        // are kept.
        const std::uint8_t type = continuous_fire ? kFireContinuousType : kFireCountedType;
        SetCode(mode, button, CodeBytesToText(type, (*bytes)[1], (*bytes)[2]), profile);
      }
    }
  }
}

}  // namespace zelt
