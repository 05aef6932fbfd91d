/*
 * Builds the engineer page in Qt. It has an operator tab that is always present, an engineer tab
 * that is kept hidden until the unlock adds it, and the gun key group. The Group, Radio, Edit and
 * Combo helpers create widgets with object names. Bind then finds those controls by name and
 * connects their signals to the models, so each name used in the build functions must match the
 * one Bind looks for. The gun list is redrawn from GunListModel through a subscription. The key
 * test drives the page through its view methods, one of which is called from the test's worker
 * thread.
 */
#include "gui/app/engineer_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <tuple>

#include "app/macro_files.h"
#include "gui/list_widget_rows.h"
#include "gui/macros/macro_file_chooser.h"
#include "gui/qt_text.h"
#include "gui/skin_picture.h"
#include "perf/engineer_editor.h"

namespace zelt::gui {
namespace {

// The fire count combo offers the numbers 1 to 256.
constexpr int kFireCountEntries = 256;
constexpr int kButtons = static_cast<int>(kButtonCount);
constexpr int kGuns = static_cast<int>(kFireMacroCount);

}  // namespace

// Both tabs are built before Bind runs, because Bind finds its controls by name.
EngineerPage::EngineerPage(QWidget* page, const PageModels& models, EngineerPageHost host)
    : QWidget(page),
      models_(models.editors),
      gun_list_model_(models.gun_list),
      host_(std::move(host)),
      flows_(models.flows),
      column_(EngineerTextColumnForLocale(LocaleIdFromEnvironment())),
      key_test_(models.key_test) {
  setObjectName("EngineerPage");
  setGeometry(page->rect());
  setAutoFillBackground(true);
  setStyleSheet(
      "#EngineerPage { background: #14161c; }"
      "QWidget { color: #d6dbe4; }"
      "QTabWidget::pane { border: 1px solid #3a404e; background: #181b22; }"
      "QTabBar::tab { background: #20232c; padding: 5px 16px; border: 1px solid #3a404e; }"
      "QTabBar::tab:selected { background: #e6283c; }"
      "QGroupBox { border: 1px solid #3a404e; margin-top: 14px; padding: 4px; }"
      "QGroupBox::title { subcontrol-origin: margin; left: 8px; color: #e6283c; }"
      "QLineEdit, QComboBox { background: #0f1115; border: 1px solid #464c5a; padding: 1px 3px; }"
      "QComboBox QAbstractItemView { background: #0f1115; selection-background-color: #e6283c; }"
      "QPushButton { background: #262a34; border: 1px solid #3a404e; padding: 3px 8px; }"
      "QPushButton:hover { border-color: #e6283c; }");
  QFont font(ToQString(kEngineerFontName));
  // DejaVu Sans is listed after the engineer font as a fallback family.
  font.setFamilies({font.family(), "DejaVu Sans"});
  font.setPointSize(8);
  setFont(font);

  auto* logo = new SkinPicture("Img_Logo4", this);
  logo->SetPicture("Logo");
  logo->move(14, 8);
  connect(logo, &SkinPicture::doubleClicked, this,
          [this] { models_.engineer.Img_Logo4DblClick(); });
  // A drag on the logo is passed on as movePressed.
  connect(logo, &SkinPicture::dragged, this, &EngineerPage::movePressed);
  auto* close = new QPushButton("X", this);
  close->setObjectName("Btn_Close");
  close->setGeometry(966, 10, 24, 22);
  connect(close, &QPushButton::clicked, this, &EngineerPage::closeRequested);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("tc_Engineer");
  tabs_->setGeometry(10, 52, 980, 540);
  QWidget* operator_tab = BuildOperatorTab();
  operator_tab->setObjectName("ts_Operation");
  tabs_->addTab(operator_tab, Text(13));
  engineer_tab_ = BuildEngineerTab();
  engineer_tab_->setObjectName("ts_Engineer");
  // Kept in the page, hidden, until the unlock adds it as a tab.
  engineer_tab_->setParent(tabs_);
  engineer_tab_->hide();

  test_timer_.setObjectName("TestTimer");
  test_timer_.setInterval(static_cast<int>(kTestTimerMs));
  // Each timer tick advances the key test. The test starts and stops the timer through
  // SetTestTimerRunning.
  connect(&test_timer_, &QTimer::timeout, this, [this] { key_test_.TestTimerTimer(); });
  // Registering the page as the test's view lets it call back into the page. The destructor clears
  // this registration again.
  key_test_.SetView(this);
  Bind();
  // The subscription is kept in shown_gun_list_, so ShowGunList runs on every publish. The direct
  // call shows the list as it stands now.
  shown_gun_list_ = gun_list_model_.Subscribe([this] { ShowGunList(); });
  ShowGunList();
}

// The key test outlives the page: a running test ends on this page and the worker is stopped
// before the page's controls go, and the test shows itself here no more.
EngineerPage::~EngineerPage() { key_test_.SetView(nullptr); }

// The text column is fixed once, from the locale, at construction.
QString EngineerPage::Text(int number) const {
  const std::string_view text = EngineerText(number, column_);
  return ToQString(text);
}

QGroupBox* EngineerPage::Group(const QString& name, int text_number, QWidget* parent) {
  auto* group = new QGroupBox(Text(text_number), parent);
  group->setObjectName(name);
  return group;
}

QRadioButton* EngineerPage::Radio(const QString& name, int text_number, QWidget* parent) {
  auto* radio = new QRadioButton(Text(text_number), parent);
  radio->setObjectName(name);
  return radio;
}

QLineEdit* EngineerPage::Edit(const QString& name, QWidget* parent, int width) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setFixedWidth(width);
  return edit;
}

