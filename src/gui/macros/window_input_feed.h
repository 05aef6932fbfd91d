#pragma once
// The in-window capture of a recording where no system-wide capture can be had: the key and
// mouse-button events of the window itself go to the recorder's input, as the system-wide capture
// would deliver them. It watches the window's native window, which sees each event once before it
// is handed to a widget.

#include <QObject>
#include <QPointer>
#include <QWindow>

#include "macros/input_sink.h"

namespace zelt::gui {

class WindowInputFeed : public QObject {
  Q_OBJECT
 public:
  explicit WindowInputFeed(QObject* parent) : QObject(parent) {}

  // Starts feeding `sink` from the events of `window` until Stop.
  void Start(QWindow* window, InputSink& sink);
  void Stop();
  bool running() const { return sink_ != nullptr; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWindow> window_;
  InputSink* sink_ = nullptr;
};

}  // namespace zelt::gui
