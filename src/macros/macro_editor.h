#pragma once
// The macro page's model: the macro name list and the open macro's event lines, the line
// operations (delete, edit through the dialogs, the insert panel), the stop-mode and repeat
// options, and the commit that re-encodes the open macro into the library and saves it.
//
// A view shows MacroPageViewState (its controls named by ForEachControl) and subscribes to it;
// each user action is one call below. Listeners are told after an action that really changed
// something a view shows.
//
// The recorder adds lines through the same list and insert position: a recording replaces the
// open macro's lines (CommitRecordedLines); an insert recording (insert operations 2 and 3) puts
// its lines at InsertRecordingLine() with InsertRecordedLines and the insert panel's OK commits
// them, its Cancel drops them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "macros/macro_input_dialog.h"
#include "macros/macro_library.h"
#include "macros/macro_record.h"
#include "macros/single_key_dialog.h"
#include "util/control_state.h"
#include "util/observable.h"

namespace zelt {

// CB_Insert's items, in list order.
enum class InsertOperation : int {
  kDelayFront = 0,
  kDelayBack = 1,
  kKeyFront = 2,
  kKeyBack = 3,
  kXFront = 4,
  kXBack = 5,
  kYFront = 6,
  kYBack = 7,
};
inline constexpr int kInsertOperationCount = 8;

// What the edit dialog's field takes to make `line` again: a delay's milliseconds, a move's
// signed distance, a repeat start's count. Nothing for the lines no value dialog edits (keys,
// repeat ends) and for a line too short for its type.
std::optional<std::string> EditDialogTextOf(std::string_view line);

// Everything the macro page shows. Lists and CB_Insert give their row in `selected`, options
// their state in `value` (1: selected); Btn_OK's caption changes with the insert operation.
struct MacroPageViewState {
  ControlState name_list;                     // LB_PCMacroName: the macro names as items
  ControlState content_list;                  // LB_macro
  std::vector<MacroContentRow> content_rows;  // one per event line after line 0
  std::size_t top_row = 0;                    // the content list's first visible row
  ControlState new_macro, delete_all, start;  // Btn_New, Btn_Delete, Btn_Start
  // The name list's context panel.
  ControlState name_panel, panel_new_macro, rename, delete_macro, import_one, import_all,
      export_one, export_all;
  // The content list's context panel.
  ControlState content_panel, delete_line, insert_line, edit_line;
  ControlState delay_group, delay, recorded_delay, fixed_delay, no_delay;
  ControlState release_stop, release_continue, repeat_count, repeat_endless, repeat_times;
  // The insert panel.
  ControlState insert_group, insert_operation, insert_delay, insert_start, x_axis, y_axis, ok,
      cancel, insert_recorded_delay, insert_fixed_delay, insert_no_delay;

  bool operator==(const MacroPageViewState&) const = default;
};
// Names every control of the page once, by its object name.
void ForEachControl(const MacroPageViewState& view, const ControlVisitor& visit);

class MacroEditor final : public Observable<MacroPageViewState> {
 public:
  // `usage_name` names the keys of decoded key lines.
  MacroEditor(MacroLibrary& library, UsageNameFn usage_name);

  // The library changed other than through this editor (it was read): the names are shown again.
  void LibraryChanged() { Republish(); }

  // The name list's texts and the content list's rows (one per event line after line 0).
  const std::vector<std::string>& names() const { return library_.names(); }
  std::vector<MacroContentRow> ContentRows() const;
  const std::vector<std::string>& lines() const { return lines_; }
  std::optional<std::size_t> selected_macro() const { return selected_macro_; }
  std::optional<std::size_t> selected_row() const { return selected_row_; }
  std::size_t top_row() const { return top_row_; }
  MacroAttributes attributes() const;

