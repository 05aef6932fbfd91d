#pragma once
// Page 6, the engineer page: the operator tab (both key modes' buttons, LED kind and settings,
// DPI levels, AIM, key mode, fire key, sensor orientation, notes) and, after the unlock, the
// engineer tab (vendor and product codes, smoothing, offered LED modes, gun Y offsets). Its
// texts come from the engineer table in the column the system locale chooses.

#include <QWidget>
#include <array>

#include "app/app_state.h"
#include "app/config_flows.h"
#include "app/engineer_page_texts.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace zelt::gui {

class SkinPicture;

class EngineerPage : public QWidget {
  Q_OBJECT
 public:
  EngineerPage(QWidget* page, AppState& state, ConfigFlows& flows);

  void Refresh();
  // Shows the engineer tab and the factory buttons, and enables the LED kind and orientation.
  void Unlock();
  // The hint line's copy.
  void ShowNote(const QString& text);

 signals:
  void closeRequested();
  void logoDoubleClicked();
  void movePressed();

 private:
  QString Text(int number) const;
  QWidget* BuildOperatorTab();
  QWidget* BuildEngineerTab();
  QGroupBox* Group(const QString& name, int text_number, QWidget* parent);
  QRadioButton* Radio(const QString& name, int text_number, QWidget* parent);
  QLineEdit* Edit(const QString& name, QWidget* parent, int width = 48);
  QComboBox* Combo(const QString& name, QWidget* parent);

  AppState& state_;
  ConfigFlows& flows_;
  EngineerTextColumn column_;
  QTabWidget* tabs_ = nullptr;
  QWidget* engineer_tab_ = nullptr;
  QGroupBox* led_kind_ = nullptr;
  QLabel* orientation_label_ = nullptr;
  QComboBox* orientation_ = nullptr;
  QPushButton* default_button_ = nullptr;
  QPushButton* import_fire_button_ = nullptr;
  QLabel* notes_ = nullptr;
};

}  // namespace zelt::gui
