#include "macros/macro_editor.h"

#include <algorithm>

#include "util/hex.h"

namespace zelt {
namespace {

constexpr std::size_t kNameSuffixSize = 10;  // " CODE:" and four digits

// The key or button name of a press or release line.
std::string_view LineName(std::string_view line) {
  if (line.size() < 2 + kNameSuffixSize) return {};
  return line.substr(2, line.size() - 2 - kNameSuffixSize);
}

bool IsType(std::string_view line, EventLineType type) { return EventLineTypeOf(line) == type; }

std::string Decimal(std::optional<std::size_t> row) {
  return row ? std::to_string(*row) : std::string();
}

}  // namespace

MacroEditor::MacroEditor(MacroLibrary& library, UsageNameFn usage_name)
    : library_(library), usage_name_(std::move(usage_name)) {}

MacroEditor::ViewState MacroEditor::Snapshot() const {
  ViewState view;
  view.names = library_.names();
  view.lines = lines_;
  view.selected_macro = selected_macro_;
  view.selected_row = selected_row_;
  view.top_row = top_row_;
  view.name_panel = name_panel_;
  view.content_panel = content_panel_;
  view.insert_open = insert_open_;
  view.lists_enabled = lists_enabled_;
  view.stop_on_release = stop_on_release_;
  view.count_on = count_on_;
  view.endless_on = endless_on_;
  view.circle_times = circle_times_;
  view.delay = delay_;
  view.insert_delay = insert_delay_;
  view.x_axis = x_axis_;
  view.y_axis = y_axis_;
  view.operation = static_cast<int>(operation_);
  view.delay_mode = delay_mode_;
  view.insert_delay_mode = insert_delay_mode_;
  return view;
}

template <typename Action>
auto MacroEditor::Notifying(Action action) {
  const ViewState before = Snapshot();
  auto notify = [&] {
    if (on_change_ && !(Snapshot() == before)) on_change_();
  };
  if constexpr (std::is_void_v<decltype(action())>) {
    action();
    notify();
  } else {
    auto result = action();
    notify();
    return result;
  }
}

MacroControl MacroEditor::Control(std::string_view name) const {
  MacroControl control;
  const bool can_add = library_.CanAddMacro();
  if (name == "LB_PCMacroName") {
    control.text = Decimal(selected_macro_);
    control.enabled = lists_enabled_;
  } else if (name == "LB_macro") {
    control.text = Decimal(selected_row_);
    control.enabled = lists_enabled_;
  } else if (name == "Btn_New" || name == "Btn_NewMacro") {
    control.enabled = can_add && !insert_open_;
    if (name == "Btn_NewMacro") control.shown = name_panel_;
  } else if (name == "Btn_Start" || name == "Btn_Delete") {
    control.enabled = !insert_open_;
  } else if (name == "Pnl_PCMacro") {
    control.shown = name_panel_;
  } else if (name == "Btn_NewName" || name == "Btn_DelPCMacro" || name == "Btn_ImportOne" ||
             name == "Btn_Import" || name == "Btn_ExportOne" || name == "Btn_Export") {
    control.shown = name_panel_;
    if (name == "Btn_DelPCMacro") control.enabled = !insert_open_;
  } else if (name == "Pnl_DevContent" || name == "Btn_Del" || name == "Btn_Insert" ||
             name == "Btn_Edit") {
    control.shown = content_panel_;
  } else if (name == "Gb_Delay") {
    control.shown = !insert_open_;
  } else if (name == "Edt_Delay") {
    control.text = delay_;
    control.enabled = delay_mode_ == MacroDelayMode::kFixed;
  } else if (name == "IB_RecDelay" || name == "IB_DelayTime" || name == "IB_NoDelay") {
    const MacroDelayMode mode = name == "IB_RecDelay"    ? MacroDelayMode::kRecorded
                                : name == "IB_DelayTime" ? MacroDelayMode::kFixed
                                                         : MacroDelayMode::kNone;
    control.selected = delay_mode_ == mode;
  } else if (name == "IB_InsertRecDelay" || name == "IB_InsertDelayTime" ||
             name == "IB_InsertNoDelay") {
    const MacroDelayMode mode = name == "IB_InsertRecDelay"    ? MacroDelayMode::kRecorded
                                : name == "IB_InsertDelayTime" ? MacroDelayMode::kFixed
                                                               : MacroDelayMode::kNone;
    control.shown = insert_open_ && (operation_ == InsertOperation::kKeyFront ||
                                     operation_ == InsertOperation::kKeyBack);
    control.selected = insert_delay_mode_ == mode;
  } else if (name == "IB_ReleaseStop") {
    control.selected = stop_on_release_;
  } else if (name == "IB_ReleaseContiue") {
    control.selected = !stop_on_release_;
  } else if (name == "IB_CircleTimes") {
    control.selected = count_on_;
  } else if (name == "IB_CircleAll") {
    control.selected = endless_on_;
  } else if (name == "Edt_Circle_Times") {
    control.text = circle_times_;
    control.enabled = count_on_;
  } else if (name == "Gb_Insert") {
    control.shown = insert_open_;
    const bool key =
        operation_ == InsertOperation::kKeyFront || operation_ == InsertOperation::kKeyBack;
    control.picture = key ? "InsertKeyBase" : "InsertDelayBase";
  } else if (name == "CB_Insert") {
    control.shown = insert_open_;
    control.text = std::to_string(static_cast<int>(operation_));
  } else if (name == "Edt_InsertDelay") {
    const bool key =
        operation_ == InsertOperation::kKeyFront || operation_ == InsertOperation::kKeyBack;
    control.shown = insert_open_ && (key || operation_ == InsertOperation::kDelayFront ||
                                     operation_ == InsertOperation::kDelayBack);
    control.enabled = !key;  // read-only while a key operation records
    control.text = insert_delay_;
  } else if (name == "Btn_InsertStart") {
    control.shown = insert_open_ && (operation_ == InsertOperation::kKeyFront ||
                                     operation_ == InsertOperation::kKeyBack);
  } else if (name == "edt_XAxisValue") {
    control.shown = insert_open_ && (operation_ == InsertOperation::kXFront ||
                                     operation_ == InsertOperation::kXBack);
    control.text = x_axis_;
  } else if (name == "edt_YAxisValue") {
    control.shown = insert_open_ && (operation_ == InsertOperation::kYFront ||
                                     operation_ == InsertOperation::kYBack);
    control.text = y_axis_;
  } else if (name == "Btn_OK") {
    control.shown = insert_open_;
    const bool key =
        operation_ == InsertOperation::kKeyFront || operation_ == InsertOperation::kKeyBack;
    control.string_id = key ? "Str421" : "Str420";
  } else if (name == "Btn_Cancel") {
    control.shown = insert_open_;
  } else {
    control.shown = false;
    control.enabled = false;
  }
  return control;
}

std::vector<MacroContentRow> MacroEditor::ContentRows() const {
  std::vector<MacroContentRow> rows;
  for (std::size_t i = 1; i < lines_.size(); ++i) rows.push_back(ContentRowForLine(lines_[i]));
  return rows;
}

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

std::optional<std::size_t> MacroEditor::SelectedEntry() const {
  if (!selected_macro_ || *selected_macro_ >= library_.rows().size()) return std::nullopt;
  return library_.rows()[*selected_macro_];
}

void MacroEditor::HidePanels() {
  name_panel_ = false;
  content_panel_ = false;
}

void MacroEditor::ClearOpenMacro() {
  lines_.clear();
  selected_row_.reset();
  top_row_ = 0;
}

void MacroEditor::Open(std::size_t row) {
  HidePanels();
  ClearOpenMacro();
  selected_macro_ = row;
  const auto record = library_.record(library_.rows()[row]);
  if (IsMacroRecordEmpty(record, library_.format())) return;
  // A stop-mode byte other than 0 or 1 selects neither option.
  if (record[0] == kStopOnRelease) stop_on_release_ = true;
  if (record[0] == kStopAfterMacro) stop_on_release_ = false;
  const MacroRepeat repeat = ReadMacroRepeat(record, library_.format());
  count_on_ = repeat.kind == MacroRepeatKind::kCount;
  endless_on_ = repeat.kind == MacroRepeatKind::kEndless;
  if (count_on_) circle_times_ = std::to_string(repeat.count);
  DecodedMacro decoded = DecodeMacroRecord(record, library_.format(), usage_name_);
  lines_ = std::move(decoded.lines);
  delay_mode_ = decoded.delay_mode.mode;
  if (decoded.delay_mode.mode == MacroDelayMode::kFixed) {
    delay_ = kDelayFieldRule.Typed(std::to_string(decoded.delay_mode.fixed_delay_ms), delay_);
  }
}

void MacroEditor::LB_PCMacroNameClick(std::size_t row) {
  Notifying([&] {
    if (!lists_enabled_ || insert_open_ || row >= library_.name_count()) return;
    Open(row);
  });
}

void MacroEditor::LB_PCMacroNameRightClick(std::optional<std::size_t> row) {
  Notifying([&] {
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

void MacroEditor::LB_macroClick(std::optional<std::size_t> row) {
  Notifying([&] {
    if (!lists_enabled_) return;
    HidePanels();
    selected_row_ = row && *row < RowCount() ? row : std::nullopt;
  });
}

void MacroEditor::LB_macroRightClick(std::optional<std::size_t> row) {
  Notifying([&] {
    if (!lists_enabled_ || insert_open_) return;
    HidePanels();
    selected_row_ = row && *row < RowCount() ? row : std::nullopt;
    content_panel_ = selected_macro_ && selected_row_;
  });
}

void MacroEditor::ClosePanels() {
  Notifying([&] { HidePanels(); });
}

void MacroEditor::SetTopRow(std::size_t row) {
  Notifying([&] { top_row_ = std::min(row, RowCount() == 0 ? 0 : RowCount() - 1); });
}

void MacroEditor::Btn_NewClick() {
  Notifying([&] {
    HidePanels();
    if (!library_.CanAddMacro() || insert_open_) return;
    ClearOpenMacro();
    name_dialog_ = MacroInputDialog::NameDialog();
    renaming_ = false;
  });
}

void MacroEditor::Btn_NewMacroClick() {
  Notifying([&] {
    HidePanels();
    if (!library_.CanAddMacro() || insert_open_) return;
    ClearOpenMacro();
    stop_on_release_ = false;
    name_dialog_ = MacroInputDialog::NameDialog();
    renaming_ = false;
  });
}

void MacroEditor::Btn_NewNameClick() {
  Notifying([&] {
    if (!selected_macro_) return;
    HidePanels();
    name_dialog_ = MacroInputDialog::NameDialog();
    renaming_ = true;
  });
}

LibraryChange MacroEditor::NameDialogOk() {
  return Notifying([&]() -> LibraryChange {
    if (!name_dialog_) return {MacroRefusal::kNothingSelected, Ok()};
    std::optional<std::string> name = name_dialog_->Confirm();
    name_dialog_.reset();
    if (!name) return {MacroRefusal::kEmptyName, Ok()};
    if (renaming_) {
      if (!selected_macro_) return {MacroRefusal::kNothingSelected, Ok()};
      LibraryChange change = library_.RenameMacro(*selected_macro_, *name);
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
  Notifying([&] { name_dialog_.reset(); });
}

LibraryChange MacroEditor::Btn_DelPCMacroClick() {
  return Notifying([&]() -> LibraryChange {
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

LibraryChange MacroEditor::Btn_ImportOneClick(std::span<const std::uint8_t> file_bytes) {
  return Notifying([&]() -> LibraryChange {
    if (!library_.CanImportOne() || insert_open_) return {MacroRefusal::kLibraryFull, Ok()};
    HidePanels();
    ClearOpenMacro();
    LibraryChange change = library_.ImportEntry(file_bytes);
    if (change.refusal == MacroRefusal::kNone) selected_macro_ = change.row;
    return change;
  });
}

LibraryChange MacroEditor::Btn_ImportClick(std::span<const std::uint8_t> file_bytes) {
  return Notifying([&]() -> LibraryChange {
    if (insert_open_) return {MacroRefusal::kNothingSelected, Ok()};
    HidePanels();
    ClearOpenMacro();
    selected_macro_.reset();
    return library_.ImportAll(file_bytes);
  });
}

std::optional<std::vector<std::uint8_t>> MacroEditor::Btn_ExportOneClick() {
  return Notifying([&]() -> std::optional<std::vector<std::uint8_t>> {
    HidePanels();
    const auto index = SelectedEntry();
    if (!index) return std::nullopt;
    const auto entry = library_.entry(*index);
    return std::vector<std::uint8_t>(entry.begin(), entry.end());
  });
}

std::vector<std::uint8_t> MacroEditor::Btn_ExportClick() {
  return Notifying([&] {
    HidePanels();
    return library_.Bytes();
  });
}

LibraryChange MacroEditor::Btn_DelClick() {
  return Notifying([&]() -> LibraryChange {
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
    return Commit(previous, row_before);
  });
}

void MacroEditor::Btn_EditClick() {
  Notifying([&] {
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

std::optional<std::string> EditDialogTextOf(std::string_view line) {
  switch (EventLineTypeOf(line).value_or(EventLineType::kRepeatEnd)) {
    case EventLineType::kDelay:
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

std::string MacroEditor::MoveLineFromText(bool along_x, std::string_view text) const {
  const int value = FieldValue(kAxisFieldRule.Typed(text));
  return MoveLine(along_x ? kEventMoveX : kEventMoveY, static_cast<std::uint8_t>(value));
}

LibraryChange MacroEditor::EditDialogOk() {
  return Notifying([&]() -> LibraryChange {
    std::optional<std::string> line;
    const std::optional<std::size_t> row = edit_row_;
    edit_row_.reset();
    if (key_dialog_) {
      auto result = key_dialog_->Confirm();
      key_dialog_.reset();
      if (result && !result->edit_text.empty() && !result->line.empty() && row) {
        line = (IsType(lines_[*row + 1], EventLineType::kPress) ? "1 " : "2 ") + result->line;
      }
    } else if (edit_dialog_) {
      auto text = edit_dialog_->Confirm();
      edit_dialog_.reset();
      if (text && row) {
        const std::string& old = lines_[*row + 1];
        switch (*EventLineTypeOf(old)) {
          case EventLineType::kDelay:
            line = DelayLine(static_cast<std::uint32_t>(FieldValue(*text)));
            break;
          case EventLineType::kRepeatStart:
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
    if (!line || !row) return {MacroRefusal::kNothingSelected, Ok()};
    return ReplaceLine(*row, *line);
  });
}

void MacroEditor::EditDialogClose() {
  Notifying([&] {
    edit_dialog_.reset();
    key_dialog_.reset();
    edit_row_.reset();
  });
}

LibraryChange MacroEditor::ReplaceLine(std::size_t row, std::string line) {
  return Notifying([&]() -> LibraryChange {
    if (!selected_macro_ || row >= RowCount()) return {MacroRefusal::kNothingSelected, Ok()};
    const std::vector<std::string> previous = lines_;
    const auto row_before = selected_row_;
    lines_[row + 1] = std::move(line);
    selected_row_ = row;
    return Commit(previous, row_before);
  });
}

void MacroEditor::Btn_InsertClick() {
  Notifying([&] {
    if (!selected_macro_ || !selected_row_ || insert_open_) return;
    content_panel_ = false;
    remembered_top_ = top_row_;
    remembered_row_ = selected_row_;
    insert_open_ = true;
    operation_ = InsertOperation::kDelayFront;
    recorded_insert_count_ = 0;
  });
}

void MacroEditor::CB_InsertChange(int operation) {
  Notifying([&] {
    if (!insert_open_ || operation < 0 || operation >= kInsertOperationCount) return;
    operation_ = static_cast<InsertOperation>(operation);
    // A key operation starts with recorded delays.
    if (operation_ == InsertOperation::kKeyFront || operation_ == InsertOperation::kKeyBack) {
      insert_delay_mode_ = MacroDelayMode::kRecorded;
    }
  });
}

void MacroEditor::SetDelayMode(MacroDelayMode& option, MacroDelayMode mode) {
  Notifying([&] { option = mode; });
}

DelayModeLine MacroEditor::RecordingDelay() const {
  return {delay_mode_, static_cast<std::uint32_t>(FieldValue(delay_))};
}

DelayModeLine MacroEditor::InsertRecordingDelay() const {
  return {insert_delay_mode_, static_cast<std::uint32_t>(FieldValue(insert_delay_))};
}

void MacroEditor::SetInsertDelayText(std::string_view typed) {
  Notifying([&] { insert_delay_ = kDelayFieldRule.Typed(typed, insert_delay_); });
}

void MacroEditor::SetXAxisText(std::string_view typed) {
  Notifying([&] { x_axis_ = kAxisFieldRule.Typed(typed, x_axis_); });
}

void MacroEditor::SetYAxisText(std::string_view typed) {
  Notifying([&] { y_axis_ = kAxisFieldRule.Typed(typed, y_axis_); });
}

LibraryChange MacroEditor::InsertLineAt(std::size_t line_index, std::string line,
                                        std::size_t select_row) {
  const std::vector<std::string> previous = lines_;
  const auto row_before = selected_row_;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(line_index), std::move(line));
  selected_row_ = select_row;
  return Commit(previous, row_before);
}

LibraryChange MacroEditor::Btn_OKClick() {
  return Notifying([&]() -> LibraryChange {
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
    CloseInsertPanel();
    lists_enabled_ = true;
    return change;
  });
}

void MacroEditor::CloseInsertPanel() {
  insert_open_ = false;
  recorded_insert_count_ = 0;
}

void MacroEditor::Btn_CancelClick() {
  Notifying([&] {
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

std::optional<std::size_t> MacroEditor::InsertRecordingLine() const {
  if (!insert_open_ || !selected_row_) return std::nullopt;
  if (operation_ == InsertOperation::kKeyFront) return *selected_row_ + 1 + recorded_insert_count_;
  if (operation_ == InsertOperation::kKeyBack) return *selected_row_ + 2 + recorded_insert_count_;
  return std::nullopt;
}

void MacroEditor::InsertRecordedLines(std::span<const std::string> lines) {
  Notifying([&] {
    const auto at = InsertRecordingLine();
    if (!at) return;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*at), lines.begin(), lines.end());
    recorded_insert_count_ += lines.size();
  });
}

void MacroEditor::ClearRecordedLines() {
  Notifying([&] {
    if (!selected_macro_) return;
    lines_.clear();
    selected_row_.reset();
    top_row_ = 0;
    HidePanels();
  });
}

void MacroEditor::AppendRecordedLines(std::span<const std::string> lines) {
  Notifying([&] {
    if (selected_macro_) lines_.insert(lines_.end(), lines.begin(), lines.end());
  });
}

void MacroEditor::SelectRecordedRow(std::size_t row) {
  Notifying([&] {
    if (row < RowCount()) selected_row_ = row;
  });
}

LibraryChange MacroEditor::CommitRecordedLines(std::vector<std::string> lines) {
  return Notifying([&]() -> LibraryChange {
    if (!selected_macro_) return {MacroRefusal::kNothingSelected, Ok()};
    const std::vector<std::string> previous = lines_;
    const auto row_before = selected_row_;
    lines_ = std::move(lines);
    selected_row_.reset();
    return Commit(previous, row_before);
  });
}

void MacroEditor::SetListsEnabled(bool enabled) {
  Notifying([&] { lists_enabled_ = enabled; });
}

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
  LibraryChange change = library_.SetRecord(*selected_macro_, *record);
  FollowSelectedMacro(change);
  return change;
}

void MacroEditor::FollowSelectedMacro(const LibraryChange& change) {
  // Another program's changes, taken in with this one, may have moved the macro's row; a macro
  // they deleted is no longer selected, so no later change can land on another macro.
  selected_macro_ = change.row;
  if (!selected_macro_) ClearOpenMacro();
}

void MacroEditor::IB_ReleaseStopClick() {
  Notifying([&] {
    stop_on_release_ = true;
    if (selected_macro_) library_.SetStopModeByte(*selected_macro_, kStopOnRelease);
  });
}

void MacroEditor::IB_ReleaseContiueClick() {
  Notifying([&] {
    stop_on_release_ = false;
    if (selected_macro_) library_.SetStopModeByte(*selected_macro_, kStopAfterMacro);
  });
}

void MacroEditor::IB_CircleTimesClick() {
  Notifying([&] {
    count_on_ = !count_on_;
    if (count_on_) endless_on_ = false;
  });
}

void MacroEditor::IB_CircleAllClick() {
  Notifying([&] {
    endless_on_ = !endless_on_;
    if (endless_on_) count_on_ = false;
  });
}

void MacroEditor::SetCircleTimesText(std::string_view typed) {
  Notifying([&] { circle_times_ = kRepeatCountFieldRule.Typed(typed, circle_times_); });
}

void MacroEditor::SetDelayText(std::string_view typed) {
  Notifying([&] { delay_ = kDelayFieldRule.Typed(typed, delay_); });
}

}  // namespace zelt
