/*
 * Builds and drives the frameless configuration window around an AppSession. Attach takes the
 * session, builds the six pages, the chrome buttons of each page copy and the page views, runs a
 * skin pass and starts the flows. A language switch runs the skin pass, which ends in the language
 * pass, which ends in ShowAll, so every view shows its model in the new language. Navigation, the
 * presence watch and device notices come from the session, and the window answers with page
 * switches and timer arming. The flows reach back through the message, progress, overlay,
 * file-choice, question and dialog methods, which record in last_message_ what was last shown.
 */
#include "gui/main_window.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>
#include <QSocketNotifier>
#include <QStatusTipEvent>
#include <QSystemTrayIcon>
#include <QUrl>
#include <QWindow>

#include "app/language_pass.h"
#include "app/library_macro_assignment.h"
#include "gui/app/engineer_page.h"
#include "gui/colour.h"
#include "gui/fire/fire_editor_view.h"
#include "gui/fire/fire_page.h"
#include "gui/flow_call.h"
#include "gui/keys/combination_key_dialog_view.h"
#include "gui/keys/key_function_menu.h"
#include "gui/keys/key_page.h"
#include "gui/macros/macro_dialog_opener.h"
#include "gui/macros/macro_input_dialog_view.h"
#include "gui/macros/macro_page.h"
#include "gui/macros/single_key_dialog_view.h"
#include "gui/message_dialog.h"
#include "gui/model_view.h"
#include "gui/perf/advanced_page.h"
#include "gui/perf/lighting_page.h"
#include "gui/progress_window.h"
#include "gui/qt_text.h"
#include "gui/skin_label.h"
#include "gui/skin_picture.h"
#include "gui/skin_style.h"
#include "macros/macro_input_dialog.h"

namespace zelt::gui {
namespace {

// Pixels of this colour in the background picture are cut out of the window's shape by
// RunSkinPass.
const QColor kSeeThrough(0x80, 0x00, 0x00);
// Interval between two texts of the rolling caption of a hovered button.
constexpr int kRollTimerMs = 200;
// Page 6 is smaller than the others and sits inside the plate.
const QRect kEngineerPageRect(16, 40, 1000, 600);

// Copy("Btn_Read_", 2) gives "Btn_Read_2".
QString Copy(const QString& family, int copy) { return family + QString::number(copy); }

// The command, page, language and window buttons of pages 1 to 4: label name, picture family,
// whether the family has a selected state.
struct ChromeButton {
  const char* family;  // Btn_<family>_<copy>
  const char* pictures;
  bool has_selected;
};
// Families without a selected state get an empty third picture; the WebS family is given its
// states separately in AddButton.
constexpr ChromeButton kChromeButtons[] = {
    {"Confirm_", "BtnS", false},  {"Apply_", "BtnS", false},    {"Read_", "BtnS", false},
    {"Confirm1_", "BtnS", false}, {"Confirm2_", "BtnS", false}, {"Confirm3_", "BtnS", false},
    {"Save_", "BtnS", false},     {"Load_", "BtnS", false},     {"Main_", "SetS", true},
    {"Second_", "SetS", true},    {"Adv_", "SetS", true},       {"Breath_", "SetS", true},
    {"Macro_", "SetS", true},     {"Engineer_", "SetS", true},  {"Lang1_", "SetS", true},
    {"Lang2_", "SetS", true},     {"Lang3_", "SetS", true},     {"Exit_", "ExitS", false},
    {"Mini_", "MiniS", false},    {"Web_", "WebS", true},
};

struct PageButton {
  const char* family;
  PageMarker page;
};
// Each family includes the "Btn_" prefix; BuildChrome drops those four letters to find the button
// among its own.
constexpr PageButton kPageButtons[] = {
    {"Btn_Main_", PageMarker::kOffice},  {"Btn_Second_", PageMarker::kGaming},
    {"Btn_Adv_", PageMarker::kAdvanced}, {"Btn_Breath_", PageMarker::kLighting},
    {"Btn_Macro_", PageMarker::kMacros}, {"Btn_Engineer_", PageMarker::kEngineer},
};

}  // namespace

// The timers only get their names and intervals here; they are connected and started once a
// session is attached.
MainWindow::MainWindow() : QWidget(nullptr, Qt::FramelessWindowHint) {
  setObjectName("Main");
  setWindowTitle(kWindowCaption);
  // What shows around the smaller engineer page is the plate's own colour.
  QPalette plate = palette();
  plate.setColor(QPalette::Window, QColor(0x12, 0x14, 0x19));
  setPalette(plate);
  setAutoFillBackground(true);
  startup_timer_.setObjectName("DevTimerFirst");
  startup_timer_.setInterval(static_cast<int>(kStartupTimerMs));
  presence_timer_.setObjectName("DevTimer");
  presence_timer_.setInterval(static_cast<int>(kPresenceTimerMs));
  roll_timer_.setObjectName("LabelRun");
  roll_timer_.setInterval(kRollTimerMs);
  QObject::connect(&roll_timer_, &QTimer::timeout, this, [this] {
    // Nothing rolls without a hovered label or while the tr_enable setting is off; the timer still
    // ticks then.
    if (!rolling_label_ || !session_->state().settings.tr_enable) return;
    rolling_label_->setText(QString::fromStdString(rolling_.Tick()));
  });
}

// The pages go before the session whose models and link they use (the key test's worker among
// them).
MainWindow::~MainWindow() {
  // Deleted by hand while session_ still exists: members such as session_ are destroyed right
  // after this body, before the QWidget base would delete its children.
  for (QWidget*& page : pages_) {
    delete page;
    page = nullptr;
  }
}

void MainWindow::Attach(std::unique_ptr<AppSession> session) {
  session_ = std::move(session);
  // The tray icon gets the application icon.
  const QIcon icon(ArtPixmap("Icon"));
  setWindowIcon(icon);
  if (QSystemTrayIcon::isSystemTrayAvailable()) {
    tray_ = new QSystemTrayIcon(icon, this);
    tray_->setToolTip(kApplicationTitle);
    tray_->show();
  }
  // The background sets the window's size; the window is centred on the screen.
  const QSize size = ArtPixmap("L1_BackGround").deviceIndependentSize().toSize();
  setFixedSize(size);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    // Centred on the primary screen: a 1920 by 1080 screen and a 1000 by 640 window give a left of
    // 460 and a top of 220.
    move(area.x() + (area.width() - size.width()) / 2,
         area.y() + (area.height() - size.height()) / 2);
  }
  BuildPages();
  // The skin pass looks controls up by object name, so every page must be built before it runs.
  RunSkinPass();

