#pragma once
// The name dialog (Form3), the delay dialog (Form6) and the value dialog (Form7) of the macro and
// fire editors: the title lbl_Input (from the model's title), the field Edt_Input, OK
// (IB_Confirm), Clear (IB_Cancel) and the close mark (IB_Close). Each change typed into the field
// goes to the MacroInputDialog model, and the field shows the text as the model holds it. Enter
// is OK and Escape the close mark. The editor that opened the dialog keeps the model and reads
// the field from it on OK.

#include <functional>

#include "gui/skin_dialog.h"
#include "macros/macro_input_dialog.h"

namespace zelt::gui {

class MacroInputDialogView : public SkinDialog {
  Q_OBJECT
 public:
  // `on_ok` runs on OK, `on_close` when the dialog closes any other way; after either the view no
  // longer touches `model`.
  MacroInputDialogView(QWidget& owner, const Language& language, const SkinFile& skin,
                       MacroInputDialog& model, std::function<void()> on_ok,
                       std::function<void()> on_close);

 protected:
  bool KeyPressed(const QKeyEvent& event) override;
  void Dismissed() override { on_close_(); }

 private:
  void Confirm();
  void ShowModel();

  MacroInputDialog& model_;
  std::function<void()> on_ok_;
  std::function<void()> on_close_;
};

}  // namespace zelt::gui
