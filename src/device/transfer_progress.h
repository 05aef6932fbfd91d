#pragma once
// What a block transfer tells the screen while it runs: the progress window before each chunk,
// the chunks done so far, and a chance for pending window messages to run. Every method has a
// do-nothing default; the command line shows a bar, the window its progress window.

namespace zelt {

class TransferProgress {
 public:
  virtual ~TransferProgress() = default;

  // Lets pending window messages run (the message pump), without user input.
  virtual void ProcessMessages() {}
  // The small progress window, centred on the main window; shown before each chunk of a transfer
  // and hidden by the flow that started it.
  virtual void ShowProgress() {}
  // `done` of `total` chunks of the running block transfer have moved.
  virtual void ReportProgress(unsigned /*done*/, unsigned /*total*/) {}
};

}  // namespace zelt