  QObject::connect(&startup_timer_, &QTimer::timeout, this, &MainWindow::RunPresenceWatch);
  QObject::connect(&presence_timer_, &QTimer::timeout, this, &MainWindow::RunPresenceWatch);
  // A real mouse's arrival and removal are announced by the system: the presence timer then
  // runs only when a notice waits. Without a monitor it counts the devices every 3 s.
  const std::optional<int> monitor_fd = !session_->virtual_mouse() && session_->ListenForDevices()
                                            ? session_->device_monitor_fd()
                                            : std::nullopt;
  if (monitor_fd) {
    auto* notifier = new QSocketNotifier(*monitor_fd, QSocketNotifier::Read, this);
    QObject::connect(notifier, &QSocketNotifier::activated, this, [this] {
      // The waiting notices are taken each time the descriptor is readable, and the timer is then
      // armed for whatever tick the watch asks for next.
      session_->TakeDeviceNotices();
      ArmPresenceTimer();
    });
  }
  // The engineer page has no button: Ctrl+Alt+E opens it.
  auto* engineer = new QShortcut(QKeySequence("Ctrl+Alt+E"), this);
  QObject::connect(engineer, &QShortcut::activated, this, &MainWindow::OpenEngineerPage);

  // The no-device state: built-in image 1 under the overlays, page 1, the start-up timer.
  session_->flows().Start();
  SwitchLanguage(1);
  progress_ = new ProgressWindow(this);
  update();
}

