#pragma once
// Shows the editor models' state in the controls they own. Every control a model names is found
// once by its object name under the window; each model's change shows that model's controls
// again, each control by its kind: a label's caption, an edit's text, a combo's entries and
// selection, a check box or radio button's state, a slider's value, a picture's state, and whether
// the control is shown and enabled. Filling a control this way raises none of the signals the pages
// listen to (they listen to the user's own: clicked, activated, textEdited, released).

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/editor_models.h"

namespace zelt::gui {

class ModelView {
 public:
  ModelView(QWidget& root, EditorModels& models);

  // Controls the skin hides stay hidden whatever the model says.
  void SetHiddenBySkin(QSet<QString> names) { hidden_by_skin_ = std::move(names); }
  // The skin's colours by key ("Color_D_Selected"), for captions whose picture state is a colour.
  void SetColours(QHash<QString, QColor> colours) { colours_ = std::move(colours); }
  // Every model's controls (at start and after the language pass).
  void Show();

 private:
  // Shows its controls again on each change of `model`, until this view goes.
  template <typename Model>
  void Follow(const Model& model);
  template <typename View>
  void ShowControls(const View& view);
  void Apply(QWidget& control, const QString& name, const ControlState& state);

  EditorModels& models_;
  // One per model.
  std::vector<Subscription> subscriptions_;
  QHash<QString, QPointer<QWidget>> controls_;
  QSet<QString> hidden_by_skin_;
  QHash<QString, QColor> colours_;
};

}  // namespace zelt::gui
