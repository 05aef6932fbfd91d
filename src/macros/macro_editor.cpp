#include "macros/macro_editor.h"

#include <algorithm>

#include "util/hex.h"

namespace zelt {
namespace {

constexpr std::size_t kNameSuffixSize = 10;  // " CODE:" and four digits

// The key or button name of a press or release line.
std::string_view LineName(std::string_view line) {
  // A line too short for the two-character prefix plus the suffix gives an empty name. For
  // example, the 13-character "1 A CODE:0004" gives the single character at index 2, "A".
  if (line.size() < 2 + kNameSuffixSize) return {};
  return line.substr(2, line.size() - 2 - kNameSuffixSize);
}

// A line whose type EventLineTypeOf cannot tell is of no type here, because an empty optional
// compares unequal to every value.
bool IsType(std::string_view line, EventLineType type) { return EventLineTypeOf(line) == type; }

// Only `shown` is set; the other members keep ControlState's defaults.
ControlState Shown(bool shown) {
  ControlState control;
  control.shown = shown;
  return control;
}

// An option's state travels in `value`: 1 when selected, 0 otherwise.
ControlState Option(bool selected, bool shown = true) {
  ControlState control = Shown(shown);
  control.value = selected ? 1 : 0;
  return control;
}

ControlState Field(std::string text, bool enabled, bool shown = true) {
  ControlState control = Shown(shown);
  control.text = std::move(text);
  control.enabled = enabled;
  return control;
}

// Turns the model's row into the view's int; no selection stays empty.
std::optional<int> Row(std::optional<std::size_t> row) {
  if (!row) return std::nullopt;
  return static_cast<int>(*row);
}

}  // namespace

// Pairs each ControlState of the view with its control's object name, once each. content_rows and
// top_row are not controls and are not visited.
void ForEachControl(const MacroPageViewState& view, const ControlVisitor& visit) {
  visit("LB_PCMacroName", view.name_list);
  visit("LB_macro", view.content_list);
  visit("Btn_New", view.new_macro);
  visit("Btn_Delete", view.delete_all);
  visit("Btn_Start", view.start);
  visit("Pnl_PCMacro", view.name_panel);
  visit("Btn_NewMacro", view.panel_new_macro);
  visit("Btn_NewName", view.rename);
  visit("Btn_DelPCMacro", view.delete_macro);
  visit("Btn_ImportOne", view.import_one);
  visit("Btn_Import", view.import_all);
  visit("Btn_ExportOne", view.export_one);
  visit("Btn_Export", view.export_all);
  visit("Pnl_DevContent", view.content_panel);
  visit("Btn_Del", view.delete_line);
  visit("Btn_Insert", view.insert_line);
  visit("Btn_Edit", view.edit_line);
  visit("Gb_Delay", view.delay_group);
  visit("Edt_Delay", view.delay);
  visit("IB_RecDelay", view.recorded_delay);
  visit("IB_DelayTime", view.fixed_delay);
  visit("IB_NoDelay", view.no_delay);
  visit("IB_ReleaseStop", view.release_stop);
  visit("IB_ReleaseContiue", view.release_continue);
  visit("IB_CircleTimes", view.repeat_count);
  visit("IB_CircleAll", view.repeat_endless);
  visit("Edt_Circle_Times", view.repeat_times);
  visit("Gb_Insert", view.insert_group);
  visit("CB_Insert", view.insert_operation);
  visit("Edt_InsertDelay", view.insert_delay);
  visit("Btn_InsertStart", view.insert_start);
  visit("edt_XAxisValue", view.x_axis);
  visit("edt_YAxisValue", view.y_axis);
  visit("Btn_OK", view.ok);
  visit("Btn_Cancel", view.cancel);
  visit("IB_InsertRecDelay", view.insert_recorded_delay);
  visit("IB_InsertDelayTime", view.insert_fixed_delay);
  visit("IB_InsertNoDelay", view.insert_no_delay);
}

// Publishes the starting state at once: no macro selected, no panel open, the default option
// texts.
MacroEditor::MacroEditor(MacroLibrary& library, UsageNameFn usage_name)
    : library_(library), usage_name_(std::move(usage_name)) {
  Republish();
}

// Reads only members and the library, so the same state always gives the same view.
MacroPageViewState MacroEditor::MakeView() const {
  MacroPageViewState view;
  view.name_list.items = library_.names();
  view.name_list.selected = Row(selected_macro_);
  view.name_list.enabled = lists_enabled_;
  view.content_list.selected = Row(selected_row_);
  view.content_list.enabled = lists_enabled_;
  view.content_rows = ContentRows();
  view.top_row = top_row_;

  // Both new-macro buttons need room in the library and a closed insert panel.
  const bool can_add = library_.CanAddMacro();
  view.new_macro.enabled = can_add && !insert_open_;
  view.delete_all.enabled = !insert_open_;
  view.start.enabled = !insert_open_;
  // Every button of a context panel shares its panel's visibility; only the ones that change the
  // library are also disabled while inserting.
  view.name_panel = Shown(name_panel_);
  view.panel_new_macro = Shown(name_panel_);
  view.panel_new_macro.enabled = can_add && !insert_open_;
  view.rename = Shown(name_panel_);
  view.delete_macro = Shown(name_panel_);
  view.delete_macro.enabled = !insert_open_;
  view.import_one = Shown(name_panel_);
  view.import_all = Shown(name_panel_);
  view.export_one = Shown(name_panel_);
  view.export_all = Shown(name_panel_);
  view.content_panel = Shown(content_panel_);
  view.delete_line = Shown(content_panel_);
  view.insert_line = Shown(content_panel_);
  view.edit_line = Shown(content_panel_);

  // The page's delay and repeat group hides while the insert panel is open. The delay text is
  // editable only in fixed mode, and the repeat-times text only while the count option is on.
  view.delay_group = Shown(!insert_open_);
  view.delay = Field(delay_, delay_mode_ == MacroDelayMode::kFixed);
  view.recorded_delay = Option(delay_mode_ == MacroDelayMode::kRecorded);
  view.fixed_delay = Option(delay_mode_ == MacroDelayMode::kFixed);
  view.no_delay = Option(delay_mode_ == MacroDelayMode::kNone);
  view.release_stop = Option(stop_on_release_);
  view.release_continue = Option(!stop_on_release_);
  view.repeat_count = Option(count_on_);
  view.repeat_endless = Option(endless_on_);
  view.repeat_times = Field(circle_times_, count_on_);

  const bool key = KeyOperation();
  const auto operation_is = [&](InsertOperation a, InsertOperation b) {
    return operation_ == a || operation_ == b;
  };
  // The group's picture and OK's caption switch between a recording key operation and a value
  // operation.
  view.insert_group = Shown(insert_open_);
  view.insert_group.picture = key ? "InsertKeyBase" : "InsertDelayBase";
  view.insert_operation = Shown(insert_open_);
  view.insert_operation.selected = static_cast<int>(operation_);
  // Read-only while a key operation records.
  view.insert_delay = Field(insert_delay_, !key,
                            insert_open_ && (key || operation_is(InsertOperation::kDelayFront,
                                                                 InsertOperation::kDelayBack)));
  // The insert delay field shows for delay and key operations. insert_start shows for key
  // operations only, and each axis field only for its own front/back pair.
  view.insert_start = Shown(insert_open_ && key);
  view.x_axis =
      Field(x_axis_, true,
            insert_open_ && operation_is(InsertOperation::kXFront, InsertOperation::kXBack));
  view.y_axis =
      Field(y_axis_, true,
            insert_open_ && operation_is(InsertOperation::kYFront, InsertOperation::kYBack));
  view.ok = Shown(insert_open_);
  view.ok.caption_id = key ? "Str421" : "Str420";
  view.cancel = Shown(insert_open_);
  // The insert panel's delay-mode options only matter for recording, so they show only on a key
  // operation.
  view.insert_recorded_delay =
      Option(insert_delay_mode_ == MacroDelayMode::kRecorded, insert_open_ && key);
  view.insert_fixed_delay =
      Option(insert_delay_mode_ == MacroDelayMode::kFixed, insert_open_ && key);
  view.insert_no_delay = Option(insert_delay_mode_ == MacroDelayMode::kNone, insert_open_ && key);
  return view;
}

// Row i is built from lines_[i + 1]; zero or one line gives no rows.
std::vector<MacroContentRow> MacroEditor::ContentRows() const {
  std::vector<MacroContentRow> rows;
  for (std::size_t i = 1; i < lines_.size(); ++i) rows.push_back(ContentRowForLine(lines_[i]));
  return rows;
}

// If both repeat flags were set, count wins. With neither, `repeat` keeps MacroAttributes'
// default. The count is FieldValue of the repeat-times text.
MacroAttributes MacroEditor::attributes() const {
  MacroAttributes attributes;
  attributes.stop_mode = stop_on_release_ ? kStopOnRelease : kStopAfterMacro;
  if (count_on_) {
    attributes.repeat = {MacroRepeatKind::kCount, FieldValue(circle_times_)};
  } else if (endless_on_) {
    attributes.repeat = {MacroRepeatKind::kEndless, 0};
  }
  return attributes;
}

// rows() maps list rows to library entries. A selection past its end gives nothing instead of an
// out-of-range read.
std::optional<std::size_t> MacroEditor::SelectedEntry() const {
  if (!selected_macro_ || *selected_macro_ >= library_.rows().size()) return std::nullopt;
  return library_.rows()[*selected_macro_];
}

void MacroEditor::HidePanels() {
  name_panel_ = false;
  content_panel_ = false;
}

// Drops the lines, row selection and scroll, but keeps selected_macro_ and the options.
void MacroEditor::ClearOpenMacro() {
  lines_.clear();
  selected_row_.reset();
  top_row_ = 0;
}

// Needs row < library_.rows().size(); the click handlers check it against name_count(). An empty
// record returns right after clearing, so the options keep the previous macro's values.
void MacroEditor::Open(std::size_t row) {
  HidePanels();
  ClearOpenMacro();
  selected_macro_ = row;
  const auto record = library_.record(library_.rows()[row]);
  if (IsMacroRecordEmpty(record, library_.format())) return;
  // A stop-mode byte other than 0 or 1 selects neither option.
  if (record[0] == kStopOnRelease) stop_on_release_ = true;
  if (record[0] == kStopAfterMacro) stop_on_release_ = false;
  // The repeat flags always come from the record, so both end up off when it has no repeat.
  const MacroRepeat repeat = ReadMacroRepeat(record, library_.format());
  count_on_ = repeat.kind == MacroRepeatKind::kCount;
  endless_on_ = repeat.kind == MacroRepeatKind::kEndless;
  // The repeat-times text changes only for a count repeat; otherwise the old text stays for a
  // later toggle.
  if (count_on_) circle_times_ = std::to_string(repeat.count);
  DecodedMacro decoded = DecodeMacroRecord(record, library_.format(), usage_name_);
  lines_ = std::move(decoded.lines);
  delay_mode_ = decoded.delay_mode.mode;
  // The delay text changes only when the record uses a fixed delay. The number goes through the
  // delay rule, which also gets the current text.
  if (decoded.delay_mode.mode == MacroDelayMode::kFixed) {
    delay_ = kDelayFieldRule.Typed(std::to_string(decoded.delay_mode.fixed_delay_ms), delay_);
  }
}

// Ignored while the lists are disabled or the insert panel is open. Clicking the already selected
// row opens it again, reloading its lines and dropping the row selection.
void MacroEditor::LB_PCMacroNameClick(std::size_t row) {
  Change([&] {
    if (!lists_enabled_ || insert_open_ || row >= library_.name_count()) return;
    Open(row);
  });
}

// Right-clicking the row that is already selected does not reopen it, so its lines and row
// selection stay.
void MacroEditor::LB_PCMacroNameRightClick(std::optional<std::size_t> row) {
  Change([&] {
    if (!lists_enabled_ || insert_open_) return;
    if (!row || *row >= library_.name_count()) {
      selected_macro_.reset();
      ClearOpenMacro();
      HidePanels();
      return;
    }
    if (selected_macro_ != row) Open(*row);
    content_panel_ = false;
    name_panel_ = true;
  });
}

// Unlike the right button, this is not blocked by an open insert panel. It can change the row
// where Btn_OKClick and InsertRecordingLine place lines.
void MacroEditor::LB_macroClick(std::optional<std::size_t> row) {
  Change([&] {
    if (!lists_enabled_) return;
    HidePanels();
    selected_row_ = row && *row < RowCount() ? row : std::nullopt;
  });
}

// The content panel needs both a selected macro and a row inside the list.
void MacroEditor::LB_macroRightClick(std::optional<std::size_t> row) {
  Change([&] {
    if (!lists_enabled_ || insert_open_) return;
    HidePanels();
    selected_row_ = row && *row < RowCount() ? row : std::nullopt;
    content_panel_ = selected_macro_ && selected_row_;
  });
}

void MacroEditor::ClosePanels() {
  Change([&] { HidePanels(); });
}

// Clamps to the last row. With 5 rows, 9 gives 4; with no rows, the result is 0.
void MacroEditor::SetTopRow(std::size_t row) {
  Change([&] { top_row_ = std::min(row, RowCount() == 0 ? 0 : RowCount() - 1); });
}

// The panels hide even when refused. The lines are cleared, but selected_macro_ stays until
// NameDialogOk replaces it.
void MacroEditor::Btn_NewClick() {
  Change([&] {
    HidePanels();
    if (!library_.CanAddMacro() || insert_open_) return;
    ClearOpenMacro();
    name_dialog_ = MacroInputDialog::NameDialog();
    renaming_ = false;
  });
}

// Differs from Btn_NewClick only in also setting stop_on_release_ to false.
void MacroEditor::Btn_NewMacroClick() {
  Change([&] {
    HidePanels();
    if (!library_.CanAddMacro() || insert_open_) return;
    ClearOpenMacro();
    stop_on_release_ = false;
    name_dialog_ = MacroInputDialog::NameDialog();
    renaming_ = false;
  });
}

// renaming_ makes NameDialogOk call RenameMacro on the selected row instead of adding.
void MacroEditor::Btn_NewNameClick() {
  Change([&] {
    if (!selected_macro_) return;
    HidePanels();
    name_dialog_ = MacroInputDialog::NameDialog();
    renaming_ = true;
  });
}

// The dialog is reset before anything else, so it closes whether the name is used or refused.
// Confirm's empty result means an empty name.
LibraryChange MacroEditor::NameDialogOk() {
  return Change([&]() -> LibraryChange {
    if (!name_dialog_) return {MacroRefusal::kNothingSelected, Ok()};
    std::optional<std::string> name = name_dialog_->Confirm();
    name_dialog_.reset();
    if (!name) return {MacroRefusal::kEmptyName, Ok()};
    if (renaming_) {
      if (!selected_macro_) return {MacroRefusal::kNothingSelected, Ok()};
      LibraryChange change = library_.RenameMacro(*selected_macro_, *name);
      // The library reports where the renamed macro now sits; the selection moves there, or clears
      // with the lines if the macro is gone.
      FollowSelectedMacro(change);
      return change;
    }
    LibraryChange change = library_.AddMacro(*name);
    if (change.refusal == MacroRefusal::kNone) {
      // The new row: the last one, unless the library had a gap the name went into.
      selected_macro_ = change.row;
      ClearOpenMacro();
    }
    return change;
  });
}

void MacroEditor::NameDialogClose() {
  Change([&] { name_dialog_.reset(); });
}

// Afterwards the row above opens. Deleting row 3 opens row 2; deleting row 0 opens the new row 0.
// An emptied library leaves nothing selected.
LibraryChange MacroEditor::Btn_DelPCMacroClick() {
  return Change([&]() -> LibraryChange {
    if (!selected_macro_ || insert_open_) return {MacroRefusal::kNothingSelected, Ok()};
    HidePanels();
    ClearOpenMacro();
    const std::size_t row = *selected_macro_;
    LibraryChange change = library_.DeleteMacro(row);
    selected_macro_.reset();
    if (library_.name_count() > 0) Open(row == 0 ? 0 : row - 1);
    return change;
  });
}

// The refusal is reported as kLibraryFull also when the insert panel is open. On a refusal, the
// lines stay cleared and the old selection is kept.
LibraryChange MacroEditor::Btn_ImportOneClick(std::span<const std::uint8_t> file_bytes) {
  return Change([&]() -> LibraryChange {
    if (!library_.CanImportOne() || insert_open_) return {MacroRefusal::kLibraryFull, Ok()};
    HidePanels();
    ClearOpenMacro();
    LibraryChange change = library_.ImportEntry(file_bytes);
    if (change.refusal == MacroRefusal::kNone) selected_macro_ = change.row;
    return change;
  });
}

// The selection is cleared because an import can change the rows; nothing is opened afterwards.
LibraryChange MacroEditor::Btn_ImportClick(std::span<const std::uint8_t> file_bytes) {
  return Change([&]() -> LibraryChange {
    if (insert_open_) return {MacroRefusal::kNothingSelected, Ok()};
    HidePanels();
    ClearOpenMacro();
    selected_macro_.reset();
    return library_.ImportAll(file_bytes);
  });
}

// The entry's bytes are copied into a vector the caller owns.
std::optional<std::vector<std::uint8_t>> MacroEditor::Btn_ExportOneClick() {
  return Change([&]() -> std::optional<std::vector<std::uint8_t>> {
    HidePanels();
    const auto index = SelectedEntry();
    if (!index) return std::nullopt;
    const auto entry = library_.entry(*index);
    return std::vector<std::uint8_t>(entry.begin(), entry.end());
  });
}

std::vector<std::uint8_t> MacroEditor::Btn_ExportClick() {
  return Change([&] {
    HidePanels();
    return library_.Bytes();
  });
}

// Deletes the selected line, and for a press or release also its partner line of the same name.
// Then the row above the first deleted one is selected, and the change is committed.
LibraryChange MacroEditor::Btn_DelClick() {
  return Change([&]() -> LibraryChange {
    if (!selected_macro_ || !selected_row_ || insert_open_) {
      return {MacroRefusal::kNothingSelected, Ok()};
    }
    content_panel_ = false;
    const std::vector<std::string> previous = lines_;
    const auto row_before = selected_row_;
    const std::size_t line = *selected_row_ + 1;
    std::size_t first_deleted = line;
    const std::string text = lines_[line];
    std::optional<std::size_t> partner;
    // A press pairs with the first later line whose name matches; a release pairs with the nearest
    // earlier one.
    if (IsType(text, EventLineType::kPress)) {
      for (std::size_t i = line + 1; i < lines_.size() && !partner; ++i) {
        if (LineName(lines_[i]) == LineName(text)) partner = i;
      }
    } else if (IsType(text, EventLineType::kRelease)) {
      for (std::size_t i = line - 1; i >= 1 && !partner; --i) {
        if (LineName(lines_[i]) == LineName(text)) partner = i;
      }
    }
    // The later line first, so the earlier index stays valid.
    if (partner) first_deleted = std::min(line, *partner);
    const std::size_t last_deleted = partner ? std::max(line, *partner) : line;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(last_deleted));
    if (partner) lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(first_deleted));
    const std::size_t first_row = first_deleted - 1;
    if (RowCount() == 0) {
      selected_row_.reset();
    } else {
      selected_row_ = first_row == 0 ? 0 : first_row - 1;
    }
    // If the encode refuses, Commit restores `previous` and the old row, pair included.
    return Commit(previous, row_before);
  });
}