void MainWindow::BuildPages() {
  AppState& state = session_->state();
  for (int number = 1; number <= kPageCount; ++number) {
    auto* page = new QWidget(this);
    page->setObjectName(QString("gbPage%1").arg(number));
    // Page 6 gets the smaller engineer rectangle and, unlike the others, no background pictures.
    page->setGeometry(number == 6 ? kEngineerPageRect : rect());
    pages_[number - 1] = page;
    if (number == 6) continue;
    auto* base = new SkinPicture(QString("Img_Base_%1").arg(number), page);
    base->SetPicture("L1_BackGround");
    // A press on the background closes the open menus, and a drag on it moves the whole window.
    QObject::connect(base, &SkinPicture::pressed, this, &MainWindow::CloseMenus);
    QObject::connect(base, &SkinPicture::dragged, this, &MainWindow::StartSystemMove);
    auto* picture = new SkinPicture(QString("Img_P%1").arg(number), page);
    picture->SetPicture(QString("L1_Back%1").arg(number));
  }
  const PageModels page_models = session_->page_models();
  EditorModels& models = page_models.editors;
  auto message = [this](const UserMessage& said) { ShowUserMessage(said); };
  key_menu_ = new KeyFunctionMenu(this, models.menu, message);
  QObject::connect(key_menu_, &KeyFunctionMenu::fireMacroChosen, this, &MainWindow::OpenFirePage);
  QObject::connect(key_menu_, &KeyFunctionMenu::combinationKeyChosen, this,
                   &MainWindow::OpenCombinationKeyDialog);
  key_page_ = new KeyPage(pages_[0], models, [this](const QWidget& label, int number) {
    OpenFunctionMenu(label, ButtonView::kMainPage, number);
  });
  advanced_page_ = new AdvancedPage(pages_[1], models, state.pointer_settings.get(), message);
  lighting_page_ = new LightingPage(pages_[2], models.lighting);
  fire_page_ = new FirePageView(pages_[4], page_models);
  fire_editor_view_ = new FireEditorView(pages_[4], page_models, *this, message);
  EngineerPageHost host;
  host.open_menu = [this](const QWidget& button, int number) {
    OpenFunctionMenu(button, ButtonView::kEngineerPage, number);
  };
  host.message = message;
  host.set_presence_timer = [this](bool running) {
    session_->state().presence_timer_running = running;
    ArmPresenceTimer();
  };
  engineer_page_ = new EngineerPage(pages_[5], page_models, std::move(host));
  QObject::connect(engineer_page_, &EngineerPage::closeRequested, this, &QWidget::close);
  QObject::connect(engineer_page_, &EngineerPage::movePressed, this, &MainWindow::StartSystemMove);
  // The libraries live in the macro folder, which a Path setting may name before it exists.
  if (Status prepared = session_->PrepareMacroFolder(); !prepared) {
    ShowFileError(prepared.error().Text());
  } else if (const Status& loaded = session_->LoadMacroLibrary(); !loaded) {
    ShowFileError(loaded.error().Text());
  }
  macro_page_ = new MacroPage(pages_[3], page_models, *this,
                              {[this](std::string_view id) { return language().Text(id); }, message,
                               [this](std::string_view text) { ShowFileError(text); }});
  // The chosen row is an index into the macro library; a refusal is shown by its string id, and an
  // empty id means the macro was assigned.
  QObject::connect(key_menu_, &KeyFunctionMenu::baseMacroChosen, this, [this](int row) {
    AppState& app = session_->state();
    app.models->menu.CloseMenus();
    // The button model shows the caption that names the macro.
    const MacroAssignment assigned =
        AssignLibraryMacro(app, app.models->buttons.selection(), static_cast<std::size_t>(row));
    const std::string_view refused = MacroRefusalStringId(assigned.refusal);
    if (!refused.empty()) ShowMessage(refused);
  });
  // Every page except page 1 starts hidden.
  for (int copy = 1; copy <= kPageCopies; ++copy) BuildChrome(copy);
  for (int number = 2; number <= kPageCount; ++number) pages_[number - 1]->hide();

  // A page switch closes the menus and the combination dialog, which belong to the page left.
  PageNavigation& navigation = session_->navigation();
  // Runs before each page switch, so the rolling caption and every menu of the page being left are
  // closed first.
  navigation.SetBeforeSwitch([this] {
    StopRolling();
    CloseMenus();
    if (combination_dialog_) combination_dialog_->close();
  });
  // The subscription is kept as a member, so the navigation reaches this window only while it
  // exists.
  navigation_shown_ = navigation.Subscribe([this] { ShowNavigation(); });

  // Each model's change shows in the controls it owns; the menu, the pages and the pointer
  // controls follow their own models. The engineer page shows what it reads of the editor models.
  model_view_ = std::make_unique<ModelView>(*this, models);
  const auto show_engineer_page = [this] { engineer_page_->Show(); };
  // The engineer page reads several editor models, so a change in any of them shows it again.
  subscriptions_.push_back(models.buttons.Subscribe(show_engineer_page));
  subscriptions_.push_back(models.menu.Subscribe(show_engineer_page));
  subscriptions_.push_back(models.engineer.Subscribe(show_engineer_page));
  subscriptions_.push_back(models.dpi.Subscribe(show_engineer_page));
  subscriptions_.push_back(models.lighting.Subscribe(show_engineer_page));
  subscriptions_.push_back(models.fire_key.Subscribe(show_engineer_page));
}

