/*
 * Builds the macro page's widgets and binds them to the macro editor and the recording. Each
 * click, typed change or right press becomes one editor or recording call, and Show redraws every
 * control from editor_.view() whenever the editor notifies. Show looks controls up by object name,
 * so the Build steps must run before the first Show. The recorder's threads reach the page only
 * through invocations on this object, and the destructor clears those callbacks. File import and
 * export go through files_, dialogs through opener_, and refusals and file errors through host_.
 */
#include "gui/macros/macro_page.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWidget>
#include <optional>
#include <utility>

#include "app/macro_assignment.h"
#include "app/macro_files.h"
#include "app/skin_layout.h"
#include "gui/click_filter.h"
#include "gui/list_widget_rows.h"
#include "gui/macros/macro_row_delegate.h"
#include "gui/macros/window_input_feed.h"
#include "gui/qt_text.h"
#include "gui/skin_label.h"
#include "gui/skin_picture.h"
#include "gui/skin_style.h"

namespace zelt::gui {
namespace {

// The skin places the page's lists, buttons, groups and options; the sizes it leaves are these.
constexpr int kContentListHeight = 334;
constexpr QSize kGroupSize(232, 354);
constexpr QSize kInsertGroupSize(232, 200);
constexpr QSize kEditSize(56, 22);
constexpr int kPanelRowHeight = 24;

// The picture states of the page's buttons: the record buttons rest on _03 and show _04 while
// they record.
const PictureStates kMacroButton{"MacroS_01", "MacroS_02", ""};
const PictureStates kRecordButton{"MacroS_03", "MacroS_02", "MacroS_04"};
const PictureStates kSmallButton{"MacroBtnS_01", "MacroBtnS_02", "", "MacroBtnS_03"};

// The row under a viewport point, or nullopt when the point lies below the last row or the list is
// empty.
std::optional<std::size_t> RowAt(const QListWidget& list, QPoint at) {
  const QModelIndex index = list.indexAt(at);
  if (!index.isValid()) return std::nullopt;
  return static_cast<std::size_t>(index.row());
}

// Captions that do not change with a state.
struct Caption {
  const char* control;
  const char* string_id;
};
// ShowCaptions sets each of these on a QLabel, or failing that a QPushButton, of that object name;
// each id is resolved through host_.text.
constexpr Caption kCaptions[] = {
    {"Marco_List_Lable", "Str835"},
    {"Marco_Content_Lable", "Str836"},
    {"Marco_Record_Delay_Lable", "Str837"},
    {"Marco_Delay_Setting_Lable", "Str838"},
    {"Marco_No_Delay_Lable", "Str839"},
    {"Marco_MS_Lable", "Str840"},
    {"Marco_Stop_Release_Lable", "Str841"},
    {"Marco_Stop_Over_Lable", "Str842"},
    {"Marco_Circle_Times_Lable", "Str859"},
    {"Marco_Circle_ALL_Lable", "Str861"},
    {"Btn_New", "Str432"},
    {"Btn_Delete", "Str860"},
    {"Btn_NewMacro", "Str432"},
    {"Btn_NewName", "Str402"},
    {"Btn_DelPCMacro", "Str433"},
    {"Btn_ImportOne", "Str406"},
    {"Btn_Import", "Str407"},
    {"Btn_ExportOne", "Str404"},
    {"Btn_Export", "Str405"},
    {"Btn_Del", "Str408"},
    {"Btn_Insert", "Str409"},
    {"Btn_Edit", "Str435"},
    {"lbl_InsertRecDelay", "Str414"},
    {"lbl_InsertDelayTime", "Str415"},
    {"lbl_InsertNoDelay", "Str416"},
    {"lbl_InsertDelay", "Str417"},
    {"lbl_InsertMs", "Str418"},
    {"lbl_XAxisValue", "Str444"},
    {"lbl_YAxisValue", "Str445"},
    {"Btn_Cancel", "Str422"},
};

// CB_Insert's items in list order.
constexpr const char* kInsertOperationIds[kInsertOperationCount] = {
    "Str410", "Str411", "Str412", "Str413", "Str440", "Str441", "Str442", "Str443"};

// The captions of the insert panel that are shown with the control beside them.
constexpr std::pair<const char*, const char*> kCaptionPartners[] = {
    {"lbl_InsertRecDelay", "IB_InsertRecDelay"}, {"lbl_InsertDelayTime", "IB_InsertDelayTime"},
    {"lbl_InsertNoDelay", "IB_InsertNoDelay"},   {"lbl_InsertDelay", "Edt_InsertDelay"},
    {"lbl_InsertMs", "Edt_InsertDelay"},         {"lbl_XAxisValue", "edt_XAxisValue"},
    {"lbl_YAxisValue", "edt_YAxisValue"},
};
// The option pictures and the picture family of their two states.
constexpr std::pair<const char*, const char*> kOptions[] = {
    {"IB_RecDelay", "RdS"},      {"IB_DelayTime", "RdS"},      {"IB_NoDelay", "RdS"},
    {"IB_ReleaseStop", "RdS"},   {"IB_ReleaseContiue", "RdS"}, {"IB_CircleTimes", "CbS"},
    {"IB_CircleAll", "CbS"},     {"IB_InsertRecDelay", "RdS"}, {"IB_InsertDelayTime", "RdS"},
    {"IB_InsertNoDelay", "RdS"},
};

// The option picture family of a control the editor names, or null when it is no option.
const char* OptionFamily(std::string_view name) {
  // A linear search over the ten options. Every other name takes the generic control path in Show.
  for (const auto& [option, family] : kOptions) {
    if (name == option) return family;
  }
  return nullptr;
}

// Writes the model's text into a field only when it differs, with the field's signals blocked. The
// cursor is kept, clamped to the new length, only while the field has the focus.
void ShowEdit(QLineEdit& edit, const ControlState& control) {
  const QString text = ToQString(control.text);
  if (edit.text() != text) {
    const QSignalBlocker quiet(&edit);
    const int cursor = edit.cursorPosition();
    edit.setText(text);
    if (edit.hasFocus()) edit.setCursorPosition(std::min(cursor, int(text.size())));
  }
}

}  // namespace

MacroPage::MacroPage(QWidget* page, const PageModels& models, MacroDialogOpener& opener,
                     MacroPageHost host)
    : QObject(page),
      page_(page),
      library_(models.macro_library),
      editor_(models.macro_editor),
      opener_(&opener),
      files_(std::make_unique<QtMacroFileChooser>(page)),
      host_(std::move(host)),
      recording_(models.macro_recording) {
  setObjectName("MacroPage");
  window_feed_ = new WindowInputFeed(this);
  // The recorder's threads hand their lines and the end of the budget to this thread.
  recording_.SetLinesWaiting(
      [this] { QMetaObject::invokeMethod(this, [this] { recording_.DeliverLines(); }); });
  recording_.SetEndedByBudget([this] {
    QMetaObject::invokeMethod(this, [this] {
      // When the budget ends, the same path as the user's second click runs, so the rows are saved
      // or kept and the messages are shown just as for a manual stop.
      if (recording_.recording()) ClickStart();
      if (recording_.inserting()) ClickInsertStart();
    });
  });

  BuildLists();
  BuildButtons();
  BuildDelayGroup();
  BuildInsertPanel();
  BuildContextPanels();
  // The library may have been read since the editor was made.
  editor_.LibraryChanged();
  // After this, each editor change redraws the page; the first Show is called by hand so the
  // current view appears at once.
  shown_editor_ = editor_.Subscribe([this] { Show(); });
  Show();
}

MacroPage::~MacroPage() {
  // The subscription is dropped first, so no editor change during the teardown below calls Show on
  // the page being destroyed.
  shown_editor_ = {};
  CancelRecording();
  // The recording outlives the page: its threads reach the page no more.
  recording_.SetLinesWaiting({});
  recording_.SetEndedByBudget({});
}

// Stops the window feed before the recording, so no more window input reaches it. Then it ends
// both an insert and a full recording.
void MacroPage::CancelRecording() {
  window_feed_->Stop();
  recording_.StopInsert();
  recording_.CancelFull();
}

QLabel* MacroPage::AddLabel(QWidget* parent, const QString& name, QRect at) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setGeometry(at);
  return label;
}

