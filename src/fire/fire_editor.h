#pragma once
// The hidden fire editor: the event lines of one fire macro record, edited line by line or
// recorded from the left button, and the record rebuilt from them after every change.
//
// A view shows FireEditorViewState and subscribes to it; each user action is one call:
//   Img_Base_5 double click     Unlock() (the editor's controls are shown while it is)
//   LB_FireMacroName            SelectRecord(macro); RecordNames() are its items
//   LB_FireMacro                SelectRow(row); context panel Delete(row), OpenInsert(),
//                               Edit(row, value) with EditDialogOf(row) for the value dialog
//   rb_FireReleaseStop / rb_FireReleaseContinue   SetStopOnRelease(on)
//   rb_FireRecDelay / rb_FireDelayTime / rb_FireNoDelay, Edt_FireDelay
//                               SetDelayMode(mode), SetFixedDelay(text)
//   insert panel (in place of GB_FireDelay): CB_InsertFire, edt_FireInsertDelay, edt_FireRepeat,
//                               edt_FireXAxisValue, edt_FireYAxisValue, Btn_FireOK, Btn_FireCancel
//                               SetInsertChoice(choice), InsertOk(value), CancelInsert();
//                               InsertFieldOf(choice), InsertCaptionIds()
//   Btn_FireStart               starts or stops the recorder, which feeds the editor through
//                               FireRecordingSink
// Listeners are told once per call that changed what the view state shows, and only then.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_image.h"
#include "config/event_line.h"
#include "fire/fire_recording_sink.h"
#include "util/control_state.h"
#include "util/numeric_field.h"
#include "util/observable.h"
#include "util/result.h"

namespace zelt {

// CB_InsertFire's items, in list order.
enum class FireInsertChoice {
  kDelayBefore,
  kDelayAfter,
  kRepeatStartBefore,
  kRepeatEndAfter,
  kXBefore,
  kXAfter,
  kYBefore,
  kYAfter,
};
inline constexpr int kFireInsertChoiceCount = 8;

enum class FireDelayMode { kRecorded, kFixed, kNone };

// The value field of the insert panel a choice reads; a repeat end reads none.
enum class FireInsertField { kNone, kDelay, kRepeat, kX, kY };

// A value field of the insert panel: its caption string id and its rule.
struct FireInsertFieldText {
  std::string_view caption_id;
  NumericFieldRule rule;
};

// The value dialog an Edit of a row opens: its title string id and its field's rule.
struct FireEditDialog {
  std::string_view title_id;
  NumericFieldRule rule;
};

// Everything the fire editor shows.
struct FireEditorViewState {
  bool shown = false;  // the editor's controls (Btn_FireStart, the lists, GB_FireDelay)
  std::optional<int> selected_record;  // LB_FireMacroName
  std::vector<MacroContentRow> rows;   // LB_FireMacro: one per event line after line 0
  std::optional<int> selected_row;
  std::string raw_text;  // edt_FireRawData
  bool stop_on_release = false;
  FireDelayMode delay_mode = FireDelayMode::kRecorded;
  std::string fixed_delay_text;
  bool fixed_delay_editable = false;
  bool delay_group_enabled = true;
  // Another record is chosen or a row picked only while no recording or insert is under way.
  bool lists_enabled = true;
  bool record_enabled = true;
  bool recording = false;
  std::string record_caption_id;  // Btn_FireStart: Str400 "Record", Str401 "Stop"
  bool insert_open = false;
  FireInsertChoice insert_choice = FireInsertChoice::kDelayBefore;

  bool operator==(const FireEditorViewState&) const = default;
};
// Names each control of the editor once, by its object name. The states are made for the walk:
// read them inside the visitor (FindControl, which keeps a pointer, is not offered).
void ForEachControl(const FireEditorViewState& view, const ControlVisitor& visit);
const ControlState* FindControl(const FireEditorViewState&, std::string_view) = delete;

class FireEditor final : public FireRecordingSink, public Observable<FireEditorViewState> {
 public:
  explicit FireEditor(WorkingCopies& copies);

  // The caption string ids of CB_InsertFire: Str410, Str411, Str446, Str447, Str440 ... Str443.
  static std::span<const std::string_view> InsertCaptionIds();
  // "Fire Macro1" ... "Fire Macro10".
  static std::vector<std::string> RecordNames();
  static std::string ReleasePicture(bool on) { return on ? "RdS_E" : "RdS_D"; }

  void Unlock();
  // Confirm and Cancel hide it until the next unlock.
  void Hide();
  bool shown() const { return shown_; }

