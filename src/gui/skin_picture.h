#pragma once
// A picture of the skin: one of the generated pictures (":/art/<name>.png"), drawn at its own
// size. State pictures are swapped by name (SetS_01 -> SetS_02). A page background also starts
// the window move and closes the menus when pressed.

#include <QPixmap>
#include <QString>
#include <QWidget>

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
  void doubleClicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QString picture_;
  QPixmap pixmap_;
};

// The pixmap of a generated picture (its @2x version on a high-density screen).
QPixmap ArtPixmap(const QString& picture);

}  // namespace zelt::gui
