#include "gui/fire/fire_editor_view.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>

#include "gui/macros/macro_row_delegate.h"
#include "gui/skin_label.h"
#include "gui/skin_picture.h"

namespace zelt::gui {
namespace {

constexpr char kListStyle[] =
    "QListWidget, QLineEdit, QComboBox { color: #d6dbe4; background: #12141a;"
    " border: 1px solid #464c5a; }"
    "QListWidget::item:selected { background: #e62840; color: #ffffff; }"
    "QPushButton { color: #d6dbe4; background: #2a2e38; border: 1px solid #464c5a; }";
constexpr char kTextStyle[] = "color: #d6dbe4;";
// The radios draw the skin's option pictures.
constexpr char kRadioStyle[] =
    "QRadioButton { color: #d6dbe4; }"
    "QRadioButton::indicator:checked { image: url(:/art/RdS_E.png); }"
    "QRadioButton::indicator:unchecked { image: url(:/art/RdS_D.png); }";

// Where the editor sits on the page, below the rows and beside the gun keys.
constexpr QRect kNamesRect(440, 390, 120, 226);
constexpr QRect kEventsRect(570, 390, 190, 190);
constexpr QRect kRawRect(570, 590, 420, 26);
constexpr QRect kDelayRect(770, 390, 220, 110);
constexpr QRect kReleaseRect(770, 506, 220, 76);
constexpr QPoint kStartAt(300, 586);
constexpr int kInsertLeft = 300;
constexpr int kInsertTop = 480;
constexpr int kEventRowHeight = 22;

// The insert value fields: name and rule. Which one a choice reads is kValueOfChoice.
struct InsertValue {
  const char* name;
  MacroFieldRule rule;
};
constexpr InsertValue kInsertValues[] = {
    {"edt_FireInsertDelay", kDelayFieldRule},
    {"edt_FireRepeat", kRepeatStartFieldRule},
    {"edt_FireXAxisValue", kAxisFieldRule},
    {"edt_FireYAxisValue", kAxisFieldRule},
};
constexpr int kNoValue = -1;
// By FireInsertChoice: delay, delay, repeat start, repeat end, X, X, Y, Y.
constexpr int kValueOfChoice[kFireInsertChoiceCount] = {0, 0, 1, kNoValue, 2, 2, 3, 3};

QRadioButton* Radio(const QString& name, QWidget* parent) {
  auto* radio = new QRadioButton(parent);
  radio->setObjectName(name);
  radio->setStyleSheet(kRadioStyle);
  return radio;
}

}  // namespace

FireEditorView::FireEditorView(QWidget* page, FireEditor& editor, const StringTable& texts,
                               Clock& clock, InputCapture* capture, MacroDialogOpener& opener,
                               std::function<void(const UserMessage&)> message)
    : QObject(page),
      editor_(editor),
      texts_(texts),
      opener_(opener),
      message_(std::move(message)),
      recording_(editor, clock, capture),
      has_capture_(capture != nullptr) {
  BuildLists(page);
  BuildChoices(page);
  BuildInsert(page);
  if (auto* base = page->findChild<SkinPicture*>("Img_Base_5")) {
    connect(base, &SkinPicture::doubleClicked, this, [this] { editor_.Unlock(); });
  }
  // The recorder's threads hand their lines over to this thread.
  recording_.SetLinesWaiting([this] {
    QMetaObject::invokeMethod(
        this, [this] { recording_.DeliverLines(); }, Qt::QueuedConnection);
  });
  editor_.SetChangeCallback([this] { Show(); });
  Show();
}

FireEditorView::~FireEditorView() {
  editor_.SetChangeCallback({});
  recording_.Stop();
  if (in_window_capture_) qApp->removeEventFilter(this);
}

void FireEditorView::BuildLists(QWidget* page) {
  start_picture_ = new SkinPicture("Img_FireStart", page);
  start_picture_->SetPicture("MacroS_01");
  start_picture_->move(kStartAt);
  start_ =
      new SkinLabel("Btn_FireStart", start_picture_, {"MacroS_01", "MacroS_02", QString()}, page);
  start_->setGeometry(start_picture_->geometry());
  start_->setAlignment(Qt::AlignCenter);
  start_->setStyleSheet(kTextStyle);
  start_->setCursor(Qt::PointingHandCursor);
  connect(start_, &SkinLabel::clicked, this, &FireEditorView::ToggleRecording);
  // The click that stops a recording is not part of it.
  connect(start_, &SkinLabel::entered, this, [this] { recording_.SetLeftClickExclusion(true); });
  connect(start_, &SkinLabel::left, this, [this] { recording_.SetLeftClickExclusion(false); });

  names_ = new QListWidget(page);
  names_->setObjectName("LB_FireMacroName");
  names_->setGeometry(kNamesRect);
  names_->setStyleSheet(kListStyle);
  for (const std::string& name : FireEditor::RecordNames()) {
    names_->addItem(QString::fromStdString(name));
  }
  connect(names_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { editor_.SelectRecord(names_->row(item)); });

  events_ = new QListWidget(page);
  events_->setObjectName("LB_FireMacro");
  events_->setGeometry(kEventsRect);
  events_->setStyleSheet(kListStyle);
  // The events are drawn as the macro page's content rows.
  events_->setItemDelegate(new MacroRowDelegate(kEventRowHeight, events_));
  events_->setUniformItemSizes(true);
  events_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(events_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { editor_.SelectRow(events_->row(item)); });
  context_ = new QMenu(events_);
  context_->setObjectName("Pnl_FireContent");
  QAction* remove = context_->addAction(QString());
  remove->setObjectName("Key_FireDelete");
  connect(remove, &QAction::triggered, this,
          [this] { Report(editor_.Delete(editor_.selected_row())); });
  QAction* edit = context_->addAction(QString());
  edit->setObjectName("Key_FireEdit");
  connect(edit, &QAction::triggered, this, [this] { EditRow(editor_.selected_row()); });
  // The context menu opens over a selected event only.
  connect(events_, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QListWidgetItem* item = events_->itemAt(at);
    if (!item) return;
    editor_.SelectRow(events_->row(item));
    context_->popup(events_->viewport()->mapToGlobal(at));
  });