// edit_row_ remembers which row EditDialogOk replaces, since the selection can change while a
// dialog is open. A line of unknown type is handled like a repeat end: no dialog.
void MacroEditor::Btn_EditClick() {
  Change([&] {
    if (!selected_macro_ || !selected_row_ || insert_open_) return;
    content_panel_ = false;
    edit_row_ = selected_row_;
    const std::string& line = lines_[*selected_row_ + 1];
    switch (EventLineTypeOf(line).value_or(EventLineType::kRepeatEnd)) {
      case EventLineType::kDelay:
        edit_dialog_ = MacroInputDialog::NumberDialog("Str521", kDelayFieldRule);
        break;
      case EventLineType::kPress:
        key_dialog_.emplace(SingleKeyDialog::kKeyDown);
        break;
      case EventLineType::kRelease:
        key_dialog_.emplace(SingleKeyDialog::kKeyUp);
        break;
      case EventLineType::kMoveXPositive:
      case EventLineType::kMoveXNegative:
      case EventLineType::kMoveYPositive:
      case EventLineType::kMoveYNegative:
        edit_dialog_ = MacroInputDialog::NumberDialog("Str523", kAxisFieldRule);
        break;
      case EventLineType::kRepeatStart:
        edit_dialog_ = MacroInputDialog::NumberDialog("Str523", kRepeatStartFieldRule);
        break;
      case EventLineType::kRepeatEnd:
        edit_row_.reset();
        break;
    }
  });
}

