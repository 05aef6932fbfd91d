/*
 * Draws a value as a thumb over a repeated ruler and turns pointer positions into offsets along
 * the ruler. The track is the widget's width less one thumb width, so the thumb's left edge runs
 * from 0 to Track(); XOf and ValueAt convert between values and that range in both directions.
 */
#include "gui/skin_slider.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "gui/skin_picture.h"

namespace zelt::gui {

SkinSlider::SkinSlider(const QString& object_name, int width, QWidget* parent)
    : QWidget(parent), ruler_(ArtPixmap("Slider_Ruler")), thumb_(ArtPixmap("Slider_Thumb")) {
  setObjectName(object_name);
  setAttribute(Qt::WA_TranslucentBackground);
  resize(width, ruler_.deviceIndependentSize().toSize().height());
  setCursor(Qt::PointingHandCursor);
}

void SkinSlider::SetMaximum(int maximum) {
  // The maximum is at least 1 so ValueAt and XOf never divide by zero; the current value is
  // clamped again to the new maximum.
  maximum_ = std::max(1, maximum);
  SetValue(value_);
}

void SkinSlider::SetValue(int value) {
  value = std::clamp(value, 0, maximum_);
  if (value == value_) return;
  value_ = value;
  update();
}

int SkinSlider::Track() const {
  // Example: width 200 with a 20-wide thumb gives a track of 180; at least 1 even when the thumb
  // is wider than the widget.
  return std::max(1, width() - thumb_.deviceIndependentSize().toSize().width());
}

void SkinSlider::SetTrackLength(int pixels) {
  resize(std::max(1, pixels) + thumb_.deviceIndependentSize().toSize().width(), height());
}

// Example: maximum 1000, track 180, x = 90 gives 90 * 1000 / 180 = 500; x below 0 or past the
// track clamps to 0 or the maximum.
int SkinSlider::ValueAt(int x) const { return std::clamp(x * maximum_ / Track(), 0, maximum_); }

// Multiplying before dividing keeps precision: value 500 of 1000 on a track of 180 gives 90.
int SkinSlider::XOf(int value) const { return Track() * std::clamp(value, 0, maximum_) / maximum_; }

void SkinSlider::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QSize thumb = thumb_.deviceIndependentSize().toSize();
  // The ruler starts half a thumb in, so the thumb's centre sits over the ruler's point for its
  // value.
  painter.drawTiledPixmap(QRect(thumb.width() / 2, 0, Track(), height()), ruler_);
  // The part up to the thumb is lit.
  const int x = XOf(value_);
  painter.fillRect(QRect(thumb.width() / 2, height() / 2 - 2, x, 4), QColor(0xe6, 0x28, 0x3c));
  painter.drawPixmap(QPoint(x, (height() - thumb.height()) / 2), thumb_);
}

int SkinSlider::RulerX(const QMouseEvent* event) const {
  // Half a thumb is taken off so the offset matches the thumb's left edge: a press on the thumb's
  // centre at value 0 reports 0.
  return static_cast<int>(event->position().x()) -
         thumb_.deviceIndependentSize().toSize().width() / 2;
}

void SkinSlider::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) emit dragged(RulerX(event));
}

void SkinSlider::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit released(RulerX(event));
}

}  // namespace zelt::gui
