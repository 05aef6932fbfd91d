/*
 * Builds a frameless modal dialog that shows one message, wrapped and centred, in the given font
 * family at 11 points, with a single default button that accepts the dialog.
 */
#include "gui/message_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelt::gui {

MessageDialog::MessageDialog(const QString& text, const QString& font_family,
                             const QString& ok_caption, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName("FormMessageDialog");
  setModal(true);
  setStyleSheet(
      "QDialog { background: #15171d; border: 1px solid #e6283c; }"
      "QLabel { color: #d6dbe4; padding: 8px; }"
      "QPushButton { color: #d6dbe4; background: #262a34; border: 1px solid #3a404e;"
      " min-width: 90px; padding: 5px; }"
      "QPushButton:hover { border-color: #e6283c; }");
  QFont font(font_family);
  font.setPointSize(11);
  setFont(font);
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(text, this);
  label->setObjectName("lbl_Message");
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignCenter);
  // The minimum width keeps short messages from shrinking the dialog. Word wrap lets long messages
  // grow downward instead of widening it.
  label->setMinimumWidth(320);
  layout->addWidget(label);
  // An empty caption falls back to "OK", so the button never shows blank text.
  auto* ok = new QPushButton(ok_caption.isEmpty() ? QStringLiteral("OK") : ok_caption, this);
  ok->setObjectName("Btn_MessageOK");
  // As the default button it is pressed by Enter. Its click calls accept, which closes the dialog
  // with the Accepted result.
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok, 0, Qt::AlignCenter);
}

}  // namespace zelt::gui