void MainWindow::ShowAll() {
  model_view_->Show();
  key_menu_->Show();
  engineer_page_->Show();
  macro_page_->Show();
  fire_page_->Show();
  fire_editor_view_->Show();
}

void MainWindow::OpenFunctionMenu(const QWidget& button, ButtonView view, int number) {
  if (combination_dialog_) combination_dialog_->close();
  // A menu for a main-page button opens within the whole window, one for an engineer-page button
  // within page 6.
  const QWidget& area =
      view == ButtonView::kMainPage ? static_cast<const QWidget&>(*this) : *pages_[5];
  key_menu_->OpenFor(button, view, number, area);
}

SkinLabel* MainWindow::AddButton(QWidget* page, const QString& name, const QString& picture_family,
                                 bool has_selected) {
  auto* picture = new SkinPicture(PictureOfLabel(name.toStdString()).c_str(), page);
  PictureStates states{picture_family + "_01", picture_family + "_02",
                       has_selected ? picture_family + "_03" : QString()};
  // The web button has its own order of states: its second picture is _03 and its selected picture
  // _02.
  if (picture_family == "WebS") states = {"WebS_01", "WebS_03", "WebS_02"};
  return new SkinLabel(name, picture, states, page);
}

void MainWindow::BuildChrome(int copy) {
  QWidget* page = pages_[copy - 1];
  // The overlay lies over the page's editors and under the chrome, so the window's own buttons
  // stay usable while the editors are covered.
  auto* overlay = new QLabel(page);
  // Created before the buttons, so Qt stacks the buttons above it as later siblings.
  overlay->setObjectName(Copy("Disable_All_", copy));
  overlay->setGeometry(rect());
  overlay->setAttribute(Qt::WA_TranslucentBackground);
  overlay->hide();

  QHash<QString, SkinLabel*> buttons;
  for (const ChromeButton& button : kChromeButtons) {
    const QString name = Copy(QString("Btn_") + button.family, copy);
    // Buttons are found by family alone, since all in this table belong to the same copy.
    buttons.insert(button.family, AddButton(page, name, button.pictures, button.has_selected));
  }
  AppSession* session = session_.get();
  // The lambda holds the local table by reference and is only used inside this function.
  auto on = [&](const char* family, auto action) {
    QObject::connect(buttons.value(family), &SkinLabel::clicked, this, action);
  };
  on("Read_", [session] { FlowShown(session->flows().BtnReadClick()); });
  on("Apply_", [session] { FlowShown(session->flows().BtnApplyClick()); });
  on("Confirm_", [session] { FlowShown(session->flows().BtnConfirmClick()); });
  on("Confirm1_", [session] { FlowShown(session->flows().ResetClick(1)); });
  on("Confirm2_", [session] { FlowShown(session->flows().ResetClick(2)); });
  on("Confirm3_", [session] { FlowShown(session->flows().ResetClick(3)); });
  on("Save_", [session] { FlowShown(session->flows().BtnSaveClick()); });
  on("Load_", [session] { FlowShown(session->flows().BtnLoadClick()); });
  on("Exit_", [this] { close(); });
  on("Mini_", [this] { showMinimized(); });
  on("Web_", [this] { OpenWebAddress(); });
  for (int number = 1; number <= kBuiltInLanguageCount; ++number) {
    on(QString("Lang%1_").arg(number).toLatin1().constData(),
       [this, number] { SwitchLanguage(number); });
  }
  for (const PageButton& button : kPageButtons) {
    // mid(4) drops "Btn_", so "Btn_Macro_" finds the button stored under "Macro_".
    const QString family = QString(button.family).mid(4);
    const PageMarker marker = button.page;
    QObject::connect(buttons.value(family), &SkinLabel::clicked, this,
                     [this, marker] { SwitchPage(marker); });
  }
  for (const char* family : {"Main_", "Second_", "Adv_", "Breath_", "Macro_", "Engineer_", "Lang1_",
                             "Lang2_", "Lang3_"}) {
    SkinLabel* label = buttons.value(family);
    QObject::connect(label, &SkinLabel::entered, this, [this, label] { StartRolling(label); });
    QObject::connect(label, &SkinLabel::left, this, &MainWindow::StopRolling);
  }
  // The engineer page's buttons exist but stay hidden: the page is opened by a key chord.
  buttons.value("Engineer_")->hide();
  buttons.value("Engineer_")->picture()->hide();

  auto* hint = new QLabel(page);
  hint->setObjectName(Copy("lbl_Hint_", copy));
  // The hint line is filled by ShowHint from the status tips of the labels under the pointer.
  hint->setGeometry(190, 606, 600, 30);
  hint->setStyleSheet("color: #8a92a2;");
}

