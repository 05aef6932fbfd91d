/*
 * Keeps a skinned picture in step with the pointer over the label: each event updates the hover,
 * selected or clicked flag and ShowState picks the picture from them. The picture is held by
 * QPointer, so once it is deleted the label goes on working but changes no picture.
 */
#include "gui/skin_label.h"

#include <QMouseEvent>

namespace zelt::gui {

SkinLabel::SkinLabel(const QString& object_name, SkinPicture* picture, PictureStates states,
                     QWidget* parent)
    : QLabel(parent), picture_(picture), states_(std::move(states)) {
  setObjectName(object_name);
  setAlignment(Qt::AlignCenter);
  setAttribute(Qt::WA_TranslucentBackground);
  setCursor(Qt::PointingHandCursor);
  if (picture_) {
    picture_->SetPicture(states_.normal);
    setGeometry(picture_->geometry());
  }
}

void SkinLabel::SetSelected(bool selected) {
  selected_ = selected;
  ShowState();
}

void SkinLabel::ShowState() {
  if (!picture_) return;
  // The clicked picture wins, then selected, then normal; under the pointer the hover picture
  // replaces both selected and normal.
  if (clicked_ && !states_.clicked.isEmpty()) {
    picture_->SetPicture(states_.clicked);
  } else if (selected_ && !states_.selected.isEmpty()) {
    picture_->SetPicture(hovered_ ? states_.hover : states_.selected);
  } else {
    picture_->SetPicture(hovered_ ? states_.hover : states_.normal);
  }
}

void SkinLabel::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  ShowState();
  QLabel::enterEvent(event);
  emit entered();
}

void SkinLabel::leaveEvent(QEvent* event) {
  hovered_ = false;
  // Leaving clears the click, so the clicked picture shows only until the pointer leaves.
  clicked_ = false;
  ShowState();
  QLabel::leaveEvent(event);
  emit left();
}

void SkinLabel::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the label is no click, so pressing and dragging off cancels it.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    clicked_ = true;
    ShowState();
    emit clicked();
  }
  QLabel::mouseReleaseEvent(event);
}

}  // namespace zelt::gui
