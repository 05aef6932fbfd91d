#pragma once
// A picture of the skin: one of the generated pictures (":/art/<name>.png"), drawn at its own
// size. State pictures are swapped by name (SetS_01 -> SetS_02). A page background closes the
// menus when pressed and moves the window when dragged: the move starts only once the pointer
// moved, since the window manager takes the pointer for it, so a double click still arrives.

#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <optional>

namespace zelt::gui {

class SkinPicture : public QWidget {
  Q_OBJECT
 public:
  SkinPicture(const QString& object_name, QWidget* parent);

  // Shows the picture `picture` ("SetS_03") and takes its size.
  void SetPicture(const QString& picture);
  const QString& picture() const { return picture_; }

 signals:
  void pressed();
  // The left button went down here and the pointer then moved by the drag distance.
  void dragged();
  void doubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QString picture_;
  QPixmap pixmap_;
  // Where the left button went down, while it is down and no drag was reported.
  std::optional<QPoint> press_at_;
};

// The pixmap of a generated picture (its @2x version on a high-density screen).
QPixmap ArtPixmap(const QString& picture);

}  // namespace zelt::gui
