/*
 * Builds one skinned input dialog over a MacroInputDialog model. Every user edit goes to the model
 * first, and then the field is redrawn from the model's text, so the model may reject or trim what
 * was typed. OK and Enter close the dialog with a result before on_ok_ runs; Escape closes it like
 * the close mark.
 */
#include "gui/macros/macro_input_dialog_view.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

#include "app/dialog_skin.h"

namespace zelt::gui {
namespace {

// Each dialog's window by its title: the name, delay and value dialogs.
QString FormOf(std::string_view title_id) {
  // Any title other than the two listed opens Form3, the name dialog's window.
  if (title_id == "Str521") return "Form6";
  if (title_id == "Str523") return "Form7";
  return "Form3";
}

}  // namespace

MacroInputDialogView::MacroInputDialogView(QWidget& owner, const Language& language,
                                           const SkinFile& skin, MacroInputDialog& model,
                                           std::function<void()> on_ok,
                                           std::function<void()> on_close)
    : SkinDialog(FormOf(model.title_id()), owner, language, 0),
      model_(model),
      on_ok_(std::move(on_ok)),
      on_close_(std::move(on_close)) {
  setWindowTitle(Text(model_.title_id()));
  AddCaption("lbl_Input", model_.title_id());
  QLineEdit* edit = AddField("Edt_Input");
  // textEdited fires only for the user's edits and not for setText, so ShowModel writing the field
  // back does not loop into the model.
  connect(edit, &QLineEdit::textEdited, this, [this](const QString& typed) {
    model_.SetText(typed.toStdString());
    ShowModel();
  });
  AddButton("IB_Confirm", "Str511", [this] { Confirm(); });
  // Clear empties the model's text and puts the focus back in the field; the dialog stays open.
  AddButton("IB_Cancel", "Str512", [this] {
    model_.Clear();
    ShowModel();
    field()->setFocus();
  });
  AddCloseMark();
  ApplySkin(InputDialogSkin(skin, "lbl_Input", "Edt_Input"));
  ShowModel();
}

void MacroInputDialogView::Confirm() {
  // The dialog closes first, and then on_ok_ runs, which can read the text the model holds.
  CloseWithResult();
  on_ok_();
}

bool MacroInputDialogView::KeyPressed(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Confirm();
      return true;
    case Qt::Key_Escape:
      close();
      return true;
    default:
      return false;
  }
}

void MacroInputDialogView::ShowModel() {
  QLineEdit* edit = field();
  const QString text = QString::fromStdString(model_.text());
  if (edit->text() == text) return;
  // The cursor stays where the user typed, within the text the model kept.
  const QSignalBlocker quiet(edit);
  // Example: the cursor is at 6 after typing "abcdef" and the model keeps "abc", so the cursor
  // moves to 3.
  const int cursor = edit->cursorPosition();
  edit->setText(text);
  edit->setCursorPosition(std::min(cursor, static_cast<int>(text.size())));
}

}  // namespace zelt::gui
