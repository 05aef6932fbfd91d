#pragma once
// A click on any widget (a caption label, a picture) as one call: the left button released over
// the widget that took the press.

#include <QObject>
#include <QWidget>
#include <functional>

namespace zelt::gui {

class ClickFilter : public QObject {
  Q_OBJECT
 public:
  // The filter belongs to `widget` and calls `action` on each click on it.
  static void OnClick(QWidget* widget, std::function<void()> action);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ClickFilter(QWidget* widget, std::function<void()> action);
  std::function<void()> action_;
};

}  // namespace zelt::gui