// The button's picture is the one PictureOfLabel names for this label, and a click on the label
// runs `action`.
SkinLabel* MacroPage::AddButton(QWidget* parent, const QString& name, const PictureStates& states,
                                std::function<void()> action) {
  auto* picture = new SkinPicture(ToQString(PictureOfLabel(name.toStdString())), parent);
  auto* label = new SkinLabel(name, picture, states, parent);
  connect(label, &SkinLabel::clicked, this, std::move(action));
  return label;
}

// An option is a picture plus a caption label. Pressing either one runs `choose`, so the caption
// is clickable too.
SkinPicture* MacroPage::AddOption(QWidget* parent, const QString& name, QRect caption_at,
                                  const QString& caption, std::function<void()> choose) {
  auto* picture = new SkinPicture(name, parent);
  picture->setCursor(Qt::PointingHandCursor);
  connect(picture, &SkinPicture::pressed, this, choose);
  ClickFilter::OnClick(AddLabel(parent, caption, caption_at), std::move(choose));
  return picture;
}

void MacroPage::BuildLists() {
  AddLabel(page_, "Marco_List_Lable", {196, 100, 280, 18});
  names_ = new QListWidget(page_);
  names_->setObjectName("LB_PCMacroName");
  // eventFilter takes right presses on the viewport to open the name context panel.
  names_->viewport()->installEventFilter(this);
  connect(names_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    // itemClicked fires only on an item, so a left click on empty space below the names selects
    // nothing here.
    editor_.LB_PCMacroNameClick(static_cast<std::size_t>(names_->row(item)));
  });

  AddLabel(page_, "Marco_Content_Lable", {504, 100, 220, 18});
  rows_ = new QListWidget(page_);
  rows_->setObjectName("LB_macro");
  rows_->resize(rows_->width(), kContentListHeight);
  row_delegate_ = new MacroRowDelegate(rows_);
  rows_->setItemDelegate(row_delegate_);
  // Uniform sizes let the list skip measuring every row through the delegate.
  rows_->setUniformItemSizes(true);
  rows_->viewport()->installEventFilter(this);
  // The scroll position goes to the editor as its top row. ShowLists sets the bar back with its
  // signals blocked, so that redraw is not reported again.
  connect(rows_->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this](int top) { editor_.SetTopRow(static_cast<std::size_t>(top)); });
}

