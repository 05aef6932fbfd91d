#pragma once
// Page 1, the button assignment of key mode 1 (office) or 2 (gaming): the nine button-function
// labels Key1..Key9 over their pictures and the three key mode switch options. The function menu
// and the combination-key dialog bind here once their models exist.

#include <QObject>
#include <array>

#include "app/app_state.h"
#include "app/config_flows.h"
#include "app/language.h"
#include "app/skin_layout.h"

class QLabel;
class QWidget;

namespace zelt::gui {

class KeyFunctionMenu;
class SkinLabel;
class SkinPicture;

class KeyPage : public QObject {
  Q_OBJECT
 public:
  KeyPage(QWidget* page, AppState& state, ConfigFlows& flows);

  // Which key mode's functions the labels show (1 office, 2 gaming).
  void ShowKeyMode(int key_mode);
  // Every control shows the editor's state again.
  void Refresh();
  // The labels' texts in `language`, found through the reverse lookup, and the menu's captions.
  void RetranslateLabels(const Language& language);
  void ApplySkin(const SkinLayout& skin);
  void CloseMenus();

 private:
  AppState& state_;
  ConfigFlows& flows_;
  int key_mode_ = 1;
  std::array<SkinLabel*, kButtonCount> keys_{};
  std::array<SkinPicture*, 3> switch_pictures_{};
  std::array<QLabel*, 3> switch_labels_{};
  KeyFunctionMenu* menu_ = nullptr;
};

}  // namespace zelt::gui
