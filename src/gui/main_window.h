#pragma once
// The main window: the borderless shaped shell with its six stacked pages, the chrome shared by
// pages 1 to 4 (page, command, language, exit, minimise and web buttons, hint line), the progress
// window, the message dialog, the tray icon and the presence timers. It implements the flow UI
// port with these widgets. It holds no editor state: the pages bind to the editors of the
// application state, and the buttons start the configuration flows.

#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "app/app_session.h"
#include "app/flow_ui.h"
#include "app/language.h"
#include "app/page_navigation.h"
#include "app/rolling_caption.h"
#include "app/skin_layout.h"
#include "device/platform.h"
#include "gui/macros/macro_dialog_opener.h"
#include "keys/button_model.h"
#include "util/user_message.h"

class QSystemTrayIcon;

namespace zelt::gui {

class EngineerPage;
class FireEditorView;
class FirePageView;
class MacroDialogOpener;
class KeyFunctionMenu;
class KeyPage;
class ModelView;
class AdvancedPage;
class LightingPage;
class MacroPage;
class ProgressWindow;
class SkinDialog;
class SkinLabel;
class SkinPicture;

inline constexpr char kWindowCaption[] = "ZELT507K Gaming Mouse v1.0";
inline constexpr char kApplicationTitle[] = "ZELT507K Gaming Mouse";
inline constexpr int kPageCount = 6;

class MainWindow : public QWidget, public FlowUi, public MacroDialogOpener {
  Q_OBJECT
 public:
  MainWindow();
  ~MainWindow() override;

  // Takes the session (made with this window as its flow UI), runs the start-up sequence and
  // starts the start-up timer, whose first tick looks for the mouse.
  void Attach(std::unique_ptr<AppSession> session);
  AppSession& session() { return *session_; }

  // The user's actions that are the window's own. The page buttons, the engineer shortcut and
  // the fire page move the session's page navigation, which the window shows.
  void SwitchPage(PageMarker page);
  void SwitchLanguage(int number);
  // The engineer page: both unlocks, then the page (its page buttons stay hidden).
  void OpenEngineerPage();
  // A second start asked for this window: shown, restored when minimised, and in front.
  void BringToFront();
  // The function menu's Fire Macro entry: the fire page flow, then page 5.
  void OpenFirePage();
  int language_number() const { return session_->language_number(); }
  const Language& language() const { return session_->language(); }
  // What an editor rule says instead of making a change: a language string in the message
  // dialog, or its fixed text.
  void ShowUserMessage(const UserMessage& message);
  // The string id of the last message shown, for tests and the headless run.
  const QString& last_message() const { return last_message_; }
  // The page now shown (gbPage1 .. gbPage6).
  QWidget* CurrentPage() const;
  // Shows the page whose number (1..6) is given, without a device check and without moving the
  // page navigation (page 4 is empty).
  void ShowPage(int number);

  // Flow UI.
  void ProcessMessages() override;
  void ShowProgress() override;
  void HideProgress() override;
  void ShowMessage(std::string_view string_id) override;
  void ShowMessageBox(std::string_view string_id) override;
  void ShowNoDeviceMessage() override;
  void ShowNoAccessMessage(std::string_view explanation) override;
  void ShowDeviceInUse(std::string_view explanation) override;
  void ShowFileError(std::string_view text) override;
  void ShowOverlays() override;
  void HideOverlays() override;
  void CloseMenus() override;
  void CloseMainWindow() override;
  void SetTimerRunning(PresenceTimer timer, bool running) override;
  std::optional<std::filesystem::path> ChooseProfileToSave() override;
  std::optional<std::filesystem::path> ChooseProfileToLoad() override;
  // A Yes/No message box (object name "QuestionBox"), No by default.
  bool AskYesNo(std::string_view question) override;

  // The macro and fire editors' input dialogs, one open at a time: opening one abandons the
  // one before, whose model its editor has already replaced.
  void OpenInputDialog(MacroInputDialog& model, std::function<void()> on_ok,
                       std::function<void()> on_close) override;
  void OpenSingleKeyDialog(SingleKeyDialog& model, std::function<void()> on_ok,
                           std::function<void()> on_close) override;
  // The function menu's User-defined entry: the combination-key dialog for the selected button,
  // whose confirmed result the button model applies. It closes when another button's menu opens
  // or the page changes, so its result never lands on a button it was not opened for.
  void OpenCombinationKeyDialog();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void BuildPages();
  void BuildChrome(int copy);
  SkinLabel* AddButton(QWidget* page, const QString& name, const QString& picture_family,
                       bool has_selected);
  void RunSkinPass();
  void RunLanguagePass();
  // Registers the language's font file for this program (unregistering the previous one); an
  // empty name only unregisters.
  void RegisterFontFile(const QString& file);
  // The page the navigation shows, and its marked page button.
  void ShowNavigation();
  // A refused page switch: the caption stops rolling and, once a configuration was shown, the
  // no-device message. The engineer shortcut before a configuration does nothing at all.
  void ShowNavigationRefusal(const NavigationResult& result);
  void ShowHint(const QString& text);
  // The rolling caption of the page and language buttons under the pointer.
  void StartRolling(SkinLabel* label);
  void StopRolling();
  void StartSystemMove();
  // The presence watch's handler, run by either timer; then the presence timer is set again.
  void RunPresenceWatch();
  // Runs the presence timer when the watch has something to do: every 3 s while it counts
  // devices, at once for a device notice, not at all while it waits for notices.
  void ArmPresenceTimer();
  void OpenWebAddress();
  // Every control and page shows its model's state again: at start and after the language pass,
  // which changes captions, pictures and fonts the models do not publish.
  void ShowAll();
  // Opens the function menu beside a main-page label or an engineer button.
  void OpenFunctionMenu(const QWidget& button, ButtonView view, int number);
  void ShowText(const QString& text);
  QString Text(std::string_view string_id) const;

  std::unique_ptr<AppSession> session_;
  int font_file_id_ = -1;
  SkinLayout skin_;

  std::array<QWidget*, kPageCount> pages_{};
  ProgressWindow* progress_ = nullptr;
  QSystemTrayIcon* tray_ = nullptr;
  QTimer startup_timer_;   // DevTimerFirst
  QTimer presence_timer_;  // DevTimer
  QTimer roll_timer_;      // LabelRun
  RollingCaption rolling_;
  SkinLabel* rolling_label_ = nullptr;
  KeyPage* key_page_ = nullptr;
  AdvancedPage* advanced_page_ = nullptr;
  LightingPage* lighting_page_ = nullptr;
  EngineerPage* engineer_page_ = nullptr;
  MacroPage* macro_page_ = nullptr;
  FirePageView* fire_page_ = nullptr;
  FireEditorView* fire_editor_view_ = nullptr;
  KeyFunctionMenu* key_menu_ = nullptr;
  std::unique_ptr<ModelView> model_view_;
  QString last_message_;
  QPointer<SkinDialog> combination_dialog_;
  QPointer<SkinDialog> input_dialog_;
  // Ended before the session goes.
  PageNavigation::Subscription navigation_shown_;
  // The window's own subscriptions to the models.
  std::vector<Subscription> subscriptions_;
};

}  // namespace zelt::gui