// Gives the text a value dialog starts from. For example, a delay line "0 250" gives "250", and a
// repeat-start count byte of 4 gives "5".
std::optional<std::string> EditDialogTextOf(std::string_view line) {
  switch (EventLineTypeOf(line).value_or(EventLineType::kRepeatEnd)) {
    case EventLineType::kDelay:
      // A delay line has a two-character prefix; fewer than 3 characters means no digits follow.
      if (line.size() < 3) return std::nullopt;
      return std::string(line.substr(2));
    case EventLineType::kMoveXPositive:
    case EventLineType::kMoveXNegative:
    case EventLineType::kMoveYPositive:
    case EventLineType::kMoveYNegative:
      if (const auto distance = MoveLineDistance(line)) return std::to_string(*distance);
      return std::nullopt;
    case EventLineType::kRepeatStart:
      // The dialog's count n gives the count byte n - 1, so its 0 gives the endless byte 0xFF.
      if (const auto count = RepeatStartCountByte(line)) return std::to_string((*count + 1) % 256);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

const NumericFieldRule* MacroEditor::InsertFieldRule(InsertOperation operation) {
  switch (operation) {
    case InsertOperation::kDelayFront:
    case InsertOperation::kDelayBack:
      return &kDelayFieldRule;
    case InsertOperation::kXFront:
    case InsertOperation::kXBack:
    case InsertOperation::kYFront:
    case InsertOperation::kYBack:
      return &kAxisFieldRule;
    case InsertOperation::kKeyFront:
    case InsertOperation::kKeyBack:
      break;
  }
  return nullptr;
}

// The field value becomes the line's byte by unsigned conversion; a negative value such as -3
// would become 253.
std::string MacroEditor::MoveLineFromText(bool along_x, std::string_view text) const {
  const int value = FieldValue(kAxisFieldRule.Typed(text));
  return MoveLine(along_x ? kEventMoveX : kEventMoveY, static_cast<std::uint8_t>(value));
}

// Takes and clears edit_row_ first, so the dialog and its row end together whatever the outcome.
LibraryChange MacroEditor::EditDialogOk() {
  return Change([&]() -> LibraryChange {
    std::optional<std::string> line;
    const std::optional<std::size_t> row = edit_row_;
    edit_row_.reset();
    if (key_dialog_) {
      auto result = key_dialog_->Confirm();
      key_dialog_.reset();
      // The key dialog must return both a key text and a line. The "1 "/"2 " prefix keeps the old
      // line's kind: a press stays a press.
      if (result && !result->edit_text.empty() && !result->line.empty() && row) {
        line = (IsType(lines_[*row + 1], EventLineType::kPress) ? "1 " : "2 ") + result->line;
      }
    } else if (edit_dialog_) {
      auto text = edit_dialog_->Confirm();
      edit_dialog_.reset();
      if (text && row) {
        const std::string& old = lines_[*row + 1];
        // edit_dialog_ is opened only for delay, move and repeat-start lines, so the old line's
        // type is one of those.
        switch (*EventLineTypeOf(old)) {
          case EventLineType::kDelay:
            line = DelayLine(static_cast<std::uint32_t>(FieldValue(*text)));
            break;
          case EventLineType::kRepeatStart:
            // The dialog's count n is stored as n - 1; a typed 0 wraps to the byte 255.
            line = RepeatStartLine(static_cast<std::uint8_t>(FieldValue(*text) - 1));
            break;
          default: {
            const bool along_x = IsType(old, EventLineType::kMoveXPositive) ||
                                 IsType(old, EventLineType::kMoveXNegative);
            line = MoveLineFromText(along_x, *text);
          }
        }
      }
    }
    // An empty field, a refused key dialog or a missing row all report kNothingSelected and change
    // nothing.
    if (!line || !row) return {MacroRefusal::kNothingSelected, Ok()};
    return ReplaceLine(*row, *line);
  });
}

void MacroEditor::EditDialogClose() {
  Change([&] {
    edit_dialog_.reset();
    key_dialog_.reset();
    edit_row_.reset();
  });
}

// Checks the row against the list. A refused encode puts the old line and selection back.
LibraryChange MacroEditor::ReplaceLine(std::size_t row, std::string line) {
  return Change([&]() -> LibraryChange {
    if (!selected_macro_ || row >= RowCount()) return {MacroRefusal::kNothingSelected, Ok()};
    const std::vector<std::string> previous = lines_;
    const auto row_before = selected_row_;
    lines_[row + 1] = std::move(line);
    selected_row_ = row;
    return Commit(previous, row_before);
  });
}

// The scroll and row are saved for Btn_CancelClick. The operation restarts at kDelayFront, but
// insert_delay_mode_ keeps its last choice.
void MacroEditor::Btn_InsertClick() {
  Change([&] {
    if (!selected_macro_ || !selected_row_ || insert_open_) return;
    content_panel_ = false;
    remembered_top_ = top_row_;
    remembered_row_ = selected_row_;
    insert_open_ = true;
    operation_ = InsertOperation::kDelayFront;
    recorded_insert_count_ = 0;
  });
}

// Values outside CB_Insert's items are ignored.
void MacroEditor::CB_InsertChange(int operation) {
  Change([&] {
    if (!insert_open_ || operation < 0 || operation >= kInsertOperationCount) return;
    operation_ = static_cast<InsertOperation>(operation);
    // A key operation starts with recorded delays.
    if (operation_ == InsertOperation::kKeyFront || operation_ == InsertOperation::kKeyBack) {
      insert_delay_mode_ = MacroDelayMode::kRecorded;
    }
  });
}

// `option` is the page's or the insert panel's delay mode, chosen by the inline click handlers.
void MacroEditor::SetDelayMode(MacroDelayMode& option, MacroDelayMode mode) {
  Change([&] { option = mode; });
}

// The field value is read in every mode; callers use it only in fixed mode.
DelayModeLine MacroEditor::RecordingDelay() const {
  return {delay_mode_, static_cast<std::uint32_t>(FieldValue(delay_))};
}

DelayModeLine MacroEditor::InsertRecordingDelay() const {
  return {insert_delay_mode_, static_cast<std::uint32_t>(FieldValue(insert_delay_))};
}

void MacroEditor::SetInsertDelayText(std::string_view typed) {
  Change([&] { insert_delay_ = kDelayFieldRule.Typed(typed, insert_delay_); });
}

void MacroEditor::SetXAxisText(std::string_view typed) {
  Change([&] { x_axis_ = kAxisFieldRule.Typed(typed, x_axis_); });
}

void MacroEditor::SetYAxisText(std::string_view typed) {
  Change([&] { y_axis_ = kAxisFieldRule.Typed(typed, y_axis_); });
}

// Called from within the actions' Change bodies; the rollback copy is taken before the insert.
LibraryChange MacroEditor::InsertLineAt(std::size_t line_index, std::string line,
                                        std::size_t select_row) {
  const std::vector<std::string> previous = lines_;
  const auto row_before = selected_row_;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(line_index), std::move(line));
  selected_row_ = select_row;
  return Commit(previous, row_before);
}

LibraryChange MacroEditor::Btn_OKClick() {
  return Change([&]() -> LibraryChange {
    if (!insert_open_) return {MacroRefusal::kNothingSelected, Ok()};
    LibraryChange change{MacroRefusal::kNothingSelected, Ok()};
    if (selected_macro_ && selected_row_) {
      const std::size_t r = *selected_row_;
      const bool front = static_cast<int>(operation_) % 2 == 0;
      const std::size_t line_index = front ? r + 1 : r + 2;
      const std::size_t select_row = front ? r : r + 1;
      switch (operation_) {
        case InsertOperation::kDelayFront:
        case InsertOperation::kDelayBack:
          change = InsertLineAt(line_index, "0 " + insert_delay_, select_row);
          break;
        case InsertOperation::kKeyFront:
        case InsertOperation::kKeyBack:
          // `previous` equals the current lines here, so a refused encode keeps the recorded lines
          // in lines_.
          change = Commit(lines_, selected_row_);  // the recorded lines are in place
          break;
        case InsertOperation::kXFront:
        case InsertOperation::kXBack:
          change = InsertLineAt(line_index, MoveLineFromText(true, x_axis_), select_row);
          break;
        case InsertOperation::kYFront:
        case InsertOperation::kYBack:
          change = InsertLineAt(line_index, MoveLineFromText(false, y_axis_), select_row);
          break;
      }
    }
    // The panel closes and the lists are re-enabled even when nothing was selected or the commit
    // was refused.
    CloseInsertPanel();
    lists_enabled_ = true;
    return change;
  });
}

void MacroEditor::CloseInsertPanel() {
  insert_open_ = false;
  recorded_insert_count_ = 0;
}

// Decoding the stored record again drops any insert-recorded lines that were never committed. A
// row that no longer exists is not selected again.
void MacroEditor::Btn_CancelClick() {
  Change([&] {
    if (!insert_open_) return;
    CloseInsertPanel();
    lists_enabled_ = true;
    lines_.clear();
    if (const auto entry = SelectedEntry()) {
      // The stored record again, without the options: Open would reset them from the record.
      DecodedMacro decoded =
          DecodeMacroRecord(library_.record(*entry), library_.format(), usage_name_);
      lines_ = std::move(decoded.lines);
    }
    top_row_ = remembered_top_;
    selected_row_ =
        remembered_row_ && *remembered_row_ < RowCount() ? remembered_row_ : std::nullopt;
  });
}

// For a front insert on row 2 after 3 recorded lines, the next lines go to index 6; a back insert
// would use 7.
std::optional<std::size_t> MacroEditor::InsertRecordingLine() const {
  if (!insert_open_ || !selected_row_) return std::nullopt;
  if (operation_ == InsertOperation::kKeyFront) return *selected_row_ + 1 + recorded_insert_count_;
  if (operation_ == InsertOperation::kKeyBack) return *selected_row_ + 2 + recorded_insert_count_;
  return std::nullopt;
}

// Adding to the count keeps each new batch after the earlier ones, in recording order.
void MacroEditor::InsertRecordedLines(std::span<const std::string> lines) {
  Change([&] {
    const auto at = InsertRecordingLine();
    if (!at) return;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*at), lines.begin(), lines.end());
    recorded_insert_count_ += lines.size();
  });
}