  raw_ = new QLineEdit(page);
  raw_->setObjectName("edt_FireRawData");
  raw_->setGeometry(kRawRect);
  raw_->setReadOnly(true);
  raw_->setStyleSheet(kListStyle);
  controls_ = {start_picture_, start_, names_, events_, raw_};
}

void FireEditorView::BuildChoices(QWidget* page) {
  delay_group_ = new QGroupBox(page);
  delay_group_->setObjectName("GB_FireDelay");
  delay_group_->setGeometry(kDelayRect);
  delay_group_->setStyleSheet("QGroupBox { color: #d6dbe4; border: 1px solid #464c5a; }");
  recorded_delay_ = Radio("rb_FireRecDelay", delay_group_);
  recorded_delay_->setGeometry(10, 8, 200, 22);
  fixed_delay_ = Radio("rb_FireDelayTime", delay_group_);
  fixed_delay_->setGeometry(10, 34, 120, 22);
  no_delay_ = Radio("rb_FireNoDelay", delay_group_);
  no_delay_->setGeometry(10, 60, 200, 22);
  delay_ = new QLineEdit(delay_group_);
  delay_->setObjectName("Edt_FireDelay");
  delay_->setGeometry(134, 34, 50, 22);
  delay_->setAlignment(Qt::AlignCenter);
  delay_->setStyleSheet(kListStyle);
  auto* unit = new QLabel(delay_group_);
  unit->setObjectName("lbl_FireDelayUnit");
  unit->setGeometry(188, 34, 28, 22);
  unit->setStyleSheet(kTextStyle);
  connect(recorded_delay_, &QRadioButton::clicked, this,
          [this] { editor_.SetDelayMode(FireDelayMode::kRecorded); });
  connect(fixed_delay_, &QRadioButton::clicked, this,
          [this] { editor_.SetDelayMode(FireDelayMode::kFixed); });
  connect(no_delay_, &QRadioButton::clicked, this,
          [this] { editor_.SetDelayMode(FireDelayMode::kNone); });
  connect(delay_, &QLineEdit::textEdited, this, [this](const QString& text) {
    editor_.SetFixedDelay(text.toStdString());
    const QString held = QString::fromStdString(editor_.fixed_delay_text());
    if (delay_->text() != held) delay_->setText(held);
  });

  auto* release = new QGroupBox(page);
  release->setObjectName("GB_FireRelease");
  release->setGeometry(kReleaseRect);
  release->setStyleSheet("QGroupBox { border: 1px solid #464c5a; }");
  release_stop_ = Radio("rb_FireReleaseStop", release);
  release_stop_->setGeometry(10, 8, 205, 28);
  release_continue_ = Radio("rb_FireReleaseContinue", release);
  release_continue_->setGeometry(10, 40, 205, 28);
  connect(release_stop_, &QRadioButton::clicked, this,
          [this] { Report(editor_.SetStopOnRelease(true)); });
  connect(release_continue_, &QRadioButton::clicked, this,
          [this] { Report(editor_.SetStopOnRelease(false)); });
  controls_.insert(controls_.end(), {delay_group_, release});
}

