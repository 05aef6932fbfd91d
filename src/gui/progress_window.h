#pragma once
// The progress window: a small borderless, always-on-top window with a turning wait animation,
// shown centred on the main window, 40 pixels lower, while a flow talks to the mouse.

#include <QTimer>
#include <QWidget>

namespace zelt::gui {

class ProgressWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 206;
  static constexpr int kHeight = 196;

  explicit ProgressWindow(QWidget* owner);
  // Shows the window over `owner`'s centre, 40 pixels lower, and turns the animation.
  void ShowOver(const QWidget& owner);
  void HideWindow();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QTimer frames_;
  int frame_ = 0;
};

}  // namespace zelt::gui