// Only the in-memory lines are emptied; the library record changes only at CommitRecordedLines.
void MacroEditor::ClearRecordedLines() {
  Change([&] {
    if (!selected_macro_) return;
    lines_.clear();
    selected_row_.reset();
    top_row_ = 0;
    HidePanels();
  });
}

// Without a selected macro, the recorded lines are dropped.
void MacroEditor::AppendRecordedLines(std::span<const std::string> lines) {
  Change([&] {
    if (selected_macro_) lines_.insert(lines_.end(), lines.begin(), lines.end());
  });
}

void MacroEditor::SelectRecordedRow(std::size_t row) {
  Change([&] {
    if (row < RowCount()) selected_row_ = row;
  });
}

// The row selection is cleared after a recording. A refused encode restores the lines as they were
// before the call.
LibraryChange MacroEditor::CommitRecordedLines(std::vector<std::string> lines) {
  return Change([&]() -> LibraryChange {
    if (!selected_macro_) return {MacroRefusal::kNothingSelected, Ok()};
    const std::vector<std::string> previous = lines_;
    const auto row_before = selected_row_;
    lines_ = std::move(lines);
    selected_row_.reset();
    return Commit(previous, row_before);
  });
}

void MacroEditor::SetListsEnabled(bool enabled) {
  Change([&] { lists_enabled_ = enabled; });
}