void FireEditorView::BuildInsert(QWidget* page) {
  insert_choice_ = new QComboBox(page);
  insert_choice_->setObjectName("CB_InsertFire");
  insert_choice_->setGeometry(kInsertLeft, kInsertTop, 130, 26);
  insert_choice_->setStyleSheet(kListStyle);
  for (std::size_t i = 0; i < std::size(kInsertValues); ++i) {
    auto* field = new QLineEdit(page);
    field->setObjectName(kInsertValues[i].name);
    field->setGeometry(kInsertLeft, kInsertTop + 32, 70, 26);
    field->setAlignment(Qt::AlignCenter);
    field->setStyleSheet(kListStyle);
    field->setText(QString::fromUtf8(kInsertValues[i].rule.empty_text.data(),
                                     kInsertValues[i].rule.empty_text.size()));
    const MacroFieldRule rule = kInsertValues[i].rule;
    connect(field, &QLineEdit::textEdited, this, [field, rule](const QString& text) {
      const QString held = QString::fromStdString(HoldFieldText(rule, text.toStdString()));
      if (field->text() != held) field->setText(held);
    });
    insert_values_[i] = field;
    controls_.push_back(field);
  }
  auto* ok = new QPushButton(page);
  ok->setObjectName("Btn_FireOK");
  ok->setGeometry(kInsertLeft + 76, kInsertTop + 32, 54, 26);
  ok->setStyleSheet(kListStyle);
  connect(ok, &QPushButton::clicked, this, &FireEditorView::InsertChosen);
  insert_ok_ = ok;
  connect(insert_choice_, &QComboBox::currentIndexChanged, this, [this] { Show(); });
  controls_.insert(controls_.end(), {insert_choice_, insert_ok_});
}

void FireEditorView::ToggleRecording() {
  if (recording_.recording()) {
    recording_.Stop();
    if (in_window_capture_) qApp->removeEventFilter(this);
    in_window_capture_ = false;
    return;
  }
  const RecordingStart start = recording_.Start();
  // Without the system-wide capture the left button is taken from this program's own events.
  if (start.started && (!has_capture_ || !start.capture.ok())) {
    in_window_capture_ = true;
    qApp->installEventFilter(this);
    // The user learns why clicks outside this window are not recorded.
    if (has_capture_ && message_) {
      message_(UserMessage{{},
                           "The left button is recorded only inside this window (" +
                               start.capture.error().reason + ")."});
    }
  }
  Show();
}

void FireEditorView::InsertChosen() {
  const int choice = insert_choice_->currentIndex();
  if (choice < 0 || choice >= kFireInsertChoiceCount) return;
  const int field = kValueOfChoice[choice];
  const int value = field == kNoValue ? 0 : FieldValue(insert_values_[field]->text().toStdString());
  Report(editor_.Insert(editor_.selected_row(), static_cast<FireInsertChoice>(choice), value));
}

