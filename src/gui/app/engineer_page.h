#pragma once
// Page 6, the engineer page: the operator tab (both key modes' buttons, LED kind and settings,
// DPI levels, AIM, key mode, fire key, sensor orientation, notes) and, after the unlock, the
// engineer tab (vendor and product codes, smoothing, offered LED modes, gun Y offsets). Its
// texts come from the engineer table in the column the system locale chooses. What its editors
// show is the models'; each user action is one call on them. It is also the key test's view.

#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "app/config_flows.h"
#include "app/editor_models.h"
#include "app/engineer_page_texts.h"
#include "app/page_models.h"
#include "keys/key_test.h"
#include "keys/key_test_view.h"
#include "util/user_message.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace zelt::gui {

class SkinPicture;

// What the page needs from the window around it.
struct EngineerPageHost {
  // Opens the function menu beside an engineer button (number 101..209).
  std::function<void(const QWidget& button, int number)> open_menu;
  std::function<void(const UserMessage&)> message;
  // The device presence timer, stopped for the whole key test.
  std::function<void(bool running)> set_presence_timer;
};

class EngineerPage : public QWidget, public KeyTestView {
  Q_OBJECT
 public:
  // The page shows the key test of `models` while it lives.
  EngineerPage(QWidget* page, const PageModels& models, EngineerPageHost host);
  ~EngineerPage() override;

  // The engineer tab once the model is unlocked; the rest of the page shows the models through
  // the window's model view.
  void Show();
  // The hint line's copy.
  void ShowNote(const QString& text);
  KeyTest& key_test() { return key_test_; }

  // Key test view.
  void SetKeyButtonVisible(int button, bool visible) override;
  void ShowCountdown(std::string_view caption) override;
  void RestoreTestButtonText() override;
  void SetTestButtonEnabled(bool enabled) override;
  void SetTestTimerRunning(bool running) override;
  void SetPresenceTimerRunning(bool running) override;
  void CloseMenus() override;

 signals:
  void closeRequested();
  // The logo was dragged: the window moves.
  void movePressed();

 private:
  QString Text(int number) const;
  QWidget* BuildOperatorTab();
  QWidget* BuildEngineerTab();
  // The gun key library: start and stop index, the list, Add Gun and Delete Gun.
  QGroupBox* BuildGunGroup(QWidget* parent);
  // The gun list model's list and Add Gun.
  void ShowGunList();
  // Import Fire Macro: the open dialog, then the raw import of the chosen file.
  void ChooseFireImport();
  QGroupBox* Group(const QString& name, int text_number, QWidget* parent);
  QRadioButton* Radio(const QString& name, int text_number, QWidget* parent);
  QLineEdit* Edit(const QString& name, QWidget* parent, int width = 48);
  QComboBox* Combo(const QString& name, QWidget* parent);
  // A combo filled with the entries its model's `state` offers (the model view keeps them up to
  // date).
  QComboBox* ModelCombo(const QString& name, const ControlState& state, QWidget* parent);
  // Each control's user action to its one call.
  void Bind();
  // Import Base Macro: the chosen file's first four macro pages into the mouse's slots 1..4.
  void ImportBaseMacro();
  template <typename T>
  T* Find(const QString& name) const {
    return findChild<T*>(name);
  }

  EditorModels& models_;
  GunListModel& gun_list_model_;
  GunListModel::Subscription shown_gun_list_;
  EngineerPageHost host_;
  ConfigFlows& flows_;
  EngineerTextColumn column_;
  QTabWidget* tabs_ = nullptr;
  QWidget* engineer_tab_ = nullptr;
  QGroupBox* led_kind_ = nullptr;
  QLabel* orientation_label_ = nullptr;
  QComboBox* orientation_ = nullptr;
  QPushButton* default_button_ = nullptr;
  QPushButton* import_fire_button_ = nullptr;
  QListWidget* gun_list_ = nullptr;
  QLabel* notes_ = nullptr;
  QPushButton* test_keys_ = nullptr;
  QTimer test_timer_;  // TestTimer
  KeyTest& key_test_;
};

}  // namespace zelt::gui