void MainWindow::RunSkinPass() {
  const int n = session_->language_number();
  // Pages 1 to 5 carry background pictures; the engineer page has none.
  for (int number = 1; number <= 5; ++number) {
    if (auto* base = findChild<SkinPicture*>(QString("Img_Base_%1").arg(number))) {
      base->SetPicture(QString("L%1_BackGround").arg(n));
    }
    if (auto* picture = findChild<SkinPicture*>(QString("Img_P%1").arg(number))) {
      picture->SetPicture(QString("L%1_Back%2").arg(n).arg(number));
    }
  }
  // The window's shape: every pixel of the background in the see-through colour is cut away.
  const QImage background(QString(":/art/L%1_BackGround.png").arg(n));
  // A background picture that cannot be read leaves the window's shape as it was.
  if (!background.isNull()) {
    setMask(QBitmap::fromPixmap(
        QPixmap::fromImage(background).createMaskFromColor(kSeeThrough, Qt::MaskInColor)));
  }

  skin_ = zelt::RunSkinPass(
      session_->skin(n), session_->state().settings, [this](std::string_view name) {
        const auto* picture = findChild<QWidget*>(ToQString(name));
        return picture ? PictureSize{picture->width(), picture->height()} : PictureSize{};
      });
  QSet<QString> hidden_by_skin;
  for (const SkinPlacement& placement : skin_.placements) {
    auto* control = findChild<QWidget*>(QString::fromStdString(placement.control));
    if (!control) continue;
    // Only a placement that says shown = false counts as hidden by the skin; the model view is
    // told so below.
    if (placement.shown && !*placement.shown) hidden_by_skin.insert(control->objectName());
    QRect geometry = control->geometry();
    // Each placement changes only the fields it gives: a left of 10 alone moves the control and
    // keeps its top and size.
    if (placement.left) geometry.moveLeft(*placement.left);
    if (placement.top) geometry.moveTop(*placement.top);
    if (placement.width) geometry.setWidth(*placement.width);
    if (placement.height) geometry.setHeight(*placement.height);
    control->setGeometry(geometry);
    if (placement.shown) control->setVisible(*placement.shown);
  }
  // The pages' style sheets first: the text styles' colours then show through them.
  macro_page_->ApplySkin(skin_);
  fire_page_->ApplySkin(skin_);
  fire_editor_view_->ApplySkin(skin_);
  // Text styles go after the pages' own skins, so their colours are the ones that show.
  for (const SkinTextStyle& style : skin_.styles) ApplySkinTextStyle(*this, style);
  QHash<QString, QColor> colours;
  for (const auto& [key, colour] : skin_.colours) {
    colours.insert(QString::fromStdString(key), ToQColor(colour));
  }
  model_view_->SetHiddenBySkin(std::move(hidden_by_skin));
  model_view_->SetColours(std::move(colours));
  advanced_page_->SetDpiSliders(skin_.dpi_slider_maximum, skin_.dpi_slider_track);
  key_menu_->ApplySkin(skin_);
  // Every skin pass ends in a language pass, so the captions are set again on controls the skin
  // just placed.
  RunLanguagePass();
}

void MainWindow::RunLanguagePass() {
  const Language& lang = language();
  // The language's font file is registered before its family is asked for below.
  RegisterFontFile(QString::fromStdString(lang.FontFile()));
  // The application title: the window's caption stays fixed (a second start finds the window by
  // it), so the language's title is what the tray icon shows.
  if (tray_) tray_->setToolTip(QString::fromStdString(lang.Title()));
  QFont font = this->font();
  // DejaVu Sans is the fallback family when the language's font cannot be found.
  font.setFamilies({QString::fromStdString(lang.FontName()), "DejaVu Sans"});
  setFont(font);
  for (const CaptionBinding& binding : LanguageCaptions()) {
    if (auto* label = findChild<QLabel*>(QString::fromStdString(binding.control))) {
      label->setText(QString::fromStdString(lang.Text(binding.string_id)));
      // The hint line names what is under the pointer.
      label->setStatusTip(label->text());
    }
  }
  // The models' captions (keys, menu entries, DPI texts) took the language as it was switched;
  // every control shows them now, and the pages' own captions their new texts.
  ShowAll();
}