void MacroPage::BuildButtons() {
  AddButton(page_, "Btn_New", kMacroButton, [this] {
    editor_.Btn_NewClick();
    OpenNameDialog();
  });
  // Btn_Delete makes the same editor call as the name panel's Btn_DelPCMacro entry.
  AddButton(page_, "Btn_Delete", kMacroButton, [this] { Report(editor_.Btn_DelPCMacroClick()); });
  start_ = AddButton(page_, "Btn_Start", kRecordButton, [this] { ClickStart(); });
  // The pointer over the buttons that start and stop recordings keeps their clicks out of the
  // recording.
  for (const char* name : {"Btn_New", "Btn_Delete", "Btn_Start"}) {
    auto* button = page_->findChild<SkinLabel*>(name);
    connect(button, &SkinLabel::entered, this, [this] { recording_.SetLeftClickExclusion(true); });
    connect(button, &SkinLabel::left, this, [this] { recording_.SetLeftClickExclusion(false); });
  }
}

void MacroPage::BuildDelayGroup() {
  delay_group_ = new QWidget(page_);
  delay_group_->setObjectName("Gb_Delay");
  delay_group_->resize(kGroupSize);
  QWidget* g = delay_group_;
  // Rows sit 30 pixels apart, starting at y 8: row 4 is at 128 and its caption at 126. Rows 3 and
  // 6 stay empty between the three option groups.
  auto row = [](int n) { return 8 + 30 * n; };
  auto caption = [&row](int n) { return QRect(24, row(n) - 2, 200, 20); };
  AddOption(g, "IB_RecDelay", caption(0), "Marco_Record_Delay_Lable",
            [this] { editor_.IB_RecDelayClick(); });
  // This caption is only 110 wide, which leaves room for the delay field before the ms label at x
  // 196 on the same row.
  AddOption(g, "IB_DelayTime", QRect(24, row(1) - 2, 110, 20), "Marco_Delay_Setting_Lable",
            [this] { editor_.IB_DelayTimeClick(); });
  auto* delay = new QLineEdit(g);
  delay->setObjectName("Edt_Delay");
  delay->resize(kEditSize);
  // Each typed change goes to the editor as text, and Show writes the editor's text back through
  // ShowEdit.
  connect(delay, &QLineEdit::textEdited, this,
          [this](const QString& text) { editor_.SetDelayText(text.toStdString()); });
  AddLabel(g, "Marco_MS_Lable", {196, row(1) - 2, 30, 20});
  AddOption(g, "IB_NoDelay", caption(2), "Marco_No_Delay_Lable",
            [this] { editor_.IB_NoDelayClick(); });

  AddOption(g, "IB_ReleaseStop", caption(4), "Marco_Stop_Release_Lable",
            [this] { editor_.IB_ReleaseStopClick(); });
  AddOption(g, "IB_ReleaseContiue", caption(5), "Marco_Stop_Over_Lable",
            [this] { editor_.IB_ReleaseContiueClick(); });

  AddOption(g, "IB_CircleTimes", QRect(24, row(7) - 2, 140, 20), "Marco_Circle_Times_Lable",
            [this] { editor_.IB_CircleTimesClick(); });
  auto* times = new QLineEdit(g);
  times->setObjectName("Edt_Circle_Times");
  times->resize(kEditSize);
  connect(times, &QLineEdit::textEdited, this,
          [this](const QString& text) { editor_.SetCircleTimesText(text.toStdString()); });
  AddOption(g, "IB_CircleAll", caption(8), "Marco_Circle_ALL_Lable",
            [this] { editor_.IB_CircleAllClick(); });
}