QComboBox* EngineerPage::Combo(const QString& name, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  return combo;
}

// The items are copied from the state once, at build time. Later changes to that model's items are
// not shown here.
QComboBox* EngineerPage::ModelCombo(const QString& name, const ControlState& state,
                                    QWidget* parent) {
  QComboBox* combo = Combo(name, parent);
  for (const std::string& item : state.items) {
    combo->addItem(ToQString(item));
  }
  return combo;
}

QWidget* EngineerPage::BuildOperatorTab() {
  auto* tab = new QWidget;
  auto* grid = new QGridLayout(tab);
  grid->setSpacing(6);

  // Both key modes' buttons.
  for (int mode = 1; mode <= 2; ++mode) {
    // Each group caption is text 87 + mode, so mode 1 uses text 88 and mode 2 uses text 89.
    QGroupBox* group = Group(QString("gbKeyMode%1").arg(mode), 87 + mode, tab);
    auto* keys = new QGridLayout(group);
    for (int button = 1; button <= kButtons; ++button) {
      auto* key = new QPushButton(group);
      // The name is btn_Key, then the mode, then the button as two digits: mode 2, button 7 gives
      // btn_Key207. Bind's mode * 100 + button yields the same name.
      key->setObjectName(QString("btn_Key%1%2").arg(mode).arg(button, 2, 10, QChar('0')));
      // The buttons are laid out three per row: button 4 goes to row 1, column 0.
      keys->addWidget(key, (button - 1) / 3, (button - 1) % 3);
    }
    grid->addWidget(group, 0, mode == 1 ? 0 : 1, 1, 1);
  }

  // LED kind (unlocked) and LED settings.
  led_kind_ = Group("GB_LEDType", 15, tab);
  auto* kinds = new QGridLayout(led_kind_);
  kinds->addWidget(Radio("rb_MCULED", 16, led_kind_), 0, 0);
  kinds->addWidget(Radio("rb_RBLED", 17, led_kind_), 0, 1);
  kinds->addWidget(Radio("rb_SyncLED", 18, led_kind_), 1, 0);
  kinds->addWidget(Radio("rb_BreLED", 19, led_kind_), 1, 1);
  grid->addWidget(led_kind_, 1, 0);

  QGroupBox* led = Group("GB_LEDStatus", 20, tab);
  auto* led_rows = new QGridLayout(led);
  struct Pair {
    const char* on;
    const char* off;
    int caption;
    int on_text;
    int off_text;
  };
  // Each pair of radios shares its own box widget. Radio buttons are auto-exclusive within a
  // parent, so only one in each pair can be checked.
  const Pair pairs[] = {{"rb_LEDOn", "rb_LEDOff", 20, 21, 22},
                        {"rb_B4CPIOn", "rb_B4CPIOff", 23, 21, 22},
                        {"rb_LCPIOn", "rb_LCPIOff", 30, 21, 22},
                        {"rb_MCULED3Control", "rb_MCULED6Control", 31, 32, 33}};
  int row = 0;
  for (const Pair& pair : pairs) {
    auto* box = new QWidget(led);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(Radio(pair.on, pair.on_text, box));
    line->addWidget(Radio(pair.off, pair.off_text, box));
    led_rows->addWidget(new QLabel(Text(pair.caption), led), row, 0);
    led_rows->addWidget(box, row, 1);
    ++row;
  }
  grid->addWidget(led, 2, 0, 2, 1);

  QGroupBox* mcu = Group("GB_MCULED", 37, tab);
  auto* mcu_rows = new QGridLayout(mcu);
  QComboBox* mode = Combo("cb_MCULEDCurrentMode", mcu);
  for (int i = 0; i < kLightingModeCount; ++i)
    mode->addItem(Text(kEngineerFlowingModeFirstText + i));
  mcu_rows->addWidget(new QLabel(Text(39), mcu), 0, 0);
  mcu_rows->addWidget(mode, 0, 1);
  mcu_rows->addWidget(new QLabel(Text(38), mcu), 1, 0);
  mcu_rows->addWidget(Edit("edt_MCULEDNum", mcu), 1, 1);
  mcu_rows->addWidget(new QLabel(Text(47), mcu), 2, 0);
  mcu_rows->addWidget(Edit("edt_MCULEDCrtStep", mcu), 2, 1);
  QComboBox* rb_mode = Combo("cb_RBLEDCurrentMode", mcu);
  for (int i = 0; i < kLightingModeCount; ++i) {
    rb_mode->addItem(Text(kEngineerTwoColourModeFirstText + i));
  }
  mcu_rows->addWidget(new QLabel(Text(48), mcu), 3, 0);
  mcu_rows->addWidget(rb_mode, 3, 1);
  grid->addWidget(mcu, 1, 1, 2, 1);

  // DPI levels.
  QGroupBox* cpi = Group("GB_CPI", 76, tab);
  auto* cpi_rows = new QGridLayout(cpi);
  QComboBox* steps = Combo("cb_CPIStep", cpi);
  // Entries run from kMinDpiLevels to kDpiLevelCount. Bind turns entry 0 back into kMinDpiLevels.
  for (int count = kMinDpiLevels; count <= kDpiLevelCount; ++count) {
    steps->addItem(QString::number(count));
  }
  cpi_rows->addWidget(new QLabel(Text(77), cpi), 0, 0);
  cpi_rows->addWidget(steps, 0, 1);
  QComboBox* current = Combo("cb_CurrentCPI", cpi);
  cpi_rows->addWidget(new QLabel(Text(78), cpi), 1, 0);
  cpi_rows->addWidget(current, 1, 1);
  for (int level = 1; level <= kDpiLevelCount; ++level) {
    cpi_rows->addWidget(new QLabel(Text(78 + level), cpi), level + 1, 0);
    QComboBox* value =
        ModelCombo(QString("cb_CPI%1").arg(level), models_.dpi.view().levels[level - 1].combo, cpi);
    cpi_rows->addWidget(value, level + 1, 1);
    int column = 2;
    // The R, G and B edits fill columns 2 to 4 and are named like edt_CPI3G.
    for (const char* part : {"R", "G", "B"}) {
      cpi_rows->addWidget(Edit(QString("edt_CPI%1%2").arg(level).arg(part), cpi, 40), level + 1,
                          column++);
    }
  }
  grid->addWidget(cpi, 0, 2, 4, 1);

  // Key mode, AIM, fire key, orientation.
  QGroupBox* misc = Group("GB_KeyMode", 57, tab);
  auto* misc_rows = new QGridLayout(misc);
  misc_rows->addWidget(new QLabel(Text(87), misc), 0, 0);
  QComboBox* key_mode = Combo("cb_KeyMode", misc);
  key_mode->addItems({Text(88), Text(89)});
  misc_rows->addWidget(key_mode, 0, 1);
  int misc_row = 1;
  // The order here (mid, CPI, gun) is the same order as Bind's options array, which maps them to
  // switch options 1 to 3.
  for (auto [name, text] :
       {std::pair{"cb_MidPress", 58}, {"cb_CPIPress", 59}, {"cb_GunPress", 60}}) {
    auto* check = new QCheckBox(Text(text), misc);
    check->setObjectName(name);
    misc_rows->addWidget(check, misc_row++, 0, 1, 2);
  }
  auto* keep = new QWidget(misc);
  auto* keep_line = new QHBoxLayout(keep);
  keep_line->setContentsMargins(0, 0, 0, 0);
  // rb_Save and rb_NoSave share the keep widget, so they exclude each other.
  keep_line->addWidget(Radio("rb_Save", 62, keep));
  keep_line->addWidget(Radio("rb_NoSave", 63, keep));
  misc_rows->addWidget(new QLabel(Text(61), misc), misc_row, 0);
  misc_rows->addWidget(keep, misc_row, 1);
  grid->addWidget(misc, 4, 0);

  QGroupBox* fire = Group("GB_Fire", 24, tab);
  auto* fire_rows = new QGridLayout(fire);
  auto* fn = new QWidget(fire);
  auto* fn_line = new QHBoxLayout(fn);
  fn_line->setContentsMargins(0, 0, 0, 0);
  fn_line->addWidget(Radio("rb_FireFnOn", 25, fn));
  fn_line->addWidget(Radio("rb_FireFnOff", 26, fn));
  fire_rows->addWidget(fn, 0, 0, 1, 2);
  fire_rows->addWidget(new QLabel(Text(28), fire), 1, 0);
  QComboBox* count = Combo("cb_FireCount", fire);
  for (int entry = 1; entry <= kFireCountEntries; ++entry) count->addItem(QString::number(entry));
  fire_rows->addWidget(count, 1, 1);
  fire_rows->addWidget(new QLabel(Text(29), fire), 2, 0);
  auto* time = new QWidget(fire);
  auto* time_line = new QHBoxLayout(time);
  time_line->setContentsMargins(0, 0, 0, 0);
  time_line->addWidget(Edit("edt_FireTime", time));
  time_line->addWidget(new QLabel("(*8ms)", time));
  fire_rows->addWidget(time, 2, 1);
  auto* continuous = new QCheckBox(Text(27), fire);
  continuous->setObjectName("cb_IsFireContinue");
  fire_rows->addWidget(continuous, 3, 0, 1, 2);
  int fire_row = 4;
  fire_rows->addWidget(new QLabel(Text(86), fire), fire_row, 0);
  QComboBox* aim = ModelCombo("cb_AIMKeyValue", models_.buttons.view().aim_combo, fire);
  fire_rows->addWidget(aim, fire_row++, 1);
  orientation_label_ = new QLabel(Text(64), fire);
  orientation_label_->setObjectName("lbl_SensorOri");
  // orientation_label_ is kept as a member so Show can enable it once the page is unlocked.
  orientation_ = ModelCombo("cb_SensorOri", models_.engineer.view().orientation, fire);
  fire_rows->addWidget(orientation_label_, fire_row, 0);
  fire_rows->addWidget(orientation_, fire_row++, 1);
  grid->addWidget(fire, 3, 1, 2, 1);

  // Commands and notes.
  auto* commands = new QWidget(tab);
  auto* command_rows = new QGridLayout(commands);
  auto add_button = [&](const char* name, int text, int r, int c) {
    auto* button = new QPushButton(Text(text), commands);
    button->setObjectName(name);
    command_rows->addWidget(button, r, c);
    return button;
  };
  connect(add_button("btn_EngLoad", 6, 0, 0), &QPushButton::clicked, this,
          [this] { flows_.BtnLoadClick(); });
  connect(add_button("btn_EngSave", 7, 0, 1), &QPushButton::clicked, this,
          [this] { flows_.BtnSaveClick(); });
  // The test button is connected in Bind, to the key test.
  test_keys_ = add_button("btn_TestKeys", 8, 1, 0);
  connect(add_button("btn_EngApply", 10, 1, 1), &QPushButton::clicked, this,
          [this] { flows_.BtnApplyClick(); });
  default_button_ = add_button("Btn_Default", 9, 2, 0);
  connect(default_button_, &QPushButton::clicked, this, [this] { flows_.BtnDefaultClick(); });
  QPushButton* import_base = add_button("Btn_ImportBaseMacro", 11, 2, 1);
  connect(import_base, &QPushButton::clicked, this, &EngineerPage::ImportBaseMacro);
  // The base macro import button is shown only when the flows offer base macro import.
  import_base->setVisible(flows_.BaseMacroImportOffered());
  import_fire_button_ = add_button("Btn_ImportGunMacro", 12, 3, 0);
  connect(import_fire_button_, &QPushButton::clicked, this, &EngineerPage::ChooseFireImport);
  // Both buttons start hidden.
  default_button_->hide();
  import_fire_button_->hide();
  // Text 138 is the fixed start of the note. ShowNote appends its text after it.
  notes_ = new QLabel(Text(138), commands);
  notes_->setObjectName("lbl_Content");
  notes_->setWordWrap(true);
  command_rows->addWidget(notes_, 4, 0, 1, 2);
  grid->addWidget(commands, 4, 2);
  return tab;
}

