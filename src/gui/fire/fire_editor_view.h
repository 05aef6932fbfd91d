#pragma once
// The hidden fire editor on page 5, shown after a double click on the page's background: the
// record list, the event list with its context menu, the raw bytes, the release and delay
// choices, the insert choices and the recorder of the left button. What each control shows is
// the fire editor's; each user action is one call on it or on the recorder.

#include <QObject>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/fire_recording.h"
#include "app/page_models.h"
#include "app/skin_layout.h"
#include "fire/fire_editor.h"
#include "gui/macros/macro_dialog_opener.h"
#include "macros/macro_input_dialog.h"
#include "util/string_table.h"
#include "util/user_message.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QRadioButton;
class QWidget;

namespace zelt::gui {

class MacroRowDelegate;
class SkinLabel;
class SkinPicture;

class FireEditorView : public QObject {
  Q_OBJECT
 public:
  // Shows the fire editor of `models` in the current language; their fire recording records
  // into it, and without a system-wide capture takes the left button from this program's own
  // events only. `message` shows what the editor refused.
  FireEditorView(QWidget* page, const PageModels& models, MacroDialogOpener& opener,
                 std::function<void(const UserMessage&)> message);
  ~FireEditorView() override;

  // Every control shows the editor again, captions in the current language.
  void Show();
  // The skin's look of the lists, fields, groups and context menu.
  void ApplySkin(const SkinLayout& skin);
  // The event list's context menu closes (the window closes its menus).
  void CloseMenus();
  FireRecording& recording() { return recording_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLists(QWidget* page);
  void BuildChoices(QWidget* page);
  void BuildInsert(QWidget* page);
  void ToggleRecording();
  // A recording ended, by Stop or, `full`, by a full record: the in-window capture ends and the
  // user learns of a full record.
  void RecordingEnded(bool full);
  void InsertChosen();
  QLineEdit* ValueField(FireInsertField field) const;
  void EditRow(std::optional<int> row);
  void Report(const Status& status);
  QString Text(std::string_view string_id) const;

  FireEditor& editor_;
  const StringTable& texts_;
  MacroDialogOpener& opener_;
  std::function<void(const UserMessage&)> message_;
  FireRecording& recording_;
  FireEditor::Subscription shown_editor_;
  // The value dialog of an Edit, kept until it is answered.
  std::unique_ptr<MacroInputDialog> edit_dialog_;
  // Recording from this program's own events, where the system-wide capture did not start.
  bool in_window_capture_ = false;

  std::vector<QWidget*> controls_;  // everything the unlock shows
  SkinPicture* start_picture_ = nullptr;
  SkinLabel* start_ = nullptr;
  QListWidget* names_ = nullptr;
  QListWidget* events_ = nullptr;
  MacroRowDelegate* event_delegate_ = nullptr;
  QLineEdit* raw_ = nullptr;
  QGroupBox* delay_group_ = nullptr;
  QRadioButton* recorded_delay_ = nullptr;
  QRadioButton* fixed_delay_ = nullptr;
  QRadioButton* no_delay_ = nullptr;
  QLineEdit* delay_ = nullptr;
  QRadioButton* release_stop_ = nullptr;
  QRadioButton* release_continue_ = nullptr;
  QGroupBox* release_group_ = nullptr;
  QWidget* insert_panel_ = nullptr;
  QComboBox* insert_choice_ = nullptr;
  QLabel* insert_caption_ = nullptr;
  // By FireInsertField; kNone has no field.
  std::array<QLineEdit*, 5> insert_values_{};
  SkinLabel* insert_ok_ = nullptr;
  SkinLabel* insert_cancel_ = nullptr;
  QMenu* context_ = nullptr;
};

}  // namespace zelt::gui