void MacroPage::BuildInsertPanel() {
  insert_group_ = new QWidget(page_);
  insert_group_->setObjectName("Gb_Insert");
  insert_group_->resize(kInsertGroupSize);
  QWidget* g = insert_group_;
  insert_base_ = new SkinPicture("Img_InsertBase", g);
  insert_base_->SetPicture("InsertDelayBase");

  operations_ = new QComboBox(g);
  operations_->setObjectName("CB_Insert");
  operations_->resize(190, 24);
  // activated fires only when the user chooses an item, not when Show calls setCurrentIndex, so
  // redraws are not reported as choices.
  connect(operations_, &QComboBox::activated, this,
          [this](int operation) { editor_.CB_InsertChange(operation); });

  // The three captions share one spot. Show makes each one visible together with its partner
  // field, as listed in kCaptionPartners.
  AddLabel(g, "lbl_InsertDelay", {8, 40, 90, 20});
  AddLabel(g, "lbl_XAxisValue", {8, 40, 90, 20});
  AddLabel(g, "lbl_YAxisValue", {8, 40, 90, 20});
  // Each field hands what was typed to its own setter of the editor.
  auto add_edit = [this, g](const char* name, std::function<void(std::string_view)> set) {
    auto* edit = new QLineEdit(g);
    edit->setObjectName(name);
    edit->resize(kEditSize);
    connect(edit, &QLineEdit::textEdited, this,
            [set = std::move(set)](const QString& text) { set(text.toStdString()); });
  };
  add_edit("Edt_InsertDelay", [this](std::string_view text) { editor_.SetInsertDelayText(text); });
  add_edit("edt_XAxisValue", [this](std::string_view text) { editor_.SetXAxisText(text); });
  add_edit("edt_YAxisValue", [this](std::string_view text) { editor_.SetYAxisText(text); });
  AddLabel(g, "lbl_InsertMs", {160, 40, 40, 20});

  AddOption(g, "IB_InsertRecDelay", {28, 66, 170, 20}, "lbl_InsertRecDelay",
            [this] { editor_.IB_InsertRecDelayClick(); });
  AddOption(g, "IB_InsertDelayTime", {28, 88, 170, 20}, "lbl_InsertDelayTime",
            [this] { editor_.IB_InsertDelayTimeClick(); });
  AddOption(g, "IB_InsertNoDelay", {28, 110, 170, 20}, "lbl_InsertNoDelay",
            [this] { editor_.IB_InsertNoDelayClick(); });
  insert_start_ = AddButton(g, "Btn_InsertStart", kRecordButton, [this] { ClickInsertStart(); });
  // The insert record button gets the same left-click exclusion as the record buttons in
  // BuildButtons.
  connect(insert_start_, &SkinLabel::entered, this,
          [this] { recording_.SetLeftClickExclusion(true); });
  connect(insert_start_, &SkinLabel::left, this,
          [this] { recording_.SetLeftClickExclusion(false); });
  AddButton(g, "Btn_OK", kSmallButton, [this] { Report(editor_.Btn_OKClick()); });
  AddButton(g, "Btn_Cancel", kSmallButton, [this] { editor_.Btn_CancelClick(); });
}