QWidget* EngineerPage::BuildEngineerTab() {
  auto* tab = new QWidget;
  auto* grid = new QGridLayout(tab);
  QGroupBox* codes = Group("GB_Codes", 14, tab);
  auto* code_rows = new QGridLayout(codes);
  code_rows->addWidget(new QLabel(Text(35), codes), 0, 0);
  code_rows->addWidget(Edit("edt_VendorID", codes), 0, 1);
  code_rows->addWidget(Edit("edt_VendorID_Rd", codes), 0, 2);
  code_rows->addWidget(new QLabel(Text(36), codes), 1, 0);
  code_rows->addWidget(Edit("edt_ProductID", codes), 1, 1);
  code_rows->addWidget(Edit("edt_ProductID_Rd", codes), 1, 2);
  // findChild finds the edits just added to the group and makes the read-back fields read-only.
  codes->findChild<QLineEdit*>("edt_VendorID_Rd")->setReadOnly(true);
  codes->findChild<QLineEdit*>("edt_ProductID_Rd")->setReadOnly(true);
  auto* smooth = new QCheckBox("Smooth", codes);
  smooth->setObjectName("cb_Smooth");
  code_rows->addWidget(smooth, 2, 0, 1, 3);
  grid->addWidget(codes, 0, 0);

  QGroupBox* modes = Group("GB_MCULEDModes", 95, tab);
  auto* mode_rows = new QVBoxLayout(modes);
  for (int mode = 1; mode <= kLightingModeCount; ++mode) {
    // Mode checkbox captions start at text 40, and the boxes are named cb_Mode1 onward.
    auto* check = new QCheckBox(Text(39 + mode), modes);
    check->setObjectName(QString("cb_Mode%1").arg(mode));
    mode_rows->addWidget(check);
  }
  grid->addWidget(modes, 0, 1);

  QGroupBox* offsets = Group("GB_YOffset", 127, tab);
  auto* offset_rows = new QGridLayout(offsets);
  for (int gun = 1; gun <= kGuns; ++gun) {
    // The offsets fill five rows in pairs of columns: gun 7 goes to row 1, with its label in
    // column 2 and its edit in column 3.
    offset_rows->addWidget(new QLabel(Text(127 + gun), offsets), (gun - 1) % 5, (gun - 1) / 5 * 2);
    offset_rows->addWidget(Edit(QString("edt_YOffset%1").arg(gun), offsets), (gun - 1) % 5,
                           (gun - 1) / 5 * 2 + 1);
  }
  grid->addWidget(offsets, 1, 0, 1, 2);
  grid->addWidget(BuildGunGroup(tab), 0, 2, 2, 1);
  grid->setRowStretch(2, 1);
  return tab;
}

