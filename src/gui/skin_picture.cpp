/*
 * ArtPixmap loads the generated pictures from the art resource, which it registers on first use;
 * SkinPicture draws one such pixmap at its own size. Its mouse handlers turn left-button presses,
 * double clicks and moves past the drag distance into signals, with press_at_ holding the press
 * point so that a drag is reported once per press.
 */
#include "gui/skin_picture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

// The pictures are compiled into a static library, so their resource is registered by hand.
static void InitArtResource() { Q_INIT_RESOURCE(art); }

namespace zelt::gui {

QPixmap ArtPixmap(const QString& picture) {
  // The static's initialiser runs exactly once, before the first picture is loaded.
  static const bool registered = (InitArtResource(), true);
  (void)registered;
  return QPixmap(":/art/" + picture + ".png");
}

SkinPicture::SkinPicture(const QString& object_name, QWidget* parent) : QWidget(parent) {
  setObjectName(object_name);
  setAttribute(Qt::WA_TranslucentBackground);
}

void SkinPicture::SetPicture(const QString& picture) {
  // The same name again does nothing: no reload, resize or repaint.
  if (picture == picture_) return;
  picture_ = picture;
  pixmap_ = ArtPixmap(picture);
  // The widget takes the size in device-independent pixels: a 64-pixel pixmap at ratio 2 gives a
  // 32-wide widget.
  resize(pixmap_.deviceIndependentSize().toSize());
  update();
}

void SkinPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(QPoint(0, 0), pixmap_);
}

void SkinPicture::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    press_at_ = event->position().toPoint();
    emit pressed();
  }
  QWidget::mousePressEvent(event);
}

void SkinPicture::mouseMoveEvent(QMouseEvent* event) {
  // Example: 3 pixels right and 2 down is a Manhattan length of 5, compared with the platform's
  // drag distance.
  if (press_at_ && (event->buttons() & Qt::LeftButton) &&
      (event->position().toPoint() - *press_at_).manhattanLength() >=
          QApplication::startDragDistance()) {
    // Clearing the press point makes dragged fire once per press; later moves are ignored until
    // the next press.
    press_at_.reset();
    emit dragged();
  }
  QWidget::mouseMoveEvent(event);
}

void SkinPicture::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) press_at_.reset();
  QWidget::mouseReleaseEvent(event);
}

void SkinPicture::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit doubleClicked();
  QWidget::mouseDoubleClickEvent(event);
}

}  // namespace zelt::gui
