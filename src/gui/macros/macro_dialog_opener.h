#pragma once
// Opens the small input dialogs of the macro and fire editors. The pages ask for a dialog
// through this port, so they can be tested with a fake that answers at once; the main window
// opens the skinned dialogs.

#include <functional>

namespace zelt {
class MacroInputDialog;
class SingleKeyDialog;
}  // namespace zelt

namespace zelt::gui {

class MacroDialogOpener {
 public:
  virtual ~MacroDialogOpener() = default;

  // Shows the name, delay or value dialog bound to `model` without blocking. `on_ok` runs when
  // OK is pressed (the model's field holds the text), `on_close` when the close mark is. The
  // model outlives the dialog: the caller keeps it until one of the two has run.
  virtual void OpenInputDialog(MacroInputDialog& model, std::function<void()> on_ok,
                               std::function<void()> on_close) = 0;
  // Likewise for the single-key dialog.
  virtual void OpenSingleKeyDialog(SingleKeyDialog& model, std::function<void()> on_ok,
                                   std::function<void()> on_close) = 0;
};

}  // namespace zelt::gui
