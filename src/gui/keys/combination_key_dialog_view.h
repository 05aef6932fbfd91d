#pragma once
// The combination-key dialog (Form2): the caption lbl_Assembly, the read-only field Edt_Assembly
// showing the combination, the modifier boxes CB_Ctrl, CB_Shift, CB_Alt, CB_Win, and Confirm
// (IB_Confirm), Clear (IB_Cancel) and the close mark (IB_Close). It takes every key pressed while
// it is open; what the field and the boxes show is the CombinationKeyDialog model's, made afresh
// with each dialog.

#include <QCheckBox>
#include <array>
#include <functional>

#include "gui/skin_dialog.h"
#include "keys/combination_key_dialog.h"

namespace zelt::gui {

class CombinationKeyDialogView : public SkinDialog {
  Q_OBJECT
 public:
  // The dialog stands 40 pixels below the middle of the main window.
  static constexpr int kDrop = 40;

  // `on_confirm` receives the confirmed caption and code; Clear and the close mark hand over
  // nothing.
  CombinationKeyDialogView(QWidget& owner, const Language& language, const SkinFile& skin,
                           std::function<void(const CombinationKeyResult&)> on_confirm);

  const CombinationKeyDialog& model() const { return model_; }

 protected:
  bool KeyPressed(const QKeyEvent& event) override;
  void Dismissed() override { model_.Close(); }

 private:
  void ShowModel();

  CombinationKeyDialog model_;
  std::function<void(const CombinationKeyResult&)> on_confirm_;
  std::array<QCheckBox*, 4> boxes_{};  // by ModifierBox
};

}  // namespace zelt::gui