void MacroPage::BuildContextPanels() {
  // Each panel is a boxed frame, hidden at first, holding one flat button per entry, stacked from
  // y 1; ApplySkin sets the widths later.
  auto add_panel = [this](const char* name, std::initializer_list<const char*> entries) {
    auto* panel = new QFrame(page_);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Box);
    panel->setProperty("contextPanel", true);
    int top = 1;
    for (const char* entry : entries) {
      auto* button = new QPushButton(panel);
      button->setObjectName(entry);
      button->setFlat(true);
      button->setCursor(Qt::PointingHandCursor);
      button->move(1, top);
      top += kPanelRowHeight;
    }
    // The height is the entries plus one pixel above and one below: seven entries give 1 + 7 × 24
    // + 1 = 170.
    panel->resize(panel->width(), top + 1);
    panel->hide();
    return panel;
  };
  name_panel_ =
      add_panel("Pnl_PCMacro", {"Btn_NewMacro", "Btn_NewName", "Btn_DelPCMacro", "Btn_ImportOne",
                                "Btn_Import", "Btn_ExportOne", "Btn_Export"});
  content_panel_ = add_panel("Pnl_DevContent", {"Btn_Del", "Btn_Insert", "Btn_Edit"});
  auto on = [this](const char* name, std::function<void()> action) {
    // Entries are found among the page's children by object name, so these names must match the
    // ones given to add_panel.
    connect(page_->findChild<QPushButton*>(name), &QPushButton::clicked, this, std::move(action));
  };
  on("Btn_NewMacro", [this] {
    editor_.Btn_NewMacroClick();
    OpenNameDialog();
  });
  on("Btn_NewName", [this] {
    editor_.Btn_NewNameClick();
    OpenNameDialog();
  });
  on("Btn_DelPCMacro", [this] { Report(editor_.Btn_DelPCMacroClick()); });
  on("Btn_ImportOne", [this] { Import(false); });
  on("Btn_Import", [this] { Import(true); });
  on("Btn_ExportOne", [this] { ExportOne(); });
  on("Btn_Export", [this] { ExportAll(); });
  on("Btn_Del", [this] { Report(editor_.Btn_DelClick()); });
  on("Btn_Insert", [this] { editor_.Btn_InsertClick(); });
  on("Btn_Edit", [this] { EditLine(); });
}