QGroupBox* EngineerPage::BuildGunGroup(QWidget* parent) {
  QGroupBox* group = Group("GB_GunParameter", 90, parent);
  auto* rows = new QGridLayout(group);
  rows->addWidget(new QLabel(Text(91), group), 0, 0);
  QComboBox* start = Combo("cb_GunStartIndex", group);
  rows->addWidget(start, 0, 1);
  rows->addWidget(new QLabel(Text(92), group), 1, 0);
  QComboBox* stop = Combo("cb_GunStopIndex", group);
  rows->addWidget(stop, 1, 1);
  // Both combos list 1 to 10. The zero-based combo index plus 1 is the record number.
  for (int index = 1; index <= kGunKeyLibraryEntries; ++index) {
    start->addItem(QString::number(index));
    stop->addItem(QString::number(index));
  }
  gun_list_ = new QListWidget(group);
  gun_list_->setObjectName("LB_GunList");
  rows->addWidget(gun_list_, 2, 0, 1, 2);
  auto* add = new QPushButton(Text(93), group);
  add->setObjectName("Btn_AddGun");
  rows->addWidget(add, 3, 0);
  auto* remove = new QPushButton(Text(94), group);
  remove->setObjectName("Btn_DeleteGun");
  rows->addWidget(remove, 3, 1);
  connect(gun_list_, &QListWidget::currentRowChanged, this, [this](int row) {
    // A current row of -1, meaning no item, clears the selection.
    gun_list_model_.Select(row < 0 ? std::nullopt : std::optional<int>(row));
  });
  connect(add, &QPushButton::clicked, this, [this, start, stop] {
    // Combo entry 0 stands for record 1, so the indexes are shifted up by one.
    const Status added = gun_list_model_.Add(start->currentIndex() + 1, stop->currentIndex() + 1);
    if (!added) {
      // A refused Add shows its reason. The model has already redrawn the list as the file holds
      // it.
      host_.message(UserMessage{{}, added.error().reason});
      return;
    }
    // After a successful Add the model has selected the new row, which is scrolled into view.
    if (QListWidgetItem* item = gun_list_->currentItem()) gun_list_->scrollToItem(item);
  });
  connect(remove, &QPushButton::clicked, this, [this] {
    // The model's selection is used, not the widget's, so the row deleted is the row the model
    // knows.
    const std::optional<int> row = gun_list_model_.view().list.selected;
    if (!row) return;
    if (const Status deleted = gun_list_model_.Delete(*row); !deleted) {
      host_.message(UserMessage{{}, deleted.error().reason});
    }
  });
  return group;
}

