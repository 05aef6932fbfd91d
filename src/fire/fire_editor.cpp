#include "fire/fire_editor.h"

#include <algorithm>
#include <array>
#include <utility>

#include "config/event_bytes.h"
#include "fire/fire_record.h"
#include "fire/fire_tables.h"
#include "util/hex.h"

namespace zelt {
namespace {

// One caption id per FireInsertChoice, in the enum's order, so a choice's integer value indexes
// its caption.
constexpr std::array<std::string_view, kFireInsertChoiceCount> kInsertCaptionIds = {
    "Str410", "Str411", "Str446", "Str447", "Str440", "Str441", "Str442", "Str443"};
constexpr std::uint32_t kMaxRecordedDelayMs = kMaxDelayLineMs;  // 10200
// A press or release line ends in " CODE:" and four digits; its name lies between.
constexpr std::size_t kTypePrefix = 2;
// Six characters of " CODE:" plus four digits.
constexpr std::size_t kCodeSuffix = 10;

// Gives the text between the two-character type prefix and the ten-character code suffix; for a
// 20-character line that is substr(2, 8). A line shorter than 12 characters yields "", so two
// short lines count as the same button.
std::string ButtonName(const std::string& line) {
  if (line.size() < kTypePrefix + kCodeSuffix) return "";
  return line.substr(kTypePrefix, line.size() - kTypePrefix - kCodeSuffix);
}

// Every refusal of this editor carries the same context, with only the reason varying.
Error Refused(std::string reason) { return Error{"fire macro edit", std::move(reason)}; }

}  // namespace

// Publishes the initial state at once, so a subscriber sees the hidden editor with no record
// selected.
FireEditor::FireEditor(WorkingCopies& copies) : copies_(copies) { Republish(); }

// Builds each control's state in turn from the view and hands it to the visitor. Values are only
// valid during the call because `control` is reused.
void ForEachControl(const FireEditorViewState& view, const ControlVisitor& visit) {
  // The insert panel counts as open only while the editor is shown, so hiding also hides
  // GB_FireInsert.
  const bool inserting = view.shown && view.insert_open;
  const auto state = [&view](bool enabled = true) {
    ControlState made;
    made.shown = view.shown;
    made.enabled = enabled;
    return made;
  };
  ControlState control = state();
  control.caption_id = view.record_caption_id;
  control.value = view.recording ? 1 : 0;
  control.enabled = view.record_enabled;
  visit("Btn_FireStart", control);
  // No items are set for the record list; the view takes them from RecordNames().
  control = state(view.lists_enabled);
  control.selected = view.selected_record;
  visit("LB_FireMacroName", control);
  control = state(view.lists_enabled);
  for (const MacroContentRow& row : view.rows) control.items.push_back(row.text);
  control.selected = view.selected_row;
  visit("LB_FireMacro", control);
  control = state();
  control.text = view.raw_text;
  visit("edt_FireRawData", control);
  // The delay group makes way for the insert panel: it is hidden while inserting, whatever its
  // enabled flag.
  control = state(view.delay_group_enabled);
  control.shown = view.shown && !inserting;
  visit("GB_FireDelay", control);
  const std::pair<const char*, FireDelayMode> delay_modes[] = {
      {"rb_FireRecDelay", FireDelayMode::kRecorded},
      {"rb_FireDelayTime", FireDelayMode::kFixed},
      {"rb_FireNoDelay", FireDelayMode::kNone},
  };
  for (const auto& [name, mode] : delay_modes) {
    control = state(view.delay_group_enabled);
    control.value = view.delay_mode == mode ? 1 : 0;
    visit(name, control);
  }
  control = state(view.fixed_delay_editable);
  control.text = view.fixed_delay_text;
  visit("Edt_FireDelay", control);
  // The release group is also hidden while the insert panel is open.
  control = state();
  control.shown = view.shown && !inserting;
  visit("GB_FireRelease", control);
  // Both release radios share this state, and exactly one of them carries value 1.
  control = state();
  control.value = view.stop_on_release ? 1 : 0;
  visit("rb_FireReleaseStop", control);
  control.value = view.stop_on_release ? 0 : 1;
  visit("rb_FireReleaseContinue", control);
  control = state();
  control.shown = inserting;
  visit("GB_FireInsert", control);
  control = state();
  control.selected = static_cast<int>(view.insert_choice);
  visit("CB_InsertFire", control);
}

// Derived flags are computed here from recording_ and insert_open_, so the view never holds a
// stale enabled state.
FireEditorViewState FireEditor::MakeView() const {
  FireEditorViewState view;
  view.shown = shown_;
  view.selected_record = macro_;
  view.rows = Rows();
  view.selected_row = selected_row_;
  view.raw_text = raw_text_;
  view.stop_on_release = stop_on_release_;
  view.delay_mode = delay_mode_;
  view.fixed_delay_text = fixed_delay_text_;
  view.fixed_delay_editable = FixedDelayEditable();
  view.delay_group_enabled = DelayGroupEnabled();
  view.lists_enabled = ListsEnabled();
  view.record_enabled = RecordEnabled();
  view.recording = recording_;
  view.record_caption_id = std::string(RecordCaptionId());
  view.insert_open = insert_open_;
  view.insert_choice = insert_choice_;
  return view;
}

std::span<const std::string_view> FireEditor::InsertCaptionIds() { return kInsertCaptionIds; }

// The names are numbered from 1 while records are addressed from 0, so "Fire Macro1" is macro 0.
std::vector<std::string> FireEditor::RecordNames() {
  std::vector<std::string> names;
  for (std::size_t i = 1; i <= kFireMacroCount; ++i)
    names.push_back("Fire Macro" + std::to_string(i));
  return names;
}

void FireEditor::Unlock() {
  Change([&] { shown_ = true; });
}

void FireEditor::Hide() {
  Change([&] {
    shown_ = false;
    insert_open_ = false;
  });
}

// Out-of-range indexes and selections made while recording or inserting are dropped silently, with
// no notification.
void FireEditor::SelectRecord(int macro) {
  if (!ListsEnabled() || macro < 0 || macro >= static_cast<int>(kFireMacroCount)) return;
  Change([&] {
    macro_ = macro;
    const ConstFireRecordSpan record = FireRecordOf(std::as_const(copies_.fire_records), macro);
    // The lines, raw text and release mode are all read from the stored record, and the row
    // selection is cleared. An empty record keeps the previous stop_on_release_, because it has no
    // release byte to read.
    lines_ = FireRecordLines(record);
    raw_text_ = FireRecordHexText(record);
    selected_row_.reset();
    if (!FireRecordEmpty(record)) {
      stop_on_release_ = record[layout::fire_record::kReleaseMode] == 1;
    }
  });
}

std::vector<MacroContentRow> FireEditor::Rows() const {
  std::vector<MacroContentRow> rows;
  for (std::size_t i = 1; i < lines_.size(); ++i) {
    MacroContentRow row = ContentRowForLine(lines_[i]);
    // The fire editor shows a repeat start's count byte as stored.
    if (row.icon == EventLineType::kRepeatStart) {
      // The count text is rewritten only when the line decodes to exactly two bytes; byte 1 is the
      // count as stored.
      if (auto bytes = EventLineBytes(lines_[i]); bytes && bytes->size() == 2) {
        row.text = "Rep-Start  " + std::to_string((*bytes)[1]);
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void FireEditor::SelectRow(int row) {
  if (!ListsEnabled()) return;
  // An invalid row clears the selection instead of being ignored.
  Change([&] { selected_row_ = IsRow(row) ? std::optional<int>(row) : std::nullopt; });
}

// The release mode changes the built record, so it is committed immediately. On a failed build the
// flag is restored, keeping flag and record consistent.
Status FireEditor::SetStopOnRelease(bool on) {
  if (!macro_) return Refused("no fire macro is selected");
  return Change([&] {
    const bool before = stop_on_release_;
    stop_on_release_ = on;
    Status built = Commit(lines_, selected_row_);
    if (!built) stop_on_release_ = before;
    return built;
  });
}

Status FireEditor::Insert(int row, FireInsertChoice choice, int value) {
  return InsertAt(row, choice, value);
}

// Validates the value for the choice, builds the new line, then places it relative to `row`. X and
// Y moves are stored as a signed byte, so -1 becomes 255.
Status FireEditor::InsertAt(std::optional<int> row, FireInsertChoice choice, int value) {
  if (!macro_) return Refused("no fire macro is selected");
  std::string line;
  bool before = true;
  switch (choice) {
    case FireInsertChoice::kDelayBefore:
    case FireInsertChoice::kDelayAfter:
      if (value < 0 || value > static_cast<int>(kMaxDelayEventMs)) {
        return Refused("a delay is 0 to 2040 ms");
      }
      line = DelayLine(static_cast<std::uint32_t>(value));
      // Only the explicit "before" choices insert before; repeat start keeps the default of true
      // and repeat end sets false.
      before = choice == FireInsertChoice::kDelayBefore;
      break;
    case FireInsertChoice::kRepeatStartBefore:
      if (value < 0 || value > 255) return Refused("a repeat count is 0 to 255");
      line = RepeatStartLine(static_cast<std::uint8_t>(value));
      break;
    case FireInsertChoice::kRepeatEndAfter:
      line = RepeatEndLine();
      before = false;
      break;
    case FireInsertChoice::kXBefore:
    case FireInsertChoice::kXAfter:
    case FireInsertChoice::kYBefore:
    case FireInsertChoice::kYAfter: {
      if (value < -128 || value > 127) return Refused("a move is -128 to 127");
      const bool x = choice == FireInsertChoice::kXBefore || choice == FireInsertChoice::kXAfter;
      line = MoveLine(x ? kEventMoveX : kEventMoveY,
                      static_cast<std::uint8_t>(static_cast<std::int8_t>(value)));
      before = choice == FireInsertChoice::kXBefore || choice == FireInsertChoice::kYBefore;
      break;
    }
  }
  std::vector<std::string> lines = lines_;
  // A macro with no lines gets a default delay-mode line, so the new event still lands at index 1.
  if (lines.empty()) lines.push_back(FormatDelayModeLine({}));
  int at = 0;  // the new line's row
  // RowCount reads lines_, not the local copy. With no rows any `row` is accepted and the line
  // becomes row 0. Otherwise, for row 2 "after", at is 3 and the line goes in at index 4.
  if (RowCount() > 0) {
    if (!IsRow(row)) return Refused("no event is selected");
    at = before ? *row : *row + 1;
  }
  lines.insert(lines.begin() + at + 1, line);
  // The new line becomes the selected row when the record builds.
  return Change([&] { return Commit(std::move(lines), at); });
}

void FireEditor::OpenInsert() {
  // The panel cannot open without a record, during recording, or a second time, which would reset
  // the choice.
  if (!macro_ || recording_ || insert_open_) return;
  Change([&] {
    insert_open_ = true;
    insert_choice_ = FireInsertChoice::kDelayBefore;
  });
}

// The choice is remembered only while the panel is open, so a stale combo change cannot alter the
// next opening, which starts at kDelayBefore.
void FireEditor::SetInsertChoice(FireInsertChoice choice) {
  if (!insert_open_) return;
  Change([&] { insert_choice_ = choice; });
}

FireInsertField FireEditor::InsertFieldOf(FireInsertChoice choice) {
  switch (choice) {
    case FireInsertChoice::kDelayBefore:
    case FireInsertChoice::kDelayAfter:
      return FireInsertField::kDelay;
    case FireInsertChoice::kRepeatStartBefore:
      return FireInsertField::kRepeat;
    case FireInsertChoice::kRepeatEndAfter:
      return FireInsertField::kNone;
    case FireInsertChoice::kXBefore:
    case FireInsertChoice::kXAfter:
      return FireInsertField::kX;
    case FireInsertChoice::kYBefore:
    case FireInsertChoice::kYAfter:
      return FireInsertField::kY;
  }
  // Reached only for a value outside the enum's listed values.
  return FireInsertField::kNone;
}

FireInsertFieldText FireEditor::InsertFieldText(FireInsertField field) {
  switch (field) {
    case FireInsertField::kDelay:
      return {"Str417", kDelayFieldRule};
    case FireInsertField::kRepeat:
      return {"Str859", kRepeatStartFieldRule};
    case FireInsertField::kX:
      return {"Str444", kAxisFieldRule};
    case FireInsertField::kY:
      return {"Str445", kAxisFieldRule};
    case FireInsertField::kNone:
      break;
  }
  // kNone gets an empty caption and a default rule.
  return {"", {}};
}

// Inserts at the current row selection; none selected is allowed only while the macro has no rows.
// The panel closes only on success, so a refused value can be corrected.
Status FireEditor::InsertOk(int value) {
  if (!insert_open_) return Refused("the insert panel is not open");
  return Change([&] {
    Status inserted = InsertAt(selected_row_, insert_choice_, value);
    if (inserted) CancelInsert();
    return inserted;
  });
}

void FireEditor::CancelInsert() {
  Change([&] { insert_open_ = false; });
}

// Works on a copy. Deleting a press also removes the first later release with the same button
// name, and deleting a release removes the nearest earlier press with that name. Pairs are matched
// by name only.
Status FireEditor::Delete(std::optional<int> row) {
  if (!macro_ || !IsRow(row)) return Refused("no event is selected");
  std::vector<std::string> lines = lines_;
  const std::size_t index = static_cast<std::size_t>(*row) + 1;
  const auto type = EventLineTypeOf(lines[index]);
  const std::string name = ButtonName(lines[index]);
  std::size_t first_deleted = index;
  std::optional<std::size_t> partner;
  if (type == EventLineType::kPress) {
    for (std::size_t i = index + 1; i < lines.size() && !partner; ++i) {
      if (EventLineTypeOf(lines[i]) == EventLineType::kRelease && ButtonName(lines[i]) == name) {
        partner = i;
      }
    }
  } else if (type == EventLineType::kRelease) {
    for (std::size_t i = index - 1; i >= 1 && !partner; --i) {
      if (EventLineTypeOf(lines[i]) == EventLineType::kPress && ButtonName(lines[i]) == name) {
        partner = i;
      }
    }
  }
  if (partner) {
    first_deleted = std::min(index, *partner);
    // The later of the two lines is erased first, so the earlier index still points at its line.
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(std::max(index, *partner)));
  }
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(first_deleted));
  const bool any_left = lines.size() > 1;
  // The row before the first deleted one, or the first row that is left.
  std::optional<int> selected;
  if (first_deleted >= 2) {
    selected = static_cast<int>(first_deleted) - 2;
  } else if (any_left) {
    selected = 0;
  }
  return Change([&] { return Commit(std::move(lines), selected); });
}

// Returns no dialog for lines whose type cannot be decoded, and for buttons and repeat ends,
// matching the cases Edit refuses.
std::optional<FireEditDialog> FireEditor::EditDialogOf(std::optional<int> row) const {
  if (!macro_ || !IsRow(row)) return std::nullopt;
  const auto type = EventLineTypeOf(lines_[static_cast<std::size_t>(*row) + 1]);
  if (!type) return std::nullopt;
  switch (*type) {
    case EventLineType::kDelay:
      return FireEditDialog{"Str521", kDelayFieldRule};
    case EventLineType::kMoveXPositive:
    case EventLineType::kMoveXNegative:
    case EventLineType::kMoveYPositive:
    case EventLineType::kMoveYNegative:
      return FireEditDialog{"Str523", kAxisFieldRule};
    case EventLineType::kRepeatStart:
      return FireEditDialog{"Str523", kRepeatStartFieldRule};
    default:
      return std::nullopt;
  }
}

// Replaces the line in a copy with a fresh line of the same kind. A move may switch sign, since
// MoveLine is given the signed value. The edited row stays selected.
Status FireEditor::Edit(int row, int value) {
  if (!macro_ || !IsRow(row)) return Refused("no event is selected");
  std::vector<std::string> lines = lines_;
  std::string& line = lines[static_cast<std::size_t>(row) + 1];
  const auto type = EventLineTypeOf(line);
  if (!type) return Refused("this line cannot be edited");
  switch (*type) {
    case EventLineType::kDelay:
      if (value < 0 || value > static_cast<int>(kMaxDelayEventMs)) {
        return Refused("a delay is 0 to 2040 ms");
      }
      line = DelayLine(static_cast<std::uint32_t>(value));
      break;
    case EventLineType::kMoveXPositive:
    case EventLineType::kMoveXNegative:
    case EventLineType::kMoveYPositive:
    case EventLineType::kMoveYNegative: {
      if (value < -128 || value > 127) return Refused("a move is -128 to 127");
      const bool x =
          *type == EventLineType::kMoveXPositive || *type == EventLineType::kMoveXNegative;
      line = MoveLine(x ? kEventMoveX : kEventMoveY,
                      static_cast<std::uint8_t>(static_cast<std::int8_t>(value)));
      break;
    }
    case EventLineType::kRepeatStart:
      if (value < 0 || value > 255) return Refused("a repeat count is 0 to 255");
      line = RepeatStartLine(static_cast<std::uint8_t>(value));
      break;
    default:
      return Refused("a button or a repeat end has no value to edit");
  }
  return Change([&] { return Commit(std::move(lines), row); });
}

// An empty list is given a default delay-mode line, as InsertAt does. The selection is cleared
// because the old row numbers no longer apply.
Status FireEditor::SetLines(std::vector<std::string> lines) {
  if (!macro_) return Refused("no fire macro is selected");
  if (lines.empty()) lines.push_back(FormatDelayModeLine({}));
  return Change([&] { return Commit(std::move(lines), std::nullopt); });
}

void FireEditor::SetDelayMode(FireDelayMode mode) {
  if (recording_) return;
  Change([&] { delay_mode_ = mode; });
}

// Any non-digit rejects the whole text without a change. The running value saturates at 100000 so
// long inputs cannot overflow, and the shown text is capped at kMaxDelayEventMs: "99999999" shows
// the cap, while "" stays empty.
void FireEditor::SetFixedDelay(std::string_view text) {
  if (!FixedDelayEditable()) return;
  std::uint32_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return;
    value = std::min<std::uint32_t>(value * 10 + static_cast<std::uint32_t>(c - '0'), 100000);
  }
  std::string shown =
      text.empty() ? std::string() : std::to_string(std::min(value, kMaxDelayEventMs));
  Change([&] { fixed_delay_text_ = std::move(shown); });
}

void FireEditor::RecordingStarted() {
  if (!macro_ || insert_open_) return;
  Change([&] { StartRecording(); });
}

// Starting a recording discards the macro at once: lines_ becomes only the mode line and the
// record's bytes in the working copy are zeroed before any event arrives. kNone keeps the default
// mode line, and an empty fixed text records 0 ms.
void FireEditor::StartRecording() {
  recording_ = true;
  first_recorded_ = true;
  DelayModeLine mode_line;
  if (delay_mode_ == FireDelayMode::kFixed) {
    mode_line.mode = MacroDelayMode::kFixed;
    mode_line.fixed_delay_ms = ParseNumber(fixed_delay_text_).value_or(0);
  } else if (delay_mode_ == FireDelayMode::kRecorded) {
    mode_line.mode = MacroDelayMode::kRecorded;
  }
  lines_ = {FormatDelayModeLine(mode_line)};
  selected_row_.reset();
  FireRecordSpan record = FireRecordOf(copies_.fire_records, *macro_);
  std::fill(record.begin(), record.end(), 0);
  raw_text_.clear();
}

// Non-left-button lines and lines that do not decode to one byte are skipped but still answered
// true. False is returned only when a left-button line cannot fit the record.
bool FireEditor::LineRecorded(const std::string& line, std::uint32_t ms_since_previous) {
  if (!recording_) return false;
  const auto bytes = EventLineBytes(line);
  // Only the left button is recorded into a fire macro.
  if (!bytes || bytes->size() != 1 ||
      (bytes->front() != kEventLeftDown && bytes->front() != kEventLeftUp)) {
    return true;
  }
  const bool press = bytes->front() == kEventLeftDown;
  std::vector<std::string> delays;
  // The first recorded event gets no pause before it. Later events get the measured gap (capped at
  // kMaxRecordedDelayMs), the fixed delay, or nothing.
  if (!first_recorded_) {
    switch (delay_mode_) {
      case FireDelayMode::kRecorded:
        delays = DelayLinesFor(std::min(ms_since_previous, kMaxRecordedDelayMs));
        break;
      case FireDelayMode::kFixed:
        delays = DelayLinesFor(ParseNumber(fixed_delay_text_).value_or(0));
        break;
      case FireDelayMode::kNone:
        break;
    }
  }
  auto with = [&](const std::vector<std::string>& before) {
    std::vector<std::string> lines = lines_;
    lines.insert(lines.end(), before.begin(), before.end());
    lines.push_back(line);
    return lines;
  };
  std::vector<std::string> lines = with(delays);
  if (press) {
    // A press is taken only while its release still fits after it, so the record never ends
    // with the button held down.
    std::vector<std::string> released = lines;
    released.push_back(*MouseButtonLine(kEventLeftUp));
    if (!BuildFireRecord(released, stop_on_release_)) return false;
  } else if (!BuildFireRecord(lines, stop_on_release_)) {
    // The release of a recorded press always fits, if need be without the pause before it.
    lines = with({});
    if (!BuildFireRecord(lines, stop_on_release_)) return false;
  }
  Change([&] {
    first_recorded_ = false;
    lines_ = std::move(lines);
  });
  return true;
}

void FireEditor::RecordingStopped() {
  if (!recording_) return;
  Change([&] {
    recording_ = false;
    // The lines were checked as they came, so they build.
    (void)Commit(lines_, selected_row_);
  });
}

// Splits a pause into full-length delay lines plus a remainder line. Assuming the 2040 ms cap the
// refusals name, 5000 ms gives 2040, 2040 and 920. A multiple of the cap adds no zero line.
std::vector<std::string> FireEditor::DelayLinesFor(std::uint32_t ms) const {
  if (ms <= kMaxDelayEventMs) return {DelayLine(ms)};
  std::vector<std::string> lines(ms / kMaxDelayEventMs, DelayLine(kMaxDelayEventMs));
  if (ms % kMaxDelayEventMs != 0) lines.push_back(DelayLine(ms % kMaxDelayEventMs));
  return lines;
}

// Requires macro_ to be set; every caller checks it first, or records only after a checked start.
// Nothing in the editor or working copy is touched until the build succeeds. The new bytes then
// overwrite the record span, and lines, selection and raw text are set from the same build.
Status FireEditor::Commit(std::vector<std::string> lines, std::optional<int> selected_row) {
  auto record = BuildFireRecord(lines, stop_on_release_);
  if (!record) return record.error();
  FireRecordSpan target = FireRecordOf(copies_.fire_records, *macro_);
  std::copy(record->begin(), record->end(), target.begin());
  MatchFirePointerType(copies_.fire_records, copies_.fire_codes, *macro_);
  lines_ = std::move(lines);
  selected_row_ = selected_row;
  raw_text_ = FireRecordHexText(*record);
  return Ok();
}

}  // namespace zelt