// Only mouse presses are handled. A right press on either list tells the editor which row, or
// none, was under the pointer, moves the matching panel there and swallows the press. A left press
// on the content list is reported and still passed on to the list.
bool MacroPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseButtonPress) return false;
  const auto* press = static_cast<QMouseEvent*>(event);
  const QPoint at = press->position().toPoint();
  if (watched == names_->viewport() && press->button() == Qt::RightButton) {
    editor_.LB_PCMacroNameRightClick(RowAt(*names_, at));
    ShowPanelAt(name_panel_, press->globalPosition().toPoint());
    return true;
  }
  if (watched == rows_->viewport()) {
    if (press->button() == Qt::RightButton) {
      editor_.LB_macroRightClick(RowAt(*rows_, at));
      ShowPanelAt(content_panel_, press->globalPosition().toPoint());
      return true;
    }
    if (press->button() == Qt::LeftButton) editor_.LB_macroClick(RowAt(*rows_, at));
  }
  return false;
}

void MacroPage::ShowPanelAt(QFrame* panel, QPoint global) {
  // Inside the page, beside the pointer.
  QPoint at = page_->mapFromGlobal(global);
  // Clamped so the panel stays inside the page on the right and at the bottom: on an 800-wide
  // page, a 150-wide panel pressed at x 700 moves to x 650.
  at.setX(std::min(at.x(), page_->width() - panel->width()));
  at.setY(std::min(at.y(), page_->height() - panel->height()));
  panel->move(at);
  panel->raise();
}

// Nothing opens when the editor holds no name dialog. OK reports what NameDialogOk refused or
// failed to save, and closing goes to NameDialogClose.
void MacroPage::OpenNameDialog() {
  MacroInputDialog* dialog = editor_.name_dialog();
  if (!dialog) return;
  opener_->OpenInputDialog(
      *dialog, [this] { Report(editor_.NameDialogOk()); }, [this] { editor_.NameDialogClose(); });
}

// Btn_EditClick prepares either a text dialog or a single-key dialog. The text dialog is tried
// first, and nothing opens when there is neither. Both answer through the same EditDialogOk and
// EditDialogClose.
void MacroPage::EditLine() {
  editor_.Btn_EditClick();
  if (MacroInputDialog* dialog = editor_.edit_dialog()) {
    opener_->OpenInputDialog(
        *dialog, [this] { Report(editor_.EditDialogOk()); }, [this] { editor_.EditDialogClose(); });
  } else if (SingleKeyDialog* key_dialog = editor_.key_dialog()) {
    opener_->OpenSingleKeyDialog(
        *key_dialog, [this] { Report(editor_.EditDialogOk()); },
        [this] { editor_.EditDialogClose(); });
  }
}

void MacroPage::ClickStart() {
  if (recording_.recording()) {
    window_feed_->Stop();
    const LibraryChange saved = recording_.StopFull();
    Report(saved);
    // Report has already shown the refusals that have a string id, so only a refusal without one
    // gets this plain message.
    if (saved.refusal != MacroRefusal::kNone && MacroRefusalStringId(saved.refusal).empty()) {
      // The recording was not saved: the user must not take the rows on screen for the macro.
      host_.message({"", "The recording was not saved: " + MacroRefusalText(saved.refusal) + "."});
    } else if (recording_.ended_full()) {
      host_.message({"", "The macro is full: the recording ended there and was saved."});
    }
  } else {
    StartWindowFeedIfNeeded(recording_.StartFull());
  }
  // Show runs at each toggle, so the button's caption and selected picture follow the recording
  // state.
  Show();
}

void MacroPage::ClickInsertStart() {
  if (recording_.inserting()) {
    window_feed_->Stop();
    // Stopping an insert only ends the capture; the message tells the user that the insert panel's
    // OK keeps what was taken.
    recording_.StopInsert();
    if (recording_.ended_full()) {
      host_.message({"", "The macro is full: the recording ended there. OK keeps what it took."});
    }
  } else {
    StartWindowFeedIfNeeded(recording_.StartInsert());
  }
  Show();
}

