#pragma once
// The transparent label over a skinned picture: it takes the pointer and the clicks, shows the
// caption, and swaps its picture between the family's normal, pointer-over and selected states.

#include <QLabel>
#include <QPointer>

#include "gui/skin_picture.h"

namespace zelt::gui {

// The pictures of one button family: SetS_01 / SetS_02 / SetS_03 and the like.
struct PictureStates {
  QString normal;
  QString hover;
  QString selected;      // empty when the family has no selected state
  QString clicked = {};  // shown after a click until the pointer leaves; empty when none
};

class SkinLabel : public QLabel {
  Q_OBJECT
 public:
  SkinLabel(const QString& object_name, SkinPicture* picture, PictureStates states,
            QWidget* parent);

  SkinPicture* picture() const { return picture_; }
  // Selected labels show the selected picture and keep it under the pointer.
  void SetSelected(bool selected);
  bool selected() const { return selected_; }

 signals:
  void clicked();
  void entered();
  void left();

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void ShowState();

  QPointer<SkinPicture> picture_;
  PictureStates states_;
  bool selected_ = false;
  bool hovered_ = false;
  bool clicked_ = false;
};

}  // namespace zelt::gui