void FireEditorView::EditRow(int row) {
  const std::optional<FireEditDialog> dialog = editor_.EditDialogOf(row);
  if (!dialog) return;
  edit_dialog_ = std::make_unique<MacroInputDialog>(
      MacroInputDialog::NumberDialog(dialog->title_id, dialog->rule));
  opener_.OpenInputDialog(
      *edit_dialog_,
      [this, row] {
        if (!edit_dialog_) return;
        const std::optional<std::string> text = edit_dialog_->Confirm();
        if (text) Report(editor_.Edit(row, FieldValue(*text)));
        edit_dialog_.reset();
      },
      [this] { edit_dialog_.reset(); });
}

void FireEditorView::Report(const Status& status) {
  if (!status.ok() && message_) message_(UserMessage{{}, status.error().reason});
}

void FireEditorView::Show() {
  const bool shown = editor_.shown();
  for (QWidget* control : controls_) control->setVisible(shown);
  const int choice = insert_choice_->currentIndex();
  for (std::size_t i = 0; i < insert_values_.size(); ++i) {
    insert_values_[i]->setVisible(shown && choice >= 0 &&
                                  kValueOfChoice[choice] == static_cast<int>(i));
  }

  start_->setText(Text(editor_.RecordCaptionId()));
  if (names_->currentRow() != editor_.selected_record()) {
    const QSignalBlocker quiet(names_);
    names_->setCurrentRow(editor_.selected_record());
  }
  ShowContentRows(*events_, editor_.Rows());
  {
    const QSignalBlocker quiet(events_);
    events_->setCurrentRow(editor_.selected_row());
  }
  raw_->setText(QString::fromStdString(editor_.raw_text()));

  delay_group_->setEnabled(editor_.DelayGroupEnabled());
  recorded_delay_->setChecked(editor_.delay_mode() == FireDelayMode::kRecorded);
  fixed_delay_->setChecked(editor_.delay_mode() == FireDelayMode::kFixed);
  no_delay_->setChecked(editor_.delay_mode() == FireDelayMode::kNone);
  delay_->setEnabled(editor_.FixedDelayEditable());
  if (delay_->text() != QString::fromStdString(editor_.fixed_delay_text())) {
    delay_->setText(QString::fromStdString(editor_.fixed_delay_text()));
  }
  release_stop_->setChecked(editor_.stop_on_release());
  release_continue_->setChecked(!editor_.stop_on_release());

  // Captions in the current language; the insert choices are refilled item by item.
  recorded_delay_->setText(Text("Str414"));
  fixed_delay_->setText(Text("Str415"));
  no_delay_->setText(Text("Str416"));
  delay_group_->findChild<QLabel*>("lbl_FireDelayUnit")->setText(Text("Str418"));
  release_stop_->setText(Text("Str436"));
  release_continue_->setText(Text("Str437"));
  static_cast<QPushButton*>(insert_ok_)->setText(Text("Str420"));
  context_->actions()[0]->setText(Text("Str433"));
  context_->actions()[1]->setText(Text("Str435"));
  const auto captions = FireEditor::InsertCaptionIds();
  const QSignalBlocker quiet(insert_choice_);
  for (std::size_t i = 0; i < captions.size(); ++i) {
    const QString caption = Text(captions[i]);
    if (static_cast<int>(i) < insert_choice_->count()) {
      insert_choice_->setItemText(static_cast<int>(i), caption);
    } else {
      insert_choice_->addItem(caption);
    }
  }
}

void FireEditorView::CloseMenus() { context_->hide(); }

bool FireEditorView::eventFilter(QObject* watched, QEvent* event) {
  // The in-window recording takes the left button wherever it is pressed in the main window:
  // each press and release reaches the window before the widget under the pointer, so it is
  // seen once there. Clicks in the program's dialogs are not the user's recording. The recorder
  // itself leaves out the click on Btn_FireStart.
  if (in_window_capture_ && watched == start_picture_->window()->windowHandle() &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    recording_.input().OnMouseButton(MouseButton::kLeft, event->type() == QEvent::MouseButtonPress);
  }
  return QObject::eventFilter(watched, event);
}

QString FireEditorView::Text(std::string_view string_id) const {
  return QString::fromStdString(texts_.Text(string_id));
}

}  // namespace zelt::gui
