#pragma once
// The hidden fire editor's recorder: the left button only, fed to the editor through its
// FireRecordingSink. The core measures the time between presses and releases (capped at
// 10200 ms); the editor turns it into delay lines by its own delay mode and stops taking lines
// where the record is full, which ends the recording.
//
// A window binds:
//   Btn_FireStart          recording() ? Stop() : Start(); caption FireEditor::RecordCaptionId()
//   pointer over Btn_FireStart   SetLeftClickExclusion(true / false)
//   lines waiting          SetLinesWaiting(post): post DeliverLines() to the UI thread
//   no system-wide capture as for the macro page's recorder (RecordingStart::capture, input())

#include <cstdint>
#include <functional>

#include "app/input_recording.h"
#include "fire/fire_editor.h"

namespace zelt {

class FireRecording {
 public:
  FireRecording(FireEditor& editor, Clock& clock, InputCapture* capture,
                MacroRecorder::Worker worker = MacroRecorder::Worker::kThread);

  void SetLinesWaiting(std::function<void()> waiting) {
    recording_.SetLinesWaiting(std::move(waiting));
  }

  // Nothing without a selected record. The editor clears its list and the record.
  RecordingStart Start();
  // The editor builds the record from what was recorded.
  void Stop();
  // On the user-interface thread: the presses and releases recorded so far go to the editor; a
  // full record stops the recording.
  void DeliverLines();

  bool recording() const { return recording_.running(); }
  void SetLeftClickExclusion(bool excluded) { recording_.SetLeftClickExclusion(excluded); }
  InputSink& input() { return recording_.input(); }
  InputRecording& core() { return recording_; }

 private:
  // False once the editor took no more.
  bool Deliver(const std::vector<RecordedLineOp>& ops);

  FireEditor& editor_;
  InputRecording recording_;
  // Delay lines the core recorded since the last press or release.
  std::uint32_t pending_delay_ms_ = 0;
  bool full_ = false;
};

}  // namespace zelt
