#include "app/fire_recording.h"

#include "config/event_line.h"
#include "util/hex.h"

namespace zelt {

FireRecording::FireRecording(FireEditor& editor, Clock& clock, InputCapture* capture,
                             MacroRecorder::Worker worker)
    : editor_(editor), recording_(clock, capture, worker) {}

RecordingStart FireRecording::Start() {
  if (recording_.running() || !editor_.selected_record()) return {};
  pending_delay_ms_ = 0;
  full_ = false;
  // The core records in real time whatever the editor's mode, so the editor learns the time
  // between events; a budget and a room it never reaches leave the limit to the record's size.
  RecordingStart start = recording_.Start(0, [](MacroRecorder& recorder) {
    return recorder.StartFull(true, kRecordingCapacityDriver, kRecordingCapacityDriver,
                              {MacroDelayMode::kRecorded, 0}, RecordedInput::kLeftButtonOnly);
  });
  if (start.started) editor_.RecordingStarted();
  return start;
}

void FireRecording::Stop() {
  if (!recording_.running()) return;
  Deliver(recording_.Stop());
  editor_.RecordingStopped();
}

void FireRecording::DeliverLines() {
  if (!Deliver(recording_.TakeLines())) Stop();
}

bool FireRecording::Deliver(const std::vector<RecordedLineOp>& ops) {
  for (const RecordedLineOp& op : ops) {
    if (full_ || op.kind == RecordedLineOp::Kind::kSelect) continue;
    // The core's delay-mode line: the editor writes its own.
    if (ParseDelayModeLine(op.line)) continue;
    if (EventLineTypeOf(op.line) == EventLineType::kDelay) {
      pending_delay_ms_ += ParseNumber(op.line.substr(2)).value_or(0);
      continue;
    }
    full_ = !editor_.LineRecorded(op.line, pending_delay_ms_);
    pending_delay_ms_ = 0;
  }
  return !full_;
}

}  // namespace zelt
