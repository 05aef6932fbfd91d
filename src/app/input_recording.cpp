/*
 * Runs a recording in a fixed order: Start clears the line queue, lets the caller start the
 * recorder, and only then starts the capture. Stop undoes this in reverse and returns the lines
 * still queued; the destructor calls Stop.
 */
#include "app/input_recording.h"

namespace zelt {

InputRecording::InputRecording(Clock& clock, InputCapture* capture, MacroRecorder::Worker worker)
    : capture_(capture), recorder_(clock, queue_, worker) {}

InputRecording::~InputRecording() { Stop(); }

std::string RecordingStart::InWindowNote() const {
  // The note shows only after a capture was offered but failed to start. No capture at all, or no
  // start, means nothing to tell.
  if (!started || !capture_offered || capture.ok()) return "";
  return "Recording takes only what happens inside this window (" + capture.error().reason + ").";
}

RecordingStart InputRecording::Start(int line_count,
                                     const std::function<bool(MacroRecorder&)>& start) {
  RecordingStart result;
  // A second Start while one runs returns a result with started false, and the queue is not reset.
  if (running_) return result;
  queue_.Reset(line_count);
  if (!start(recorder_)) return result;
  running_ = true;
  result.started = true;
  if (!capture_) {
    result.capture = Error{"input capture", "no system-wide capture on this platform"};
    return result;
  }
  result.capture_offered = true;
  result.capture = capture_->Start(recorder_);
  capturing_ = result.capture.ok();
  return result;
}

std::vector<RecordedLineOp> InputRecording::Stop() {
  // The capture is stopped first, so it feeds no more events to a recorder that is stopping.
  if (capturing_) capture_->Stop();
  capturing_ = false;
  recorder_.Stop();
  running_ = false;
  return queue_.Take();
}

}  // namespace zelt
