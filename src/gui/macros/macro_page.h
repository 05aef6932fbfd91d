#pragma once
// Page 4, the macro page: the macro name list and the content list, New Macro, Record / Stop and
// Delete Macro, the delay, stop-mode and repeat options, the two context panels shown at the
// pointer, the insert panel over its background picture, the recordings (system-wide through the
// input capture, or inside the window where there is none) and the import and export files. What
// every control shows is the macro editor's and the recording's; each user action is one call on
// them. The name, delay, value and single-key dialogs are opened through the dialog opener.

#include <QObject>
#include <QPoint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/macro_recording.h"
#include "app/page_models.h"
#include "app/skin_layout.h"
#include "gui/macros/macro_dialog_opener.h"
#include "gui/macros/macro_file_chooser.h"
#include "gui/skin_label.h"
#include "util/user_message.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QWidget;

namespace zelt::gui {

class MacroRowDelegate;
class SkinPicture;
class WindowInputFeed;

// What the page needs of the window.
struct MacroPageHost {
  std::function<std::string(std::string_view string_id)> text;  // the language's string
  std::function<void(const UserMessage&)> message;              // the message dialog
  std::function<void(std::string_view text)> file_error;        // the file error message
};

class MacroPage : public QObject {
  Q_OBJECT
 public:
  // The macro recording of `models` records into its macro editor; without a system-wide
  // capture the page feeds it the window's own key and button events.
  MacroPage(QWidget* page, const PageModels& models, MacroDialogOpener& opener, MacroPageHost host);
  ~MacroPage() override;

  // Every control shows the editor's and the recording's state again.
  void Show();
  // The window closes: a running recording is dropped, the macro keeps what it had.
  void CancelRecording();
  void SetDialogOpener(MacroDialogOpener& opener) { opener_ = &opener; }
  void SetFileChooser(std::unique_ptr<MacroFileChooser> files) { files_ = std::move(files); }
  // The skin's look: list and field colours, item height, context panel width (the window
  // gives it with every skin pass).
  void ApplySkin(const SkinLayout& skin);
  MacroRecording& recording() { return recording_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLists();
  void BuildButtons();
  void BuildDelayGroup();
  void BuildContextPanels();
  void BuildInsertPanel();
  SkinLabel* AddButton(QWidget* parent, const QString& name, const PictureStates& states,
                       std::function<void()> action);
  QLabel* AddLabel(QWidget* parent, const QString& name, QRect at);
  SkinPicture* AddOption(QWidget* parent, const QString& name, QRect caption_at,
                         const QString& caption, std::function<void()> choose);

  // The user's actions that take more than one call.
  void OpenNameDialog();
  void EditLine();
  void ClickStart();
  void ClickInsertStart();
  void StartWindowFeedIfNeeded(const RecordingStart& start);
  void ExportOne();
  void ExportAll();
  void Import(bool all);
  void WriteExport(const std::vector<std::uint8_t>& bytes);
  // What a library change says: a refusal's message, or the file error of a failed save.
  void Report(const LibraryChange& change);
  // A right-button press on a list: the row under the pointer, or none below the last row.
  void ShowPanelAt(QFrame* panel, QPoint global);

  void ShowLists();
  void ShowCaptions();
  QString Text(std::string_view string_id) const;

  QWidget* page_;
  MacroLibrary& library_;
  MacroEditor& editor_;
  MacroEditor::Subscription shown_editor_;
  MacroDialogOpener* opener_;
  std::unique_ptr<MacroFileChooser> files_;
  MacroPageHost host_;
  MacroRecording& recording_;
  WindowInputFeed* window_feed_ = nullptr;

  QListWidget* names_ = nullptr;
  QListWidget* rows_ = nullptr;
  MacroRowDelegate* row_delegate_ = nullptr;
  QWidget* delay_group_ = nullptr;
  QWidget* insert_group_ = nullptr;
  SkinPicture* insert_base_ = nullptr;
  QFrame* name_panel_ = nullptr;
  QFrame* content_panel_ = nullptr;
  QComboBox* operations_ = nullptr;
  SkinLabel* start_ = nullptr;
  SkinLabel* insert_start_ = nullptr;
};

}  // namespace zelt::gui
