/*
 * Each KeyPressed replaces the key name, edit text and usage, and for a key-down or key-up kind
 * rebuilds the result line; Confirm hands edit text and line back once and closes, after which
 * every call does nothing.
 */
#include "macros/single_key_dialog.h"

#include "config/event_bytes.h"
#include "config/key_tables.h"
#include "util/hex.h"

namespace zelt {

void SingleKeyDialog::KeyPressed(int virtual_key) {
  if (!open_) return;
  if (keys_taken_ > 0) {
    key_text_.clear();
    edit_text_.clear();
    keys_taken_ = 0;
    key_usage_ = 0;
  }
  key_text_ = std::string(VirtualKeyToName(virtual_key));
  edit_text_ = key_text_;
  key_usage_ = VirtualKeyToUsage(virtual_key);
  ++keys_taken_;
  // For any other kind, line_ keeps its earlier value, which is empty unless a down or up line was
  // built before.
  if (event_kind_ == kKeyDown || event_kind_ == kKeyUp) {
    line_ = key_text_ +
            " CODE:" + FormatUpperHexByte(event_kind_ == kKeyDown ? kEventKeyDown : kEventKeyUp) +
            FormatUpperHexByte(key_usage_);
  }
}

std::optional<SingleKeyResult> SingleKeyDialog::Confirm() {
  if (!open_) return std::nullopt;
  open_ = false;
  return SingleKeyResult{edit_text_, line_};
}

void SingleKeyDialog::Clear() {
  if (open_) edit_text_.clear();
}

void SingleKeyDialog::Close() { open_ = false; }

}  // namespace zelt