void EngineerPage::ShowGunList() {
  const GunListViewState& view = gun_list_model_.view();
  // The list's items and selection come from the model state through ShowList.
  ShowList(*gun_list_, view.list);
  Find<QPushButton>("Btn_AddGun")->setEnabled(view.add.enabled);
  Find<QPushButton>("Btn_DeleteGun")->setEnabled(view.remove.enabled);
}

void EngineerPage::ChooseFireImport() {
  auto* dialog = new QFileDialog(this, Text(12));
  dialog->setObjectName("FireImportDialog");
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setNameFilter("BIN (*.bin);;* (*)");
  // Because of WA_DeleteOnClose, the dialog deletes itself once closed. open() returns at once,
  // and the import runs only when a file is chosen.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QFileDialog::fileSelected, this,
          [this](const QString& file) { flows_.ImportFireMacro(file.toStdString()); });
  dialog->open();
}

void EngineerPage::Show() {
  // The indexOf check adds the engineer tab only once, however often Show runs after the unlock.
  if (models_.engineer.unlocked() && tabs_->indexOf(engineer_tab_) < 0) {
    tabs_->addTab(engineer_tab_, Text(14));
  }
  // The gun list is redrawn each time the page is shown.
  ShowGunList();
  // The orientation label is enabled only while the page is unlocked.
  orientation_label_->setEnabled(models_.engineer.unlocked());
}

