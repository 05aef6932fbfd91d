/*
 * Draws a small frameless tool window that stays on top and shows without taking activation. It
 * paints a rounded dark panel and twelve spokes, and a timer moves the bright spoke every 80 ms.
 * ShowOver places the window and starts the timer; HideWindow stops the timer and hides it.
 */
#include "gui/progress_window.h"

#include <QKeyEvent>
#include <QPainter>

namespace zelt::gui {

namespace {
constexpr int kFrames = 12;
constexpr int kFrameMs = 80;
}  // namespace

ProgressWindow::ProgressWindow(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("FormLoading");
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFixedSize(kWidth, kHeight);
  frames_.setInterval(kFrameMs);
  connect(&frames_, &QTimer::timeout, this, [this] {
    // The frame wraps from 11 back to 0, and update schedules a repaint with the new frame.
    frame_ = (frame_ + 1) % kFrames;
    update();
  });
}

void ProgressWindow::ShowOver(const QWidget& owner) {
  const QRect frame = owner.frameGeometry();
  move(frame.center().x() - kWidth / 2, frame.center().y() - kHeight / 2 + 40);
  frames_.start();
  show();
  raise();
}

void ProgressWindow::HideWindow() {
  // Stopping the timer first means no frames advance or repaint while the window is hidden.
  frames_.stop();
  hide();
}

void ProgressWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x12, 0x14, 0x19, 230));
  painter.drawRoundedRect(QRectF(3, 2, 200, 192), 18, 18);
  // Twelve spokes, the current one brightest, fading behind it.
  const QPointF centre(width() / 2.0, height() / 2.0);
  for (int i = 0; i < kFrames; ++i) {
    // age counts how many steps ago spoke i was current. With frame_ 3, spoke 3 has age 0 and
    // alpha 255, and spoke 4 has age 11 and alpha 57.
    const int age = (frame_ - i + kFrames) % kFrames;
    QColor spoke(0xe6, 0x28, 0x3c, 255 - age * 18);
    painter.save();
    painter.translate(centre);
    painter.rotate(i * 360.0 / kFrames);
    painter.setBrush(spoke);
    painter.drawRoundedRect(QRectF(-4, -62, 8, 26), 4, 4);
    painter.restore();
  }
}

// Every key press is accepted here, so keys pressed while this window has focus go no further.
void ProgressWindow::keyPressEvent(QKeyEvent* event) { event->accept(); }

}  // namespace zelt::gui
