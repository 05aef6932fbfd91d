#pragma once
// The macro page's two recordings, bound to the macro editor: Record (Btn_Start) replaces the
// selected macro's lines and saves the library when it stops; the insert panel's Record
// (Btn_InsertStart, on Insert Key Front / Back) puts its lines before or after the selected row,
// which the panel's OK commits and its Cancel drops.
//
// A window binds:
//   Btn_StartClick         recording() ? StopFull() : StartFull(); caption StartCaptionId(),
//                          image StartPicture()
//   Btn_InsertStartClick   inserting() ? StopInsert() : StartInsert(); caption
//                          InsertStartCaptionId()
//   every control          enabled only when the editor enables it and !Holds(name)
//   pointer over Btn_Start, Btn_InsertStart, Btn_New, Btn_Delete (and the fire editor's record
//                          button)   SetLeftClickExclusion(true / false)
//   lines waiting          SetLinesWaiting(post): post DeliverLines() to the UI thread
//   budget spent           SetEndedByBudget(post): post StopFull() / StopInsert() to the UI
//                          thread, and tell the user the macro is full (ended_full())
//   no system-wide capture RecordingStart::capture holds the error; the window feeds input()
//                          from its own key and button events and says recording works only
//                          while it has the focus.

#include <functional>
#include <optional>
#include <string_view>

#include "app/app_state.h"
#include "app/flow_ui.h"
#include "app/input_recording.h"
#include "macros/macro_library.h"

namespace zelt {

class MacroRecording {
 public:
  MacroRecording(AppState& state, FlowUi& ui, Clock& clock, InputCapture* capture,
                 MacroRecorder::Worker worker = MacroRecorder::Worker::kThread);

  void SetLinesWaiting(std::function<void()> waiting) {
    recording_.SetLinesWaiting(std::move(waiting));
  }
  void SetEndedByBudget(std::function<void()> ended) {
    recording_.SetEndedByBudget(std::move(ended));
  }

  // Btn_Start on Record: nothing without a selected macro or while the insert panel is open. The
  // presence timer stops, the lists are disabled and the open macro's lines are emptied for the
  // recorded ones.
  RecordingStart StartFull();
  // Btn_Start on Stop (or the budget spent): the lines are encoded into the macro and the library
  // saved; lists and presence timer back on. `stop_key`: the key whose press stopped the
  // recording, which is not part of the macro.
  LibraryChange StopFull(std::optional<int> stop_key = {});
  // A full recording abandoned (the window closes, the command line's capture is missing): the
  // macro shows its stored lines again and nothing is saved.
  void CancelFull();
  // Btn_InsertStart on Record: only while the insert panel is on Insert Key Front or Back with a
  // selected row, and the macro's record leaves room.
  RecordingStart StartInsert();
  // Btn_InsertStart on Stop: the lines stay in place until the panel's OK or Cancel.
  void StopInsert();

  // On the user-interface thread: the lines recorded so far go into the editor.
  void DeliverLines();

  // True after a recording that ended by itself because the macro was full, until the next
  // start: the window and the command line tell the user.
  bool ended_full() const { return recording_.recorder().full(); }

  bool recording() const { return recording_.running() && !insert_; }
  bool inserting() const { return recording_.running() && insert_; }
  // Str400 "Record" / Str401 "Stop".
  std::string_view StartCaptionId() const { return recording() ? "Str401" : "Str400"; }
  std::string_view InsertStartCaptionId() const { return inserting() ? "Str401" : "Str400"; }
  std::string_view StartPicture() const { return recording() ? "MacroS_04" : "MacroS_03"; }
  // A control a running recording keeps waiting: the delay and repeat group while Record runs
  // (the recording reads its options), the insert panel's operation list, OK, Cancel and delay
  // options while the insert panel's Record runs.
  bool Holds(std::string_view control) const;

  void SetLeftClickExclusion(bool excluded) { recording_.SetLeftClickExclusion(excluded); }
  InputSink& input() { return recording_.input(); }
  InputRecording& core() { return recording_; }

 private:
  int Capacity() const;
  void Deliver(const std::vector<RecordedLineOp>& ops);

  AppState& state_;
  FlowUi& ui_;
  InputRecording recording_;
  bool insert_ = false;
};

}  // namespace zelt