// The note always starts with text 138, and each call replaces the previous appended text.
void EngineerPage::ShowNote(const QString& text) { notes_->setText(Text(138) + text); }

void EngineerPage::Bind() {
  ButtonModel& buttons = models_.buttons;
  LightingModel& lighting = models_.lighting;
  DpiLevelsModel& dpi = models_.dpi;
  EngineerModel& engineer = models_.engineer;
  FireKeyModel& fire = models_.fire_key;
  // Each helper connects only when Find returns a control, so a name with no matching control is
  // skipped without error.
  auto on_click = [this](const QString& name, auto action) {
    if (auto* button = Find<QAbstractButton>(name))
      connect(button, &QAbstractButton::clicked, this, action);
  };
  auto on_choice = [this](const QString& name, auto action) {
    if (auto* combo = Find<QComboBox>(name)) connect(combo, &QComboBox::activated, this, action);
  };
  // textEdited fires only for user edits, not for setText, and the text is handed to the model as
  // a std::string.
  auto on_edit = [this](const QString& name, auto action) {
    if (auto* edit = Find<QLineEdit>(name)) {
      connect(edit, &QLineEdit::textEdited, this,
              [action](const QString& text) { action(text.toStdString()); });
    }
  };
  // editingFinished fires on Enter or when the edit loses focus.
  auto on_leave = [this](const QString& name, auto action) {
    if (auto* edit = Find<QLineEdit>(name))
      connect(edit, &QLineEdit::editingFinished, this, action);
  };

  for (int mode = 1; mode <= 2; ++mode) {
    for (int button = 1; button <= kButtons; ++button) {
      // mode * 100 + button gives the key number: mode 2, button 7 gives 207 and the name
      // btn_Key207.
      const int number = mode * 100 + button;
      if (auto* key = Find<QPushButton>(QString("btn_Key%1").arg(number))) {
        connect(key, &QPushButton::clicked, this,
                [this, key, number] { host_.open_menu(*key, number); });
      }
    }
  }
  const std::pair<const char*, LightingFamily> kinds[] = {
      {"rb_MCULED", LightingFamily::kFlowing},
      {"rb_RBLED", LightingFamily::kTwoColour},
      {"rb_SyncLED", LightingFamily::kSynchronous},
      {"rb_BreLED", LightingFamily::kBreathing}};
  for (const auto& [name, kind] : kinds) {
    // The structured binding is copied into kind, because the loop's binding is captured by value
    // here.
    on_click(name, [&lighting, kind = kind] { lighting.ChooseKind(kind); });
  }
  const std::tuple<const char*, LightingSwitch, bool> switches[] = {
      {"rb_LEDOn", LightingSwitch::kLedOn, true},
      {"rb_LEDOff", LightingSwitch::kLedOn, false},
      {"rb_B4CPIOn", LightingSwitch::kMidDpi, true},
      {"rb_B4CPIOff", LightingSwitch::kMidDpi, false},
      {"rb_LCPIOn", LightingSwitch::kLeftDpi, true},
      {"rb_LCPIOff", LightingSwitch::kLeftDpi, false},
      {"rb_MCULED3Control", LightingSwitch::kFullBrightness, true},
      {"rb_MCULED6Control", LightingSwitch::kFullBrightness, false}};
  for (const auto& [name, which, on] : switches) {
    on_click(name, [&lighting, which = which, on = on] { lighting.SetSwitch(which, on); });
  }
  on_choice("cb_MCULEDCurrentMode",
            [&lighting](int entry) { lighting.ChooseFlowingMode(entry + 1); });
  on_choice("cb_RBLEDCurrentMode",
            [&lighting](int entry) { lighting.ChooseTwoColourMode(entry + 1); });
  on_edit("edt_MCULEDNum",
          [&lighting](const std::string& text) { lighting.edt_MCULEDNumChange(text); });
  on_leave("edt_MCULEDNum", [&lighting] { lighting.edt_MCULEDNumExit(); });
  on_edit("edt_MCULEDCrtStep",
          [&lighting](const std::string& text) { lighting.edt_MCULEDCrtStepChange(text); });
  for (int mode = 1; mode <= kLightingModeCount; ++mode) {
    on_click(QString("cb_Mode%1").arg(mode),
             [&lighting, mode](bool offered) { lighting.cb_ModeClick(mode, offered); });
  }

  // Entry 0 stands for kMinDpiLevels levels.
  on_choice("cb_CPIStep", [&dpi](int entry) { dpi.SetCount(entry + kMinDpiLevels); });
  on_choice("cb_CurrentCPI", [&dpi](int entry) { dpi.cb_CurrentCPIChange(entry); });
  const std::pair<const char*, ColourChannel> channels[] = {
      {"R", ColourChannel::kRed}, {"G", ColourChannel::kGreen}, {"B", ColourChannel::kBlue}};
  for (int level = 1; level <= kDpiLevelCount; ++level) {
    on_choice(QString("cb_CPI%1").arg(level),
              [&dpi, level](int entry) { dpi.cb_CPIChange(level, entry); });
    for (const auto& [suffix, channel] : channels) {
      on_edit(QString("edt_CPI%1%2").arg(level).arg(suffix),
              [&dpi, level, channel = channel](const std::string& text) {
                dpi.edt_CPIColourChange(level, channel, text);
              });
    }
  }

  // Entry 0 is key mode 1 and entry 1 is key mode 2.
  on_choice("cb_KeyMode", [&buttons](int entry) { buttons.SetKeyMode(entry + 1); });
  const char* const options[kKeyModeSwitchOptions] = {"cb_MidPress", "cb_CPIPress", "cb_GunPress"};
  for (int option = 1; option <= kKeyModeSwitchOptions; ++option) {
    on_click(options[option - 1],
             [&buttons, option](bool on) { buttons.SetSwitchMethod(option, on); });
  }
  on_click("rb_Save", [&buttons] { buttons.SetKeyModeKept(true); });
  on_click("rb_NoSave", [&buttons] { buttons.SetKeyModeKept(false); });
  on_choice("cb_AIMKeyValue", [this, &buttons](int entry) {
    // A message is shown only when the model returns a refusal.
    if (const auto refused = buttons.cb_AIMKeyValueChange(entry)) host_.message(*refused);
  });

  on_click("rb_FireFnOn", [&engineer] { engineer.SetTriggerNeedsFn(true); });
  on_click("rb_FireFnOff", [&engineer] { engineer.SetTriggerNeedsFn(false); });
  on_choice("cb_FireCount", [&fire](int entry) { fire.cb_FireCountChange(entry); });
  on_edit("edt_FireTime", [&fire](const std::string& text) { fire.edt_FireTimeChange(text); });
  on_click("cb_IsFireContinue", [&fire] { fire.FireContinueClick(); });
  on_choice("cb_SensorOri", [&engineer](int entry) { engineer.cb_SensorOriChange(entry); });
  on_edit("edt_VendorID",
          [&engineer](const std::string& text) { engineer.edt_VendorIDChange(text); });
  on_edit("edt_ProductID",
          [&engineer](const std::string& text) { engineer.edt_ProductIDChange(text); });
  on_click("cb_Smooth", [&engineer](bool on) { engineer.cb_SmoothClick(on); });
  for (int gun = 1; gun <= kGuns; ++gun) {
    on_edit(QString("edt_YOffset%1").arg(gun),
            [&engineer, gun](const std::string& text) { engineer.edt_YOffsetChange(gun, text); });
    on_leave(QString("edt_YOffset%1").arg(gun),
             [&engineer, gun] { engineer.edt_YOffsetExit(gun); });
  }
  connect(test_keys_, &QPushButton::clicked, this, [this] {
    if (Status started = key_test_.btn_TestKeysClick(); !started) {
      // A test that fails to start shows the error's text.
      host_.message(UserMessage{{}, started.error().Text()});
    }
  });
}

