/*
 * Shows a SingleKeyDialog model in a skinned Form5 dialog. Each key press goes to the model as a
 * virtual key, and the read-only field then shows the model's text again. OK closes the dialog and
 * then runs on_ok; Clear empties the model and leaves the dialog open.
 */
#include "gui/macros/single_key_dialog_view.h"

#include <QLineEdit>

#include "app/dialog_skin.h"
#include "gui/keys/key_event_codes.h"

namespace zelt::gui {

SingleKeyDialogView::SingleKeyDialogView(QWidget& owner, const Language& language,
                                         const SkinFile& skin, SingleKeyDialog& model,
                                         std::function<void()> on_ok,
                                         std::function<void()> on_close)
    : SkinDialog("Form5", owner, language, 0),
      model_(model),
      on_ok_(std::move(on_ok)),
      on_close_(std::move(on_close)) {
  setWindowTitle(Text("Str520"));
  AddCaption("lbl_EditKey", "Str520");
  QLineEdit* edit = AddField("Edt_EditKey");
  edit->setReadOnly(true);
  edit->setAlignment(Qt::AlignCenter);
  AddButton("IB_Confirm", "Str511", [this] {
    // The dialog closes first, and only then does on_ok_ let the opener read the model.
    CloseWithResult();
    on_ok_();
  });
  AddButton("IB_Cancel", "Str512", [this] {
    // Clear leaves the dialog open: the model is emptied, the field shows the emptied text and
    // gets the focus back.
    model_.Clear();
    ShowModel();
    field()->setFocus();
  });
  AddCloseMark();
  ApplySkin(InputDialogSkin(skin, "lbl_EditKey", "Edt_EditKey"));
  ShowModel();
}

bool SingleKeyDialogView::KeyPressed(const QKeyEvent& event) {
  // The key event is turned into a virtual key code before the model sees it.
  model_.KeyPressed(VirtualKeyOfEvent(event));
  ShowModel();
  return true;
}

void SingleKeyDialogView::ShowModel() {
  field()->setText(QString::fromStdString(model_.EditText()));
}

}  // namespace zelt::gui