void MacroPage::StartWindowFeedIfNeeded(const RecordingStart& start) {
  // Returns when the start was refused, or when a system-wide capture already feeds the recording.
  if (!start.started || start.capture) return;
  // No system-wide capture: the window's own keys and buttons are recorded while it has the
  // focus.
  window_feed_->Start(page_->window()->windowHandle(), recording_.input());
  // The focus moves into the window's content list, so the window holds the keyboard focus that
  // the feed records from.
  rows_->setFocus();
  if (const std::string note = start.InWindowNote(); !note.empty()) host_.message({"", note});
}

// Shows the refusal's text when it has a string id, and then a file error when the change could
// not be saved; one change can give both.
void MacroPage::Report(const LibraryChange& change) {
  if (const std::string_view id = MacroRefusalStringId(change.refusal); !id.empty()) {
    host_.message({std::string(id), std::string(host_.text(id))});
  }
  if (!change.saved) host_.file_error(change.saved.error().Text());
}

// A cancelled dialog writes nothing. With kAsk, WriteMacroExport calls back into ConfirmOverwrite
// for the path it is about to write.
void MacroPage::WriteExport(const std::vector<std::uint8_t>& bytes) {
  const auto chosen = files_->ChooseExportFile();
  if (!chosen) return;
  const auto written = WriteMacroExport(
      bytes, {*chosen, Overwrite::kAsk},
      [this](const std::filesystem::path& path) { return files_->ConfirmOverwrite(path); });
  // Declined: the user kept the file and was told nothing more.
  if (!written && written.error().kind == ExportError::kFailed) {
    host_.file_error(written.error().error.Text());
  }
}

void MacroPage::ExportOne() {
  // Nothing is written when the editor returns no bytes.
  const auto bytes = editor_.Btn_ExportOneClick();
  if (bytes) WriteExport(*bytes);
}

void MacroPage::ExportAll() { WriteExport(editor_.Btn_ExportClick()); }

// `all` chooses between importing the whole file and importing one macro from it. The bytes are
// read against library_ and handed to the matching editor call, whose refusals Report shows. A
// read error ends the import with a file error.
void MacroPage::Import(bool all) {
  const auto chosen = files_->ChooseImportFile();
  if (!chosen) return;
  const auto bytes = ReadMacroImport(*chosen, library_, all);
  if (!bytes) {
    host_.file_error(bytes.error().Text());
    return;
  }
  Report(all ? editor_.Btn_ImportClick(*bytes) : editor_.Btn_ImportOneClick(*bytes));
}

// One style sheet goes to both lists, both groups and both panels. Panel entries get the skin's
// panel width less 2, which leaves one pixel of the frame's box on each side.
void MacroPage::ApplySkin(const SkinLayout& skin) {
  const QString style = MacroListStyleSheet(skin);
  for (QWidget* control :
       {static_cast<QWidget*>(names_), static_cast<QWidget*>(rows_), delay_group_, insert_group_}) {
    control->setStyleSheet(style);
  }
  for (QFrame* panel : {name_panel_, content_panel_}) {
    panel->setStyleSheet(style);
    panel->resize(skin.macro_panel_width, panel->height());
    for (QPushButton* entry : panel->findChildren<QPushButton*>()) {
      entry->resize(skin.macro_panel_width - 2, kPanelRowHeight);
    }
  }
  row_delegate_->ApplySkin(skin, *rows_);
}

QString MacroPage::Text(std::string_view string_id) const {
  return ToQString(host_.text(string_id));
}

// The names go through FillList and SelectRow, and the content rows through ShowContentRows. The
// scroll bar is set with its signals blocked, so the editor's own top row is not reported back as
// a user scroll.
void MacroPage::ShowLists() {
  const MacroPageViewState& view = editor_.view();
  QStringList names;
  for (const std::string& name : view.name_list.items) names << ToQString(name);
  FillList(*names_, names);
  SelectRow(*names_, view.name_list.selected);

  ShowContentRows(*rows_, view.content_rows);
  SelectRow(*rows_, view.content_list.selected);
  {
    const QSignalBlocker quiet(rows_->verticalScrollBar());
    rows_->verticalScrollBar()->setValue(static_cast<int>(view.top_row));
  }
  names_->setEnabled(view.name_list.enabled);
  rows_->setEnabled(view.content_list.enabled);
}