  // --- name list ---
  // LB_PCMacroNameClick: select and open the macro at `row`.
  void LB_PCMacroNameClick(std::size_t row);
  // Right button on the name list: a row selects (and opens) it and shows Pnl_PCMacro; nothing
  // (a press below the last row) clears the selection and hides the panels.
  void LB_PCMacroNameRightClick(std::optional<std::size_t> row);
  // The content list: a plain click selects the row and hides the panels; the right button also
  // shows Pnl_DevContent when a macro and a row are selected.
  void LB_macroClick(std::optional<std::size_t> row);
  void LB_macroRightClick(std::optional<std::size_t> row);
  // The view scrolled the content list.
  void SetTopRow(std::size_t row);
  // The window closes its open menus (a click on a page, a page switch): both context panels hide.
  void ClosePanels();

  // --- new, rename, delete ---
  // Open the name dialog for a new macro (nothing but hiding the panels at 100 names).
  // Btn_NewMacro also selects "Stop after the macro is over" without writing any record.
  void Btn_NewClick();
  void Btn_NewMacroClick();
  // Open the name dialog for a rename of the selected macro.
  void Btn_NewNameClick();
  // The open name dialog, while one is.
  MacroInputDialog* name_dialog() { return name_dialog_ ? &*name_dialog_ : nullptr; }
  // The name dialog's OK: the new or rename operation with the field's text. An empty name
  // changes nothing; a duplicate is refused with Str106.
  LibraryChange NameDialogOk();
  void NameDialogClose();
  // Btn_DelPCMacroClick (both Delete Macro entries).
  LibraryChange Btn_DelPCMacroClick();

  // --- import and export (the view shows the file dialogs and reads or writes the files) ---
  // Import One with the chosen file's bytes: the macro becomes the last row and is selected.
  LibraryChange Btn_ImportOneClick(std::span<const std::uint8_t> file_bytes);
  // Import All with the chosen file's bytes; no duplicate check.
  LibraryChange Btn_ImportClick(std::span<const std::uint8_t> file_bytes);
  // Export One: the selected macro's entry (name field, then record); nothing without one.
  std::optional<std::vector<std::uint8_t>> Btn_ExportOneClick();
  // Export All: every entry in library order.
  std::vector<std::uint8_t> Btn_ExportClick();

  // --- line operations ---
  LibraryChange Btn_DelClick();
  // Opens the dialog for the selected line's type: the delay dialog, the single-key dialog or
  // the value dialog; a repeat end opens nothing.
  void Btn_EditClick();
  MacroInputDialog* edit_dialog() { return edit_dialog_ ? &*edit_dialog_ : nullptr; }
  SingleKeyDialog* key_dialog() { return key_dialog_ ? &*key_dialog_ : nullptr; }
  // OK of the open edit dialog: the line is replaced (when the field is not empty) and committed.
  LibraryChange EditDialogOk();
  void EditDialogClose();
  // Replaces event line row + 1 with `line`, selects the row and commits (kBadLine, and no
  // change, when the line is malformed).
  LibraryChange ReplaceLine(std::size_t row, std::string line);

  // --- insert panel ---
  void Btn_InsertClick();
  void CB_InsertChange(int operation);
  // The rule of the value field an insert operation takes its value from (Edt_InsertDelay,
  // edt_XAxisValue, edt_YAxisValue); none for the key operations, which record.
  static const NumericFieldRule* InsertFieldRule(InsertOperation operation);
  void SetInsertDelayText(std::string_view typed);
  void SetXAxisText(std::string_view typed);
  void SetYAxisText(std::string_view typed);
  LibraryChange Btn_OKClick();
  void Btn_CancelClick();
  bool insert_panel_open() const { return insert_open_; }
  InsertOperation insert_operation() const { return operation_; }

  // --- recorder seam ---
  // Where insert-recorded lines go (a line index into lines()), while the insert panel is open
  // on a key operation with a selected row.
  std::optional<std::size_t> InsertRecordingLine() const;
  // Adds recorded lines at InsertRecordingLine(); the next ones follow them.
  void InsertRecordedLines(std::span<const std::string> lines);
  // A full recording: the open macro's lines emptied at its start (the stored record stays until
  // the recording is committed), the lines it records added at the end, and the row it selects.
  void ClearRecordedLines();
  void AppendRecordedLines(std::span<const std::string> lines);
  void SelectRecordedRow(std::size_t row);
  // The end of a recording: the open macro's lines become `lines` and are committed.
  LibraryChange CommitRecordedLines(std::vector<std::string> lines);
  // A recording disables the lists; the insert panel's OK enables them again.
  void SetListsEnabled(bool enabled);

