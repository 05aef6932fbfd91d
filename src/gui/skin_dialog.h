#pragma once
// The frame every key and input dialog shares: a borderless window filled by the skin picture
// "Msg", which sets its size and whose maroon pixels are see-through; it stays above the other
// windows, is shown without blocking the main window and stands centred on it. Key presses reach
// the dialog before any of its controls. Its texts take the language's font, and the skin's
// dialog keys place its controls and size and colour their texts.

#include <QWidget>
#include <functional>
#include <string_view>

#include "app/language.h"
#include "app/skin_layout.h"

class QKeyEvent;
class QLabel;
class QLineEdit;

namespace zelt::gui {

class SkinLabel;

class SkinDialog : public QWidget {
  Q_OBJECT
 public:
  // `owner`: the main window. `drop`: how far below the owner's middle the dialog's middle
  // stands. The dialog deletes itself once closed.
  SkinDialog(const QString& object_name, QWidget& owner, const Language& language, int drop);

  // Shows the dialog centred on its owner, active, with the keyboard in its field.
  void Open();
  // Closes without a result and without telling anyone: whoever opened the dialog has already
  // dropped what it edits.
  void Abandon();

 protected:
  // A key pressed anywhere in the dialog, before the control with the focus sees it: true when
  // the dialog took it, false to let the control have it. A key left to a control that ignores it
  // comes here once more on its way up, so leaving a key must change nothing.
  virtual bool KeyPressed(const QKeyEvent& event) = 0;
  // The dialog closes other than by handing over its result: the close mark, the window system.
  virtual void Dismissed() {}
  // Closes once the result was handed over.
  void CloseWithResult();

  QString Text(std::string_view string_id) const;
  QLabel* AddCaption(const QString& name, std::string_view string_id);
  // The input field; it has the keyboard when the dialog opens.
  QLineEdit* AddField(const QString& name);
  // A command button: `caption` over the BtnS pictures, BtnS_03 after a click; a click runs
  // `action`.
  SkinLabel* AddButton(const QString& name, std::string_view caption_id,
                       std::function<void()> action);
  // The close mark IB_Close (ExitS pictures): the dialog closes without a result.
  void AddCloseMark();
  // Places, sizes and colours the controls the skin names.
  void ApplySkin(const SkinLayout& layout);
  QLineEdit* field() const { return field_; }

  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  SkinLabel* AddPictureButton(const QString& name, const QString& pictures);

  Language language_;
  int drop_;
  QLineEdit* field_ = nullptr;
  bool finished_ = false;
};

}  // namespace zelt::gui
