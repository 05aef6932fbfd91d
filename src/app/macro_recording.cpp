#include "app/macro_recording.h"

#include <string>
#include <vector>

#include "macros/macro_record.h"

namespace zelt {

bool MacroRecording::Holds(std::string_view control) const {
  if (recording()) return control == "Gb_Delay";
  if (!inserting()) return false;
  return control == "CB_Insert" || control == "Btn_OK" || control == "Btn_Cancel" ||
         control == "IB_InsertRecDelay" || control == "IB_InsertDelayTime" ||
         control == "IB_InsertNoDelay";
}
namespace {

RecorderDelay RecorderDelayOf(const DelayModeLine& delay) {
  return {delay.mode, delay.fixed_delay_ms};
}

}  // namespace

MacroRecording::MacroRecording(AppState& state, FlowUi& ui, Clock& clock, InputCapture* capture,
                               MacroRecorder::Worker worker)
    : state_(state), ui_(ui), recording_(clock, capture, worker) {}

int MacroRecording::Capacity() const {
  return state_.driver_only() ? kRecordingCapacityDriver : kRecordingCapacityEeprom;
}

RecordingStart MacroRecording::StartFull() {
  ui_.CloseMenus();
  MacroEditor& editor = state_.macro_editor;
  if (recording_.running() || !editor.selected_macro() || editor.insert_panel_open()) return {};
  insert_ = false;
  const RecorderDelay delay = RecorderDelayOf(editor.RecordingDelay());
  // The room of an empty macro: what the record holds less the repeat setting's bytes.
  const auto room = MacroEventRoom({}, editor.attributes(), state_.macro_library.format());
  if (!room) return {};
  editor.ClearRecordedLines();
  RecordingStart start = recording_.Start(0, [&](MacroRecorder& recorder) {
    return recorder.StartFull(true, Capacity(), static_cast<int>(*room), delay);
  });
  if (!start.started) return start;
  SetPresenceTimer(state_, ui_, PresenceTimer::kPresence, false);
  editor.SetListsEnabled(false);
  return start;
}

LibraryChange MacroRecording::StopFull(std::optional<int> stop_key) {
  if (!recording()) return {MacroRefusal::kNothingSelected, Ok()};
  Deliver(recording_.Stop());
  MacroEditor& editor = state_.macro_editor;
  SetPresenceTimer(state_, ui_, PresenceTimer::kPresence, true);
  editor.SetListsEnabled(true);
  std::vector<std::string> lines = editor.lines();
  if (stop_key) RemoveStopKey(lines, *stop_key);
  // A recording that caught nothing still holds its delay mode.
  if (lines.empty()) lines.push_back(FormatDelayModeLine(editor.RecordingDelay()));
  return editor.CommitRecordedLines(std::move(lines));
}

void MacroRecording::CancelFull() {
  if (!recording()) return;
  recording_.Stop();
  MacroEditor& editor = state_.macro_editor;
  SetPresenceTimer(state_, ui_, PresenceTimer::kPresence, true);
  editor.SetListsEnabled(true);
  editor.LB_PCMacroNameClick(*editor.selected_macro());
}

RecordingStart MacroRecording::StartInsert() {
  MacroEditor& editor = state_.macro_editor;
  const auto at = editor.InsertRecordingLine();
  if (recording_.running() || !at || !editor.selected_macro() || !editor.selected_row()) return {};
  // The macro as its lines encode now, lines recorded earlier in this panel included.
  const MacroRecordFormat format = state_.macro_library.format();
  const auto record = EncodeMacroLines(editor.lines(), editor.attributes(), format);
  const auto room = MacroEventRoom(editor.lines(), editor.attributes(), format);
  if (!record || !room) return {};
  const int length = static_cast<int>(MacroRecordLength(*record, format).value_or(0));
  const InsertPlacement placement = editor.insert_operation() == InsertOperation::kKeyFront
                                        ? InsertPlacement::kFront
                                        : InsertPlacement::kBack;
  // The recorder counts its insert position from the first recorded line on; lines recorded
  // earlier in this panel already moved the editor's insert line.
  const int placement_offset = placement == InsertPlacement::kFront ? 1 : 2;
  const int row = static_cast<int>(*at) - placement_offset;
  const RecorderDelay delay = RecorderDelayOf(editor.InsertRecordingDelay());
  insert_ = true;
  return recording_.Start(static_cast<int>(editor.lines().size()), [&](MacroRecorder& recorder) {
    return recorder.StartInsert(Capacity(), static_cast<int>(*room), delay, length, row, placement);
  });
}

void MacroRecording::StopInsert() {
  if (inserting()) Deliver(recording_.Stop());
}

void MacroRecording::DeliverLines() { Deliver(recording_.TakeLines()); }

void MacroRecording::Deliver(const std::vector<RecordedLineOp>& ops) {
  MacroEditor& editor = state_.macro_editor;
  for (const RecordedLineOp& op : ops) {
    switch (op.kind) {
      case RecordedLineOp::Kind::kAppend:
        editor.AppendRecordedLines(std::span(&op.line, 1));
        break;
      case RecordedLineOp::Kind::kInsert:
        // The editor keeps the insert line itself, in step with the recorder's.
        editor.InsertRecordedLines(std::span(&op.line, 1));
        break;
      case RecordedLineOp::Kind::kSelect:
        // An insert recording keeps the row it started from selected: the editor places the
        // panel's lines from it.
        if (!insert_) editor.SelectRecordedRow(static_cast<std::size_t>(op.index));
        break;
    }
  }
}

}  // namespace zelt
