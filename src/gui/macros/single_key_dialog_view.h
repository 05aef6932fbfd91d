#pragma once
// The single-key dialog (Form5) of the macro editors: the caption lbl_EditKey, the read-only field
// Edt_EditKey showing the key taken, OK (IB_Confirm), Clear (IB_Cancel) and the close mark
// (IB_Close). Every key pressed while it is open goes to the SingleKeyDialog model, modifiers
// included; the editor that opened it keeps the model and reads the result from it on OK.

#include <functional>

#include "gui/skin_dialog.h"
#include "macros/single_key_dialog.h"

namespace zelt::gui {

class SingleKeyDialogView : public SkinDialog {
  Q_OBJECT
 public:
  // `on_ok` runs on OK, `on_close` when the dialog closes any other way; after either the view no
  // longer touches `model`.
  SingleKeyDialogView(QWidget& owner, const Language& language, const SkinFile& skin,
                      SingleKeyDialog& model, std::function<void()> on_ok,
                      std::function<void()> on_close);

 protected:
  bool KeyPressed(const QKeyEvent& event) override;
  void Dismissed() override { on_close_(); }

 private:
  void ShowModel();

  SingleKeyDialog& model_;
  std::function<void()> on_ok_;
  std::function<void()> on_close_;
};

}  // namespace zelt::gui
