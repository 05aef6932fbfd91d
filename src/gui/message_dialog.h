#pragma once
// The program's message dialog: modal, no icon, the text in the language's font, one OK button.

#include <QDialog>
#include <QString>

namespace zelt::gui {

class MessageDialog : public QDialog {
  Q_OBJECT
 public:
  MessageDialog(const QString& text, const QString& font_family, const QString& ok_caption,
                QWidget* parent);
};

}  // namespace zelt::gui
