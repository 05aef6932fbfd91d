/*
 * Turns a left-button release inside a widget's own rectangle into a call of a stored action,
 * through an event filter that the widget owns and that OnClick installs.
 */
#include "gui/click_filter.h"

#include <QMouseEvent>

namespace zelt::gui {

ClickFilter::ClickFilter(QWidget* widget, std::function<void()> action)
    : QObject(widget), action_(std::move(action)) {}

void ClickFilter::OnClick(QWidget* widget, std::function<void()> action) {
  widget->installEventFilter(new ClickFilter(widget, std::move(action)));
  widget->setCursor(Qt::PointingHandCursor);
}

bool ClickFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const auto* widget = static_cast<QWidget*>(watched);
    if (mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint())) {
      action_();
    }
  }
  // Returning false lets the widget still handle the release itself.
  return false;
}

}  // namespace zelt::gui
