/*
 * Builds the Form2 controls and wires each action to the CombinationKeyDialog model, after which
 * ShowModel copies the model's text and box ticks back into the field and the four boxes.
 */
#include "gui/keys/combination_key_dialog_view.h"

#include <QLineEdit>

#include "app/dialog_skin.h"
#include "gui/keys/key_event_codes.h"

namespace zelt::gui {
namespace {

struct Box {
  const char* name;
  const char* caption;
  ModifierBox which;
};
constexpr Box kBoxes[] = {
    {"CB_Ctrl", "Ctrl", ModifierBox::kCtrl},
    {"CB_Shift", "Shift", ModifierBox::kShift},
    {"CB_Alt", "Alt", ModifierBox::kAlt},
    {"CB_Win", "Win", ModifierBox::kWin},
};

}  // namespace

CombinationKeyDialogView::CombinationKeyDialogView(
    QWidget& owner, const Language& language, const SkinFile& skin,
    std::function<void(const CombinationKeyResult&)> on_confirm)
    : SkinDialog("Form2", owner, language, kDrop), on_confirm_(std::move(on_confirm)) {
  setWindowTitle(Text("Str500"));
  AddCaption("lbl_Assembly", "Str500");
  QLineEdit* edit = AddField("Edt_Assembly");
  edit->setReadOnly(true);
  edit->setAlignment(Qt::AlignCenter);
  for (const Box& box : kBoxes) {
    auto* check = new QCheckBox(box.caption, this);
    check->setObjectName(box.name);
    check->setCursor(Qt::PointingHandCursor);
    const ModifierBox which = box.which;
    // clicked fires only on user clicks, not on the setChecked calls in ShowModel, so showing the
    // model does not feed back into SetBox; focus then goes back to the field.
    connect(check, &QCheckBox::clicked, this, [this, which](bool ticked) {
      model_.SetBox(which, ticked);
      ShowModel();
      field()->setFocus();
    });
    // boxes_ is indexed by the ModifierBox value, and the four boxes fill its four slots.
    boxes_[static_cast<std::size_t>(which)] = check;
  }
  AddButton("IB_Confirm", "Str501", [this] {
    // The result is read before the dialog closes; the callback runs only if the model yields one,
    // so an empty result just closes.
    const std::optional<CombinationKeyResult> result = model_.Confirm();
    CloseWithResult();
    if (result) on_confirm_(*result);
  });
  AddButton("IB_Cancel", "Str502", [this] {
    model_.Clear();
    ShowModel();
    field()->setFocus();
  });
  AddCloseMark();
  ApplySkin(CombinationKeyDialogSkin(skin));
  ShowModel();
}

// Every key goes to the model, and true marks the key as taken by the dialog.
bool CombinationKeyDialogView::KeyPressed(const QKeyEvent& event) {
  model_.KeyPressed(VirtualKeyOfEvent(event), HeldModifiersOfEvent(event));
  ShowModel();
  return true;
}

void CombinationKeyDialogView::ShowModel() {
  field()->setText(QString::fromStdString(model_.EditText()));
  for (const Box& box : kBoxes) {
    boxes_[static_cast<std::size_t>(box.which)]->setChecked(model_.IsTicked(box.which));
  }
}

}  // namespace zelt::gui