void MainWindow::RegisterFontFile(const QString& file) {
  // The earlier font is removed first, so at most one application font stays registered; an empty
  // file name leaves none, as at close.
  if (font_file_id_ >= 0) QFontDatabase::removeApplicationFont(font_file_id_);
  font_file_id_ = -1;
  if (file.isEmpty()) return;
  // Beside the program, or in the per-user data folder; a file in neither is skipped.
  const QString folders[] = {QCoreApplication::applicationDirPath(),
                             QString::fromStdString(session_->state().macro_folder.string())};
  for (const QString& folder : folders) {
    const QString path = QDir(folder).filePath(file);
    if (QFile::exists(path)) {
      font_file_id_ = QFontDatabase::addApplicationFont(path);
      return;
    }
  }
}

void MainWindow::SwitchLanguage(int number) {
  // A number that is no language, or one the session refuses, leaves the selected buttons as they
  // were.
  if (!UiResources::IsLanguageNumber(number)) return;
  StopRolling();
  // The messages and the models' captions take the language here.
  if (!session_->SetLanguage(number)) return;
  for (int copy = 1; copy <= kPageCopies; ++copy) {
    for (int other = 1; other <= kBuiltInLanguageCount; ++other) {
      if (auto* label = findChild<SkinLabel*>(QString("Btn_Lang%1_%2").arg(other).arg(copy))) {
        // On each copy just the chosen language's button is shown as selected.
        label->SetSelected(other == number);
      }
    }
  }
  RunSkinPass();
  // A language switch leaves the fire page for the marked one; the page's picture and the
  // marked button are shown again in the new language.
  session_->navigation().EditorsShown();
  ShowNavigation();
}

void MainWindow::SwitchPage(PageMarker page) {
  ShowNavigationRefusal(session_->navigation().SwitchPage(page));
}

void MainWindow::ShowNavigationRefusal(const NavigationResult& result) {
  // A switch refused because no configuration has been read yet stays silent; any other refusal
  // stops the rolling caption and shows its message when it has one.
  if (result || result.error().kind == NavigationRefusal::kNoConfigurationYet) return;
  StopRolling();
  if (!result.error().string_id.empty()) ShowMessage(result.error().string_id);
}

void MainWindow::BringToFront() {
  // The minimized state is cleared and the other window states are kept.
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
  show();
  raise();
  activateWindow();
}

void MainWindow::OpenFirePage() {
  // The fire page view is opened before the navigation switches to it.
  fire_page_->Open();
  session_->navigation().OpenFirePage();
}

void MainWindow::OpenEngineerPage() {
  ShowNavigationRefusal(session_->navigation().OpenEngineerPage());
}

void MainWindow::ShowNavigation() {
  const NavigationViewState& shown = session_->navigation().view();
  ShowPage(shown.shown_page);
  for (int copy = 1; copy <= kPageCopies; ++copy) {
    for (const PageButton& button : kPageButtons) {
      if (auto* label = findChild<SkinLabel*>(Copy(button.family, copy))) {
        label->SetSelected(button.page == shown.selected);
      }
    }
  }
}

void MainWindow::ShowPage(int number) {
  // pages_[0] is page 1; a number outside 1..kPageCount hides every page.
  for (int i = 1; i <= kPageCount; ++i) pages_[i - 1]->setVisible(i == number);
  // Only the current page's picture is loaded in the current language.
  if (number >= 1 && number <= 5) {
    if (auto* picture = findChild<SkinPicture*>(QString("Img_P%1").arg(number))) {
      picture->SetPicture(QString("L%1_Back%2").arg(session_->language_number()).arg(number));
    }
  }
}

QWidget* MainWindow::CurrentPage() const {
  for (QWidget* page : pages_) {
    // The first visible page is the current one; after ShowPage at most one is visible.
    if (page && page->isVisible()) return page;
  }
  return nullptr;
}

void MainWindow::StartRolling(SkinLabel* label) {
  StopRolling();
  rolling_label_ = label;
  rolling_.Start(label->text().toStdString());
  // A disabled label keeps its place as the rolling label, but the timer is not started, so its
  // text does not roll.
  if (label->isEnabled()) roll_timer_.start();
}

