/*
 * Mirrors the editor models' control states into Qt widgets. The constructor looks up each named
 * control once under the root and keeps a guarded pointer to it by object name. It then subscribes
 * to the six models, so each change shows that model's controls again; Show does the same for all
 * six on demand. ShowControls copies a view's states before Apply writes them. Apply chooses what
 * to write from the widget's type, and blocks signals while writing combos, edits and buttons.
 */
#include "gui/model_view.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <utility>
#include <vector>

#include "gui/colour.h"
#include "gui/qt_text.h"
#include "gui/skin_label.h"
#include "gui/skin_picture.h"
#include "gui/skin_slider.h"

namespace zelt::gui {
namespace {

// Keeps the state's entries in order. An empty state gives an empty list, which clears a combo or
// list that has entries.
QStringList Items(const ControlState& state) {
  QStringList items;
  for (const std::string& item : state.items) items << ToQString(item);
  return items;
}

void ShowCombo(QComboBox& combo, const ControlState& state) {
  const QSignalBlocker quiet(&combo);
  const QStringList items = Items(state);
  QStringList shown;
  for (int i = 0; i < combo.count(); ++i) shown << combo.itemText(i);
  // Rebuilding only when the entries differ avoids clearing and refilling the combo on every model
  // change.
  if (shown != items) {
    combo.clear();
    combo.addItems(items);
  }
  // No selection maps to -1, which leaves the combo with no current entry.
  combo.setCurrentIndex(state.selected.value_or(-1));
  // A value without an entry (AIM index 11) shows its text all the same.
  if (!state.selected && combo.isEditable()) combo.setEditText(ToQString(state.text));
}

void ShowEdit(QLineEdit& edit, const ControlState& state) {
  const QString text = ToQString(state.text);
  // Unchanged text returns early, so the cursor and selection of a user who is typing are left
  // alone.
  if (edit.text() == text) return;
  const QSignalBlocker quiet(&edit);
  const int cursor = edit.cursorPosition();
  edit.setText(text);
  // Only a focused edit gets its cursor back, clamped to the new length. For example, a cursor at
  // 5 with new text "12" lands at 2.
  if (edit.hasFocus()) edit.setCursorPosition(std::min(cursor, int(text.size())));
}

}  // namespace

ModelView::ModelView(QWidget& root, EditorModels& models) : models_(models) {
  ForEachControl(models, [&](std::string_view name, const ControlState&) {
    const QString object_name = ToQString(name);
    // Names with no widget under the root are skipped, so no later show reaches them.
    if (auto* control = root.findChild<QWidget*>(object_name)) {
      controls_.insert(object_name, control);
    }
  });
  Follow(models.buttons);
  Follow(models.menu);
  Follow(models.engineer);
  Follow(models.dpi);
  Follow(models.lighting);
  Follow(models.fire_key);
}

template <typename Model>
void ModelView::Follow(const Model& model) {
  // Each notification reads the model's view at the time it fires, not a view captured here.
  subscriptions_.push_back(model.Subscribe([this, &model] { ShowControls(model.view()); }));
}

void ModelView::Show() {
  ShowControls(models_.buttons.view());
  ShowControls(models_.menu.view());
  ShowControls(models_.engineer.view());
  ShowControls(models_.dpi.view());
  ShowControls(models_.lighting.view());
  ShowControls(models_.fire_key.view());
}

template <typename View>
void ModelView::ShowControls(const View& view) {
  // Copies first: showing a control can start a model's change (a hidden menu entry's leave
  // event), which replaces the view the walk reads.
  std::vector<std::pair<QString, ControlState>> states;
  ForEachControl(view, [&states](std::string_view name, const ControlState& state) {
    states.emplace_back(ToQString(name), state);
  });
  for (const auto& [name, state] : states) {
    // value gives null for a name not found at construction, or for a widget that has since been
    // destroyed (the QPointer clears). Both are skipped.
    if (QWidget* control = controls_.value(name)) Apply(*control, name, state);
  }
}

void ModelView::Apply(QWidget& control, const QString& name, const ControlState& state) {
  // Only the first matching kind is written, so the order of these casts decides how a widget that
  // is more than one kind is shown.
  if (auto* combo = qobject_cast<QComboBox*>(&control)) {
    ShowCombo(*combo, state);
  } else if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
    ShowEdit(*edit, state);
  } else if (auto* list = qobject_cast<QListWidget*>(&control)) {
    // Lists get their entries only; no selection is set from the state.
    const QStringList items = Items(state);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
    if (shown != items) {
      list->clear();
      list->addItems(items);
    }
  } else if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
    const QSignalBlocker quiet(button);
    if (button->isCheckable()) {
      // Any non-zero value counts as checked.
      button->setChecked(state.value != 0);
    } else if (!state.text.empty()) {
      button->setText(ToQString(state.text));
    }
  } else if (auto* slider = qobject_cast<SkinSlider*>(&control)) {
    // Unlike combos, edits and buttons, the slider's value is written without blocking its
    // signals.
    slider->SetValue(state.value);
  } else if (auto* picture = qobject_cast<SkinPicture*>(&control)) {
    // An empty picture key leaves the current picture in place.
    if (!state.picture.empty()) picture->SetPicture(ToQString(state.picture));
  } else if (auto* label = qobject_cast<QLabel*>(&control)) {
    // Key captions may be empty (a code without a name); other captions come from the language
    // pass when the model gives none.
    if (!state.text.empty() || qobject_cast<SkinLabel*>(label))
      label->setText(ToQString(state.text));
    // A model colour wins and paints the label's background. Otherwise, a picture key found among
    // the skin colours sets the caption's text colour.
    if (state.colour) {
      label->setStyleSheet(
          QString("background: %1; margin: 3px;").arg(ToQColor(*state.colour).name()));
    } else if (colours_.contains(ToQString(state.picture))) {
      QPalette palette = label->palette();
      palette.setColor(QPalette::WindowText, colours_.value(ToQString(state.picture)));
      label->setPalette(palette);
    }
  }
  // Enabled and shown are set for every control, including widgets that matched none of the kinds
  // above. A name the skin hides stays hidden even when the state says shown.
  control.setEnabled(state.enabled);
  control.setVisible(state.shown && !hidden_by_skin_.contains(name));
}

}  // namespace zelt::gui
