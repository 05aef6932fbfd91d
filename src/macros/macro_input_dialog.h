#pragma once
// The name, delay and value dialogs of the macro page: a title, one input field held to its rule
// on every change, OK (hands the text back), Clear (empties the field) and a close mark.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "util/numeric_field.h"

namespace zelt {

class MacroInputDialog {
 public:
  // The name dialog (Str510): text of at most 16 characters.
  static MacroInputDialog NameDialog();
  // The delay dialog (Str521) and the value dialog (Str523) with their field rules.
  static MacroInputDialog NumberDialog(std::string_view title_id, const NumericFieldRule& rule);

  std::string_view title_id() const { return title_id_; }
  const std::string& text() const { return text_; }
  bool open() const { return open_; }
  // The field's rule; none for the name dialog.
  const NumericFieldRule* rule() const { return rule_ ? &*rule_ : nullptr; }

  // The field's text after the user changed it, held to the rule. A name keeps its first 16
  // characters (UTF-16 code units; text that is no UTF-8 is refused and the field stays).
  void SetText(std::string_view typed);
  void Clear() { text_.clear(); }
  // OK: the text, and the dialog closes; nothing when the field is empty (the dialog closes all
  // the same) or the dialog is closed.
  std::optional<std::string> Confirm();
  void Close() { open_ = false; }

 private:
  MacroInputDialog(std::string_view title_id, std::optional<NumericFieldRule> rule)
      : title_id_(title_id), rule_(rule) {}

  std::string_view title_id_;
  std::optional<NumericFieldRule> rule_;  // none: the name dialog
  std::string text_;
  bool open_ = true;
};

}  // namespace zelt