void MainWindow::StopRolling() {
  roll_timer_.stop();
  // The label gets its full caption back before it stops being the rolling label.
  if (rolling_label_) rolling_label_->setText(QString::fromStdString(rolling_.caption()));
  rolling_label_ = nullptr;
}

void MainWindow::StartSystemMove() {
  CloseMenus();
  // The window has no native handle before it is first shown, and then it does not move.
  if (QWindow* handle = windowHandle()) handle->startSystemMove();
}

void MainWindow::OpenWebAddress() {
  for (int copy = 1; copy <= kPageCopies; ++copy) {
    // Every copy's web button is marked selected, even when no address is opened.
    if (auto* label = findChild<SkinLabel*>(Copy("Btn_Web_", copy))) label->SetSelected(true);
  }
  const Settings& settings = session_->state().settings;
  // The address is opened only while the web_enable setting is on.
  if (settings.web_enable) QDesktopServices::openUrl(QUrl(QString::fromStdString(settings.web)));
}

void MainWindow::ShowHint(const QString& text) {
  for (int copy = 1; copy <= kPageCopies; ++copy) {
    if (auto* hint = findChild<QLabel*>(Copy("lbl_Hint_", copy))) hint->setText(text);
  }
  engineer_page_->ShowNote(text);
}

bool MainWindow::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    // The status tips set in RunLanguagePass end here: the text goes to every hint line and to the
    // engineer page, and the event is taken.
    ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QWidget::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  startup_timer_.stop();
  presence_timer_.stop();
  // A running recording is dropped before the flows are closed.
  if (macro_page_) macro_page_->CancelRecording();
  if (session_) session_->flows().Close();
  if (progress_) progress_->HideWindow();
  // An empty name removes the font registered for the language.
  RegisterFontFile(QString());
  event->accept();
}

QString MainWindow::Text(std::string_view string_id) const {
  return QString::fromStdString(language().Text(string_id));
}

void MainWindow::ShowText(const QString& text) {
  // Modal for the user, but the flow that asked goes on (no nested event loop inside a flow).
  auto* dialog =
      new MessageDialog(text, QString::fromStdString(language().FontName()), Text("Str420"), this);
  // The dialog deletes itself once closed, and open() returns at once.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::ApplicationModal);
  dialog->setWindowTitle(kApplicationTitle);
  dialog->open();
}

// Flow UI.

void MainWindow::ProcessMessages() {
  // User input waits, so no click can start another action in the middle of a flow.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MainWindow::ShowProgress() {
  // Shown only if it is not already visible, so repeated calls do not show it again.
  if (progress_ && !progress_->isVisible()) progress_->ShowOver(*this);
}

void MainWindow::HideProgress() {
  if (progress_) progress_->HideWindow();
}

void MainWindow::ShowMessage(std::string_view string_id) {
  last_message_ = ToQString(string_id);
  ShowText(Text(string_id));
}

void MainWindow::ShowUserMessage(const UserMessage& message) {
  // A message with a string id is shown in the current language; one without shows its own text.
  if (!message.string_id.empty()) {
    ShowMessage(message.string_id);
    return;
  }
  last_message_ = QString::fromStdString(message.text);
  ShowText(last_message_);
}

