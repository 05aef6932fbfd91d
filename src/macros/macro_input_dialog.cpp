#include "macros/macro_input_dialog.h"

#include "macros/macro_name_field.h"
#include "util/utf16.h"

namespace zelt {

MacroInputDialog MacroInputDialog::NameDialog() { return MacroInputDialog("Str510", std::nullopt); }

MacroInputDialog MacroInputDialog::NumberDialog(std::string_view title_id,
                                                const NumericFieldRule& rule) {
  return MacroInputDialog(title_id, rule);
}

void MacroInputDialog::SetText(std::string_view typed) {
  if (!open_) return;
  if (rule_) {
    // An emptied number field shows its empty text at once.
    text_ = rule_->Typed(typed, text_);
    return;
  }
  auto units = Utf8ToUtf16Strict(typed);
  if (!units) return;
  if (units->size() > kMaxMacroNameUnits) {
    // A surrogate pair cut in half at the limit is dropped whole.
    std::size_t keep = kMaxMacroNameUnits;
    if ((*units)[keep - 1] >= 0xD800 && (*units)[keep - 1] <= 0xDBFF) --keep;
    units->resize(keep);
  }
  text_ = Utf16ToUtf8(*units);
}

std::optional<std::string> MacroInputDialog::Confirm() {
  if (!open_) return std::nullopt;
  open_ = false;
  if (text_.empty()) return std::nullopt;
  return text_;
}

}  // namespace zelt