// Every caption id is looked up again at each Show. The captions of the record buttons come from
// the recording and change with its state.
void MacroPage::ShowCaptions() {
  for (const Caption& caption : kCaptions) {
    if (auto* label = page_->findChild<QLabel*>(caption.control)) {
      label->setText(Text(caption.string_id));
    } else if (auto* button = page_->findChild<QPushButton*>(caption.control)) {
      button->setText(Text(caption.string_id));
    }
  }
  start_->setText(Text(recording_.StartCaptionId()));
  insert_start_->setText(Text(recording_.InsertStartCaptionId()));
  // OK's caption id comes from the editor's view instead of kCaptions, because it can change.
  page_->findChild<QLabel*>("Btn_OK")->setText(Text(editor_.view().ok.caption_id));
  QStringList operations;
  for (const char* id : kInsertOperationIds) operations << Text(id);
  QStringList shown;
  for (int i = 0; i < operations_->count(); ++i) shown << operations_->itemText(i);
  // CB_Insert's items are rebuilt only when their texts differ; Show sets the current index
  // afterwards.
  if (shown != operations) {
    const QSignalBlocker quiet(operations_);
    operations_->clear();
    operations_->addItems(operations);
  }
}

// Redraws every control from the editor's view: the lists and captions first, then each named
// control, then the caption partners, the insert picture and the record buttons' states.
void MacroPage::Show() {
  ShowLists();
  ShowCaptions();
  const MacroPageViewState& view = editor_.view();
  ForEachControl(view, [&](std::string_view name, const ControlState& state) {
    // The lists show in ShowLists.
    if (&state == &view.name_list || &state == &view.content_list) return;
    const QString object_name = ToQString(name);
    // An option shows its family's _E picture when its value is 1 and _D otherwise, so
    // IB_CircleAll with value 1 shows CbS_E. While the recording holds an option, that option is
    // disabled.
    if (const char* family = OptionFamily(name)) {
      auto* option = page_->findChild<SkinPicture*>(object_name);
      option->SetPicture(QString(family) + (state.value == 1 ? "_E" : "_D"));
      option->setVisible(state.shown);
      option->setEnabled(!recording_.Holds(name));
      return;
    }
    auto* control = page_->findChild<QWidget*>(object_name);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) ShowEdit(*edit, state);
    // A control the recording holds is disabled whatever the editor's enabled flag says.
    const bool enabled = state.enabled && !recording_.Holds(name);
    control->setEnabled(enabled);
    control->setVisible(state.shown);
    // A SkinLabel button has its picture as a separate widget, so the picture follows the label's
    // enabled and shown state.
    if (auto* label = qobject_cast<SkinLabel*>(control); label && label->picture()) {
      label->picture()->setEnabled(enabled);
      label->picture()->setVisible(state.shown);
    }
  });
  for (const auto& [caption, partner] : kCaptionPartners) {
    page_->findChild<QWidget*>(caption)->setVisible(FindControl(view, partner)->shown);
  }
  {
    const QSignalBlocker quiet(operations_);
    // When no operation is selected, the first item is shown.
    operations_->setCurrentIndex(view.insert_operation.selected.value_or(0));
  }
  insert_base_->SetPicture(ToQString(view.insert_group.picture));
  // Lowered after the picture changes, so the base stays behind the group's other controls.
  insert_base_->lower();

  // A recording in progress shows on its record button.
  start_->SetSelected(recording_.recording());
  insert_start_->SetSelected(recording_.inserting());
  // The context panels are raised last, so the controls shown above do not cover an open panel.
  name_panel_->raise();
  content_panel_->raise();
}

}  // namespace zelt::gui
