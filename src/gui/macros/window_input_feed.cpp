/*
 * Passes the key and mouse-button events of one window to an InputSink while it runs. Start
 * installs this object as the window's event filter, eventFilter turns each event into a sink
 * call, and Stop removes the filter. No event is ever consumed, so the window still handles each
 * one as usual.
 */
#include "gui/macros/window_input_feed.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <optional>

#include "gui/keys/key_event_codes.h"

namespace zelt::gui {
namespace {

std::optional<MouseButton> RecordedButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return MouseButton::kLeft;
    case Qt::RightButton:
      return MouseButton::kRight;
    case Qt::MiddleButton:
      return MouseButton::kMiddle;
    case Qt::ForwardButton:
      return MouseButton::kForward;
    case Qt::BackButton:
      return MouseButton::kBackward;
    default:
      // Any other button gives no value and is not passed to the sink.
      return std::nullopt;
  }
}

}  // namespace

void WindowInputFeed::Start(QWindow* window, InputSink& sink) {
  // Stopping first means a second Start never leaves the filter on an earlier window.
  Stop();
  // With a null window the feed stays stopped and running() is false.
  if (!window) return;
  window_ = window;
  sink_ = &sink;
  window_->installEventFilter(this);
}

void WindowInputFeed::Stop() {
  if (window_) window_->removeEventFilter(this);
  window_ = nullptr;
  sink_ = nullptr;
}

bool WindowInputFeed::eventFilter(QObject* watched, QEvent* event) {
  // Events of other objects, or events that arrive after Stop, are ignored.
  if (!sink_ || watched != window_) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      const auto* key = static_cast<QKeyEvent*>(event);
      // Auto-repeat arrives as release and press pairs; the recorder counts key-downs itself.
      if (key->isAutoRepeat() && event->type() == QEvent::KeyRelease) break;
      sink_->OnKeyMessage(VirtualKeyOfEvent(*key), event->type() == QEvent::KeyPress);
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
      if (const auto button = RecordedButton(static_cast<QMouseEvent*>(event)->button())) {
        sink_->OnMouseButton(*button, event->type() == QEvent::MouseButtonPress);
      }
      break;
    default:
      break;
  }
  // False lets every event, recorded or not, go on to the window.
  return false;
}

}  // namespace zelt::gui