  // Shows record `macro` (0..9): its raw bytes, its lines and its release mode; an empty record
  // shows nothing. Ignored while the lists wait (a recording would otherwise go on into the
  // record chosen now).
  void SelectRecord(int macro);
  std::optional<int> selected_record() const { return macro_; }
  const std::vector<std::string>& lines() const { return lines_; }
  // One row per event line after line 0; a repeat start shows its count byte as stored.
  std::vector<MacroContentRow> Rows() const;
  std::optional<int> selected_row() const { return selected_row_; }
  void SelectRow(int row);
  const std::string& raw_text() const { return raw_text_; }
  bool stop_on_release() const { return stop_on_release_; }
  // The release radios; the record is rebuilt.
  Status SetStopOnRelease(bool on);

  // Inserts before or after row `row` (line row + 1): a delay of `value` ms (0..2040), a repeat
  // start with count byte `value` (0..255, stored as typed), a repeat end, or an X or Y move of
  // `value` (-128..127). With no rows yet, the line goes first. Refused, with nothing changed,
  // for a value out of range, no selected record, or when the record would need more than 21
  // event bytes.
  Status Insert(int row, FireInsertChoice choice, int value);
  // Deletes row `row`; a left press takes the next release with it, a release the press before.
  Status Delete(std::optional<int> row);
  // Replaces row `row` with the same kind of line carrying `value`: delay ms, X or Y step, repeat
  // count byte. Button presses, releases and repeat ends have no value to edit.
  Status Edit(int row, int value);
  // The dialog for Edit(row, value): the delay dialog for a delay, the value dialog for a move
  // or a repeat start; nothing for a row without a value.
  std::optional<FireEditDialog> EditDialogOf(std::optional<int> row) const;

  // The insert panel, opened from the event list's context panel in place of the delay group.
  // Opening needs a selected record and chooses the first choice. OK inserts at the selected
  // row and closes the panel when the line went in; a refusal leaves it open to change the
  // value. While it is open the lists and the record button wait.
  void OpenInsert();
  bool insert_open() const { return insert_open_; }
  FireInsertChoice insert_choice() const { return insert_choice_; }
  void SetInsertChoice(FireInsertChoice choice);
  static FireInsertField InsertFieldOf(FireInsertChoice choice);
  static FireInsertFieldText InsertFieldText(FireInsertField field);
  Status InsertOk(int value);
  void CancelInsert();

  // Replaces all lines (line 0 the delay-mode line) and builds the record from them; refused,
  // with nothing changed, when they do not build.
  Status SetLines(std::vector<std::string> lines);

  // Delay mode of the recording.
  FireDelayMode delay_mode() const { return delay_mode_; }
  void SetDelayMode(FireDelayMode mode);
  const std::string& fixed_delay_text() const { return fixed_delay_text_; }
  // Edt_FireDelay: digits, 0..2040; empty reads as 0. Editable only in the fixed mode.
  void SetFixedDelay(std::string_view text);
  bool FixedDelayEditable() const { return delay_mode_ == FireDelayMode::kFixed && !recording_; }
  bool DelayGroupEnabled() const { return !recording_; }
  // Another record is chosen or a row picked only while no recording or insert is under way.
  bool ListsEnabled() const { return !recording_ && !insert_open_; }
  bool RecordEnabled() const { return !insert_open_; }

  // Recording: the recorder is started by the view and reports through the sink calls below.
  bool recording() const { return recording_; }
  // Btn_FireStart's caption: Str400 "Record", Str401 "Stop" while recording.
  std::string_view RecordCaptionId() const { return recording_ ? "Str401" : "Str400"; }
  void RecordingStarted() override;
  bool LineRecorded(const std::string& line, std::uint32_t ms_since_previous) override;
  void RecordingStopped() override;

 private:
  FireEditorViewState MakeView() const override;
  // Rebuilds record k from `lines` and, when it fits, makes them the editor's; otherwise nothing
  // changes.
  Status Commit(std::vector<std::string> lines, std::optional<int> selected_row);
  // Insert at `row`, none when no row is selected.
  Status InsertAt(std::optional<int> row, FireInsertChoice choice, int value);
  int RowCount() const { return lines_.empty() ? 0 : static_cast<int>(lines_.size()) - 1; }
  bool IsRow(std::optional<int> row) const { return row && *row >= 0 && *row < RowCount(); }
  std::vector<std::string> DelayLinesFor(std::uint32_t ms) const;
  void StartRecording();

  WorkingCopies& copies_;
  bool shown_ = false;
  std::optional<int> macro_;
  std::vector<std::string> lines_;
  std::optional<int> selected_row_;
  std::string raw_text_;
  bool stop_on_release_ = false;
  FireDelayMode delay_mode_ = FireDelayMode::kRecorded;
  std::string fixed_delay_text_ = "50";
  bool recording_ = false;
  bool first_recorded_ = true;
  bool insert_open_ = false;
  FireInsertChoice insert_choice_ = FireInsertChoice::kDelayBefore;
};

}  // namespace zelt
