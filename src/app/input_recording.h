#pragma once
// What the macro page's recorder and the fire editor's recorder share: the recorder core over a
// line queue, and the system-wide capture that feeds it while a recording runs. The owners say
// where the lines go; this class starts and stops the parts in the right order.

#include <functional>
#include <string>
#include <vector>

#include "app/recorded_line_queue.h"
#include "device/clock.h"
#include "macros/input_capture.h"
#include "macros/macro_recorder.h"
#include "util/result.h"

namespace zelt {

// What a start did.
struct RecordingStart {
  bool started = false;
  // An error when the system-wide capture could not start (no X server, no XInput2): the
  // recording runs all the same on what the window feeds input() from its own events, so it
  // works only while the window has the focus, and the window says so.
  Status capture;
  // Whether there was a system-wide capture to start at all.
  bool capture_offered = false;

  // What the window tells the user when the system-wide capture was there but did not start:
  // only what happens inside the window is recorded. Empty when there is nothing to tell.
  std::string InWindowNote() const;
};

class InputRecording {
 public:
  // `capture` may be null: then only input() feeds the recording. With Worker::kCallerDriven the
  // caller runs the recorder's mouse passes (recorder().PollMouseFlags()).
  InputRecording(Clock& clock, InputCapture* capture,
                 MacroRecorder::Worker worker = MacroRecorder::Worker::kThread);
  ~InputRecording();
  InputRecording(const InputRecording&) = delete;
  InputRecording& operator=(const InputRecording&) = delete;

  // Called on the recorder's threads when lines wait: hand a call of the owner's DeliverLines to
  // the user-interface thread, and return at once.
  void SetLinesWaiting(std::function<void()> waiting) { queue_.SetWaiting(std::move(waiting)); }
  // Called on the capture's or the worker's thread when an event found the macro full: hand a
  // call of the owner's Stop to the user-interface thread, and return at once.
  void SetEndedByBudget(std::function<void()> ended) {
    recorder_.SetEndedByBudget(std::move(ended));
  }

  // Runs `start` on the recorder over a list of `line_count` lines; when it starts, the capture
  // starts too.
  RecordingStart Start(int line_count, const std::function<bool(MacroRecorder&)>& start);
  // Capture and recorder stopped (the worker waited for); the lines still waiting.
  std::vector<RecordedLineOp> Stop();
  std::vector<RecordedLineOp> TakeLines() { return queue_.Take(); }
  bool running() const { return running_; }

  // The window's own key and button events, where the system-wide capture is missing.
  InputSink& input() { return recorder_; }
  // Set while the pointer is over a button that starts or stops a recording.
  void SetLeftClickExclusion(bool excluded) { recorder_.SetLeftClickExclusion(excluded); }
  MacroRecorder& recorder() { return recorder_; }
  const MacroRecorder& recorder() const { return recorder_; }

 private:
  InputCapture* capture_;
  RecordedLineQueue queue_;
  MacroRecorder recorder_;
  bool running_ = false;
  bool capturing_ = false;
};

}  // namespace zelt