// The lambda is queued on the page's object, so it runs on the page's thread through the event
// loop rather than on the worker.
void EngineerPage::SetKeyButtonVisible(int button, bool visible) {
  // Called on the key test's worker: the button is shown or hidden on this thread.
  QMetaObject::invokeMethod(
      this,
      [this, button, visible] {
        // Only key mode 1 buttons are touched: button 5 is btn_Key105.
        if (auto* key = Find<QPushButton>(QString("btn_Key1%1").arg(button, 2, 10, QChar('0')))) {
          key->setVisible(visible);
        }
      },
      Qt::QueuedConnection);
}

void EngineerPage::ShowCountdown(std::string_view caption) {
  test_keys_->setText(ToQString(caption));
}

// The caption reverts to text 8, the same text the button was built with.
void EngineerPage::RestoreTestButtonText() { test_keys_->setText(Text(8)); }

void EngineerPage::SetTestButtonEnabled(bool enabled) { test_keys_->setEnabled(enabled); }

void EngineerPage::SetTestTimerRunning(bool running) {
  if (running) {
    test_timer_.start();
  } else {
    test_timer_.stop();
  }
}

// The presence timer belongs to the host, and the page only passes the request on.
void EngineerPage::SetPresenceTimerRunning(bool running) { host_.set_presence_timer(running); }

void EngineerPage::CloseMenus() { models_.menu.CloseMenus(); }

void EngineerPage::ImportBaseMacro() {
  // Open menus are closed before the file dialog opens.
  models_.menu.CloseMenus();
  // The macro page's import dialog.
  const auto file = QtMacroFileChooser(this).ChooseImportFile();
  // Cancelling the dialog gives no file, and nothing happens.
  if (!file) return;
  const auto read = ReadBaseMacroImport(*file);
  if (!read) {
    // A file that cannot be read as a base macro import shows its error, and nothing is imported.
    host_.message({"", read.error().Text()});
    return;
  }
  flows_.ImportBaseMacro(*read);
}

}  // namespace zelt::gui