void MainWindow::ShowMessageBox(std::string_view string_id) {
  last_message_ = ToQString(string_id);
  auto* box =
      new QMessageBox(QMessageBox::NoIcon, QString(), Text(string_id), QMessageBox::Ok, this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

void MainWindow::ShowNoDeviceMessage() {
  last_message_ = "Str100";
  // The two strings are shown one after the other, with an empty line between them.
  ShowText(Text("Str100") + "\n\n" + Text("Str101"));
}

void MainWindow::ShowNoAccessMessage(std::string_view explanation) {
  // For explanation texts last_message_ holds a fixed marker, not the text.
  last_message_ = "no access";
  ShowText(ToQString(explanation));
}

void MainWindow::ShowFileError(std::string_view text) {
  last_message_ = "file error";
  ShowText(ToQString(text));
}

void MainWindow::ShowDeviceInUse(std::string_view explanation) {
  last_message_ = "device in use";
  ShowText(ToQString(explanation));
}

void MainWindow::ShowOverlays() {
  for (int copy = 1; copy <= kPageCopies; ++copy) {
    if (auto* overlay = findChild<QWidget*>(Copy("Disable_All_", copy))) overlay->show();
  }
  engineer_page_->setEnabled(false);
}

void MainWindow::HideOverlays() {
  for (int copy = 1; copy <= kPageCopies; ++copy) {
    if (auto* overlay = findChild<QWidget*>(Copy("Disable_All_", copy))) overlay->hide();
  }
  engineer_page_->setEnabled(true);
}

void MainWindow::CloseMenus() {
  AppState& state = session_->state();
  state.models->menu.CloseMenus();
  // The pages' own context menus close with the function menu.
  state.macro_editor.ClosePanels();
  if (fire_editor_view_) fire_editor_view_->CloseMenus();
}

void MainWindow::CloseMainWindow() { close(); }

void MainWindow::SetTimerRunning(PresenceTimer timer, bool running) {
  // For the presence timer the running argument is not used: ArmPresenceTimer decides from the
  // state; it only starts or stops the start-up timer.
  if (timer == PresenceTimer::kPresence) {
    ArmPresenceTimer();
  } else if (running) {
    startup_timer_.start();
  } else {
    startup_timer_.stop();
  }
}

void MainWindow::RunPresenceWatch() {
  // Each tick of either timer runs one watch step and then arms the presence timer again.
  session_->watch().DevTimerTimer();
  ArmPresenceTimer();
}

void MainWindow::ArmPresenceTimer() {
  const AppState& state = session_->state();
  const std::optional<unsigned> next = session_->watch().NextTickMs();
  // The timer stops when the flag is off or the watch has no next tick.
  if (state.presence_timer_running && next) {
    presence_timer_.start(static_cast<int>(*next));
  } else {
    presence_timer_.stop();
  }
}

std::optional<std::filesystem::path> MainWindow::ChooseProfileToSave() {
  const QString file = QFileDialog::getSaveFileName(this, Text("Str009"));
  // A cancelled dialog gives an empty name, and so no path.
  if (file.isEmpty()) return std::nullopt;
  return std::filesystem::path(file.toStdString());
}

std::optional<std::filesystem::path> MainWindow::ChooseProfileToLoad() {
  const QString file = QFileDialog::getOpenFileName(this, Text("Str010"));
  if (file.isEmpty()) return std::nullopt;
  return std::filesystem::path(file.toStdString());
}

bool MainWindow::AskYesNo(std::string_view question) {
  // Asked before the flow talks to the mouse, as the file dialogs are, so it may wait.
  QMessageBox box(QMessageBox::Question, kApplicationTitle, ToQString(question),
                  QMessageBox::Yes | QMessageBox::No, this);
  box.setObjectName("QuestionBox");
  // No is the default button, so Enter declines.
  box.setDefaultButton(QMessageBox::No);
  last_message_ = "question";
  return box.exec() == QMessageBox::Yes;
}

// The key and input dialogs, laid out by the current language's skin as they open.

void MainWindow::OpenCombinationKeyDialog() {
  // At most one combination dialog is open; a new one closes the old.
  if (combination_dialog_) combination_dialog_->close();
  const SkinFile& skin = session_->skin(session_->language_number());
  ButtonModel& buttons = session_->state().models->buttons;
  auto* dialog = new CombinationKeyDialogView(
      *this, language(), skin,
      [&buttons](const CombinationKeyResult& result) { buttons.ApplyCombination(result); });
  combination_dialog_ = dialog;
  dialog->Open();
}

void MainWindow::OpenInputDialog(MacroInputDialog& model, std::function<void()> on_ok,
                                 std::function<void()> on_close) {
  // The input dialog and the single-key dialog share one slot, so opening either abandons any
  // dialog still open in it.
  if (input_dialog_) input_dialog_->Abandon();
  const SkinFile& skin = session_->skin(session_->language_number());
  input_dialog_ = new MacroInputDialogView(*this, language(), skin, model, std::move(on_ok),
                                           std::move(on_close));
  input_dialog_->Open();
}

void MainWindow::OpenSingleKeyDialog(SingleKeyDialog& model, std::function<void()> on_ok,
                                     std::function<void()> on_close) {
  // The same slot as OpenInputDialog: the earlier dialog is abandoned before the new one opens.
  if (input_dialog_) input_dialog_->Abandon();
  const SkinFile& skin = session_->skin(session_->language_number());
  input_dialog_ = new SingleKeyDialogView(*this, language(), skin, model, std::move(on_ok),
                                          std::move(on_close));
  input_dialog_->Open();
}

}  // namespace zelt::gui
