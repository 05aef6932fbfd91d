#pragma once
// A skinned slider: the ruler picture repeated along its width and the thumb picture at the
// value. It only shows a value; where a release lands is reported as a pixel offset, and the
// editor behind it decides the value (it snaps).

#include <QPixmap>
#include <QWidget>

namespace zelt::gui {

class SkinSlider : public QWidget {
  Q_OBJECT
 public:
  SkinSlider(const QString& object_name, int width, QWidget* parent);

  int value() const { return value_; }
  int maximum() const { return maximum_; }
  void SetMaximum(int maximum);
  // Values beyond the maximum put the thumb at the maximum.
  void SetValue(int value);
  // The ruler's length from the thumb's first place to its last, in pixels.
  void SetTrackLength(int pixels);
  // The value drawn at `x` pixels from the ruler's left end (for a label that follows a drag).
  int ValueAt(int x) const;
  // Where the thumb of `value` stands, in pixels from the ruler's left end.
  int XOf(int value) const;

 signals:
  // The pointer moved with the button held, or was released, at `x` pixels from the ruler's
  // left end.
  void dragged(int x);
  void released(int x);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int RulerX(const QMouseEvent* event) const;
  int Track() const;

  QPixmap ruler_;
  QPixmap thumb_;
  int value_ = 0;
  int maximum_ = 1000;
};

}  // namespace zelt::gui