// Needs selected_macro_; every caller checks it first. top_row_ is not restored on a refusal.
LibraryChange MacroEditor::Commit(std::vector<std::string> previous,
                                  std::optional<std::size_t> row_before) {
  auto record = EncodeMacroLines(lines_, attributes(), library_.format());
  if (!record) {
    lines_ = std::move(previous);
    selected_row_ = row_before;
    // The field rules keep the attributes in range, so a line or the size refused the encode.
    const bool bad_line = record.error().call.starts_with("event line");
    return {bad_line ? MacroRefusal::kBadLine : MacroRefusal::kMacroTooLong, Ok()};
  }
  // SetRecord reports the macro's row afterwards, which FollowSelectedMacro adopts.
  LibraryChange change = library_.SetRecord(*selected_macro_, *record);
  FollowSelectedMacro(change);
  return change;
}

// An empty row means the open macro is gone, so its lines are dropped too.
void MacroEditor::FollowSelectedMacro(const LibraryChange& change) {
  // Another program's changes, taken in with this one, may have moved the macro's row; a macro
  // they deleted is no longer selected, so no later change can land on another macro.
  selected_macro_ = change.row;
  if (!selected_macro_) ClearOpenMacro();
}

// Writes only the stop-mode byte; the lines are not encoded again.
void MacroEditor::IB_ReleaseStopClick() {
  Change([&] {
    stop_on_release_ = true;
    if (selected_macro_) library_.SetStopModeByte(*selected_macro_, kStopOnRelease);
  });
}

void MacroEditor::IB_ReleaseContiueClick() {
  Change([&] {
    stop_on_release_ = false;
    if (selected_macro_) library_.SetStopModeByte(*selected_macro_, kStopAfterMacro);
  });
}

// Turning count on turns endless off, and vice versa, but both may be off: clicking an option that
// is on just clears it.
void MacroEditor::IB_CircleTimesClick() {
  Change([&] {
    count_on_ = !count_on_;
    if (count_on_) endless_on_ = false;
  });
}

void MacroEditor::IB_CircleAllClick() {
  Change([&] {
    endless_on_ = !endless_on_;
    if (endless_on_) count_on_ = false;
  });
}

// The repeat rule gets the typed text and the current one; the count reaches the record only at
// the next Commit.
void MacroEditor::SetCircleTimesText(std::string_view typed) {
  Change([&] { circle_times_ = kRepeatCountFieldRule.Typed(typed, circle_times_); });
}

void MacroEditor::SetDelayText(std::string_view typed) {
  Change([&] { delay_ = kDelayFieldRule.Typed(typed, delay_); });
}

}  // namespace zelt