  // --- stop mode, repeat, delay field ---
  // Selects the option and writes the stop mode into the selected macro's record at once (the
  // file is written at the next save).
  void IB_ReleaseStopClick();
  void IB_ReleaseContiueClick();
  // Toggles; the repeat setting reaches the record only at the next encode.
  void IB_CircleTimesClick();
  void IB_CircleAllClick();
  void SetCircleTimesText(std::string_view typed);
  void SetDelayText(std::string_view typed);

  // --- delay mode for recording (the page's options and the insert panel's) ---
  void IB_RecDelayClick() { SetDelayMode(delay_mode_, MacroDelayMode::kRecorded); }
  void IB_DelayTimeClick() { SetDelayMode(delay_mode_, MacroDelayMode::kFixed); }
  void IB_NoDelayClick() { SetDelayMode(delay_mode_, MacroDelayMode::kNone); }
  void IB_InsertRecDelayClick() { SetDelayMode(insert_delay_mode_, MacroDelayMode::kRecorded); }
  void IB_InsertDelayTimeClick() { SetDelayMode(insert_delay_mode_, MacroDelayMode::kFixed); }
  void IB_InsertNoDelayClick() { SetDelayMode(insert_delay_mode_, MacroDelayMode::kNone); }
  // What a recording puts between events: the mode and, in fixed mode, the field's milliseconds
  // (the insert panel's for an insert recording).
  DelayModeLine RecordingDelay() const;
  DelayModeLine InsertRecordingDelay() const;

 private:
  MacroPageViewState MakeView() const override;
  bool KeyOperation() const {
    return operation_ == InsertOperation::kKeyFront || operation_ == InsertOperation::kKeyBack;
  }

  // The library entry of the selected macro, while the selection names a row of the list.
  std::optional<std::size_t> SelectedEntry() const;
  void Open(std::size_t row);
  void SetDelayMode(MacroDelayMode& option, MacroDelayMode mode);
  void ClearOpenMacro();
  void HidePanels();
  void CloseInsertPanel();
  std::size_t RowCount() const { return lines_.empty() ? 0 : lines_.size() - 1; }
  // Encodes the lines into the selected macro's record and saves; on a refusal (no room in the
  // record, a malformed line) the lines and selection go back to `previous`.
  LibraryChange Commit(std::vector<std::string> previous, std::optional<std::size_t> row_before);
  // The selection follows the changed macro to its row after `change`.
  void FollowSelectedMacro(const LibraryChange& change);
  LibraryChange InsertLineAt(std::size_t line_index, std::string line, std::size_t select_row);
  std::string MoveLineFromText(bool along_x, std::string_view text) const;

  MacroLibrary& library_;
  UsageNameFn usage_name_;

  std::vector<std::string> lines_;
  std::optional<std::size_t> selected_macro_;
  std::optional<std::size_t> selected_row_;
  std::size_t top_row_ = 0;
  bool name_panel_ = false;
  bool content_panel_ = false;
  bool lists_enabled_ = true;

  bool stop_on_release_ = false;
  bool count_on_ = false;
  bool endless_on_ = false;
  std::string circle_times_ = "8";
  std::string delay_ = "32";
  MacroDelayMode delay_mode_ = MacroDelayMode::kRecorded;
  MacroDelayMode insert_delay_mode_ = MacroDelayMode::kRecorded;

  std::optional<MacroInputDialog> name_dialog_;
  bool renaming_ = false;
  std::optional<MacroInputDialog> edit_dialog_;
  std::optional<SingleKeyDialog> key_dialog_;
  std::optional<std::size_t> edit_row_;

  bool insert_open_ = false;
  InsertOperation operation_ = InsertOperation::kDelayFront;
  std::string insert_delay_ = "50";
  std::string x_axis_ = "12";
  std::string y_axis_ = "12";
  std::size_t remembered_top_ = 0;
  std::optional<std::size_t> remembered_row_;
  std::size_t recorded_insert_count_ = 0;
};

}  // namespace zelt
