/*
 * Builds and refreshes the fire macro editor on a page: the record button, the record name and
 * event lists with their context menu, the raw data line, the delay and release choices, and an
 * insert panel that takes the choices' place while it is open. Each user action becomes one call
 * on the fire editor model, and a failed Status is passed to the message callback. The model's
 * subscription calls Show, which copies the model's view state back into the widgets, blocking
 * signals where a programmatic change could look like a user action. Recording goes through the
 * fire recording object: its threads queue line delivery onto this object's thread. When
 * system-wide capture is not available, an application-wide event filter feeds it left-button
 * presses from the main window instead.
 */
#include "gui/fire/fire_editor_view.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QWindow>

#include "app/skin_layout.h"
#include "gui/macros/macro_row_delegate.h"
#include "gui/qt_text.h"
#include "gui/skin_label.h"
#include "gui/skin_picture.h"
#include "gui/skin_style.h"

namespace zelt::gui {
namespace {

// The radios draw the skin's option pictures.
constexpr char kRadioStyle[] =
    "QRadioButton::indicator:checked { image: url(:/art/RdS_E.png); }"
    "QRadioButton::indicator:unchecked { image: url(:/art/RdS_D.png); }";

// Where the editor sits on the page, below the rows and beside the gun keys.
constexpr QRect kNamesRect(440, 390, 120, 226);
constexpr QRect kEventsRect(570, 390, 190, 190);
constexpr QRect kRawRect(570, 590, 420, 26);
constexpr QRect kDelayRect(770, 390, 220, 110);
constexpr QRect kReleaseRect(770, 506, 220, 76);
constexpr QPoint kStartAt(300, 586);

// The insert panel: in place of the delay and release groups while it is open.
constexpr QRect kInsertRect(770, 390, 220, 196);
// Height of the insert choice combo's row; the value fields start below it, with 8 pixels above
// and below the row.
constexpr int kInsertRowHeight = 30;
constexpr QSize kInsertFieldSize(60, 24);
const PictureStates kInsertButton{"MacroBtnS_01", "MacroBtnS_02", "", "MacroBtnS_03"};

// The insert value fields by FireInsertField, each with its own text.
constexpr std::pair<FireInsertField, const char*> kInsertFields[] = {
    {FireInsertField::kDelay, "edt_FireInsertDelay"},
    {FireInsertField::kRepeat, "edt_FireRepeat"},
    {FireInsertField::kX, "edt_FireXAxisValue"},
    {FireInsertField::kY, "edt_FireYAxisValue"},
};

// A named radio, so the page can find it by object name, drawn with the skin's indicator pictures.
QRadioButton* Radio(const QString& name, QWidget* parent) {
  auto* radio = new QRadioButton(parent);
  radio->setObjectName(name);
  radio->setStyleSheet(kRadioStyle);
  return radio;
}

}  // namespace

FireEditorView::FireEditorView(QWidget* page, const PageModels& models, MacroDialogOpener& opener,
                               std::function<void(const UserMessage&)> message)
    : QObject(page),
      editor_(models.fire_editor),
      texts_(models.texts),
      opener_(opener),
      message_(std::move(message)),
      recording_(models.fire_recording) {
  // All widgets must exist before the first Show at the end, which reaches every one of them,
  // including the insert panel and both choice groups.
  BuildLists(page);
  BuildChoices(page);
  BuildInsert(page);
  // The page may lack this picture; then the editor cannot be unlocked from here.
  if (auto* base = page->findChild<SkinPicture*>("Img_Base_5")) {
    connect(base, &SkinPicture::doubleClicked, this, [this] { editor_.Unlock(); });
  }
  // The recorder's threads hand their lines over to this thread; a full record ends the
  // recording there.
  recording_.SetLinesWaiting([this] {
    // The queued call runs later on this object's thread. A delivery that arrives after the
    // recording stopped is dropped, and a recording that is no longer running after the delivery
    // is treated as ended because the record was full.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (!recording_.recording()) return;
          recording_.DeliverLines();
          if (!recording_.recording()) RecordingEnded(true);
        },
        Qt::QueuedConnection);
  });
  // Each change in the editor model re-runs Show; the destructor drops this subscription first, so
  // no refresh reaches a view that is being torn down.
  shown_editor_ = editor_.Subscribe([this] { Show(); });
  Show();
}

void FireEditorView::ApplySkin(const SkinLayout& skin) {
  const QString style = MacroListStyleSheet(skin);
  // The groups also get a one-pixel border in the skin's Color_F_LBorder colour, or #3a404e when
  // the skin does not give one.
  const QString groups = QString("QGroupBox { border: 1px solid %1; }")
                             .arg(SkinColourOr(skin, "Color_F_LBorder", QColor("#3a404e")).name());
  for (QWidget* control :
       std::initializer_list<QWidget*>{names_, events_, raw_, insert_panel_, context_}) {
    control->setStyleSheet(style);
  }
  delay_group_->setStyleSheet(style + groups);
  release_group_->setStyleSheet(style + groups);
  event_delegate_->ApplySkin(skin, *events_);
}

FireEditorView::~FireEditorView() {
  shown_editor_ = {};
  // The recording outlives the view: it stops, and its threads reach the view no more.
  recording_.Stop();
  // With the callback cleared, a late notification from a recorder thread can no longer queue a
  // call on this object.
  recording_.SetLinesWaiting({});
  // The application-wide filter is removed only if the in-window capture had installed it.
  if (in_window_capture_) qApp->removeEventFilter(this);
}

void FireEditorView::BuildLists(QWidget* page) {
  start_picture_ = new SkinPicture("Img_FireStart", page);
  start_picture_->SetPicture("MacroS_01");
  start_picture_->move(kStartAt);
  // The label lies over the picture with the same geometry, takes the clicks and is given the
  // picture's three states.
  start_ =
      new SkinLabel("Btn_FireStart", start_picture_, {"MacroS_01", "MacroS_02", "MacroS_03"}, page);
  start_->setGeometry(start_picture_->geometry());
  start_->setAlignment(Qt::AlignCenter);
  start_->setCursor(Qt::PointingHandCursor);
  connect(start_, &SkinLabel::clicked, this, &FireEditorView::ToggleRecording);
  // The click that stops a recording is not part of it.
  connect(start_, &SkinLabel::entered, this, [this] { recording_.SetLeftClickExclusion(true); });
  connect(start_, &SkinLabel::left, this, [this] { recording_.SetLeftClickExclusion(false); });

  names_ = new QListWidget(page);
  names_->setObjectName("LB_FireMacroName");
  names_->setGeometry(kNamesRect);
  // The record names come from the editor and are filled once here; row i of the list selects
  // record i.
  for (const std::string& name : FireEditor::RecordNames()) {
    names_->addItem(QString::fromStdString(name));
  }
  connect(names_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { editor_.SelectRecord(names_->row(item)); });

  events_ = new QListWidget(page);
  events_->setObjectName("LB_FireMacro");
  events_->setGeometry(kEventsRect);
  // The events are drawn as the macro page's content rows.
  event_delegate_ = new MacroRowDelegate(events_);
  events_->setItemDelegate(event_delegate_);
  events_->setUniformItemSizes(true);
  // With the custom policy, a right click emits customContextMenuRequested instead of opening a
  // default menu.
  events_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(events_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { editor_.SelectRow(events_->row(item)); });
  context_ = new QMenu(events_);
  context_->setObjectName("Pnl_FireContent");
  // The actions are added as Delete, Insert, Edit, and Show sets their captions by index 0, 1 and
  // 2, so that order must stay.
  QAction* remove = context_->addAction(QString());
  remove->setObjectName("Key_FireDelete");
  // The selected row is passed as it stands, possibly empty; the model's Status decides, and a
  // failure is reported.
  connect(remove, &QAction::triggered, this,
          [this] { Report(editor_.Delete(editor_.view().selected_row)); });
  QAction* insert = context_->addAction(QString());
  insert->setObjectName("Key_FireInsert");
  connect(insert, &QAction::triggered, this, [this] { editor_.OpenInsert(); });
  QAction* edit = context_->addAction(QString());
  edit->setObjectName("Key_FireEdit");
  connect(edit, &QAction::triggered, this, [this] { EditRow(editor_.view().selected_row); });
  // The context menu opens over a selected event only.
  connect(events_, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QListWidgetItem* item = events_->itemAt(at);
    // No menu opens without an item under the pointer or while the lists are disabled. Otherwise
    // the row under the pointer is selected first, so that the actions work on it.
    if (!item || !editor_.view().lists_enabled) return;
    editor_.SelectRow(events_->row(item));
    context_->popup(events_->viewport()->mapToGlobal(at));
  });

  raw_ = new QLineEdit(page);
  raw_->setObjectName("edt_FireRawData");
  raw_->setGeometry(kRawRect);
  // The raw data only shows the model's raw_text; it cannot be typed into.
  raw_->setReadOnly(true);
  // These are the widgets Show hides and shows with the editor. The choice groups and the insert
  // panel are handled separately, because the panel replaces the groups.
  controls_ = {start_picture_, start_, names_, events_, raw_};
}

void FireEditorView::BuildChoices(QWidget* page) {
  delay_group_ = new QGroupBox(page);
  delay_group_->setObjectName("GB_FireDelay");
  delay_group_->setGeometry(kDelayRect);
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
  auto* unit = new QLabel(delay_group_);
  unit->setObjectName("lbl_FireDelayUnit");
  unit->setGeometry(188, 34, 28, 22);
  connect(recorded_delay_, &QRadioButton::clicked, this,
          [this] { editor_.SetDelayMode(FireDelayMode::kRecorded); });
  connect(fixed_delay_, &QRadioButton::clicked, this,
          [this] { editor_.SetDelayMode(FireDelayMode::kFixed); });
  connect(no_delay_, &QRadioButton::clicked, this,
          [this] { editor_.SetDelayMode(FireDelayMode::kNone); });
  // Each edit goes through the model, and the field is then overwritten with the text the model
  // keeps, so whatever the model does with the input shows at once.
  connect(delay_, &QLineEdit::textEdited, this, [this](const QString& text) {
    editor_.SetFixedDelay(text.toStdString());
    const QString held = QString::fromStdString(editor_.view().fixed_delay_text);
    if (delay_->text() != held) delay_->setText(held);
  });

  release_group_ = new QGroupBox(page);
  release_group_->setObjectName("GB_FireRelease");
  release_group_->setGeometry(kReleaseRect);
  release_stop_ = Radio("rb_FireReleaseStop", release_group_);
  release_stop_->setGeometry(10, 8, 205, 28);
  release_continue_ = Radio("rb_FireReleaseContinue", release_group_);
  release_continue_->setGeometry(10, 40, 205, 28);
  // The release choice can fail in the model; the failure is reported and the next Show puts the
  // radios back to the model's value.
  connect(release_stop_, &QRadioButton::clicked, this,
          [this] { Report(editor_.SetStopOnRelease(true)); });
  connect(release_continue_, &QRadioButton::clicked, this,
          [this] { Report(editor_.SetStopOnRelease(false)); });
}

void FireEditorView::BuildInsert(QWidget* page) {
  insert_panel_ = new QWidget(page);
  insert_panel_->setObjectName("GB_FireInsert");
  insert_panel_->setGeometry(kInsertRect);
  auto* base = new SkinPicture("Img_FireInsertBase", insert_panel_);
  base->SetPicture("InsertDelayBase");
  // Lowered so that the combo, caption and fields created after it are drawn above the background.
  base->lower();

  insert_choice_ = new QComboBox(insert_panel_);
  insert_choice_->setObjectName("CB_InsertFire");
  insert_choice_->setGeometry(8, 8, 190, 24);
  // The combo's item index is cast to FireInsertChoice, so the items, which Show fills from
  // InsertCaptionIds by index, must follow that enum's order.
  connect(insert_choice_, &QComboBox::activated, this,
          [this](int choice) { editor_.SetInsertChoice(static_cast<FireInsertChoice>(choice)); });

  // 8 + 30 + 8 = 46. All four value fields share this spot, and Show makes visible only the one
  // that the current choice uses.
  const int field_top = 8 + kInsertRowHeight + 8;
  insert_caption_ = new QLabel(insert_panel_);
  insert_caption_->setObjectName("lbl_FireInsertValue");
  insert_caption_->setGeometry(8, field_top, 100, kInsertFieldSize.height());
  for (const auto& [field_kind, name] : kInsertFields) {
    auto* field = new QLineEdit(insert_panel_);
    field->setObjectName(name);
    field->setGeometry(QRect(QPoint(112, field_top), kInsertFieldSize));
    field->setAlignment(Qt::AlignCenter);
    // Each field starts at its rule's empty value, and every edit is replaced by the rule's Typed
    // result. This is kept in the field only, not in the model, and is read when OK is pressed.
    const NumericFieldRule rule = FireEditor::InsertFieldText(field_kind).rule;
    field->setText(QString::number(rule.empty_value));
    connect(field, &QLineEdit::textEdited, this, [field, rule](const QString& text) {
      const QString held = QString::fromStdString(rule.Typed(text.toStdString()));
      if (field->text() != held) field->setText(held);
    });
    // The array is indexed by the FireInsertField value, which ValueField relies on.
    insert_values_[static_cast<std::size_t>(field_kind)] = field;
  }

  // The picture is named after the label through PictureOfLabel. The label over it takes the
  // clicks and uses kInsertButton's states.
  auto add_button = [this](const QString& name, QPoint at, std::function<void()> action) {
    auto* picture = new SkinPicture(ToQString(PictureOfLabel(name.toStdString())), insert_panel_);
    picture->SetPicture(kInsertButton.normal);
    picture->move(at);
    auto* button = new SkinLabel(name, picture, kInsertButton, insert_panel_);
    button->setGeometry(picture->geometry());
    button->setAlignment(Qt::AlignCenter);
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &SkinLabel::clicked, this, std::move(action));
    return button;
  };
  // 196 - 30 = 166, so OK sits at (116, 166) and Cancel at (166, 166) inside the panel.
  const int buttons_top = kInsertRect.height() - 30;
  insert_ok_ = add_button("Btn_FireOK", {116, buttons_top}, [this] { InsertChosen(); });
  insert_cancel_ =
      add_button("Btn_FireCancel", {166, buttons_top}, [this] { editor_.CancelInsert(); });
}

// Always ends in-window capture. Only a recording ended by a full record tells the user; a stop
// from the button stays silent.
void FireEditorView::RecordingEnded(bool full) {
  if (in_window_capture_) qApp->removeEventFilter(this);
  in_window_capture_ = false;
  if (full && message_) {
    message_(UserMessage{{}, "The fire macro is full: the recording ended there."});
  }
}

void FireEditorView::ToggleRecording() {
  if (recording_.recording()) {
    recording_.Stop();
    RecordingEnded(false);
    return;
  }
  const RecordingStart start = recording_.Start();
  // Without the system-wide capture the left button is taken from this program's own events.
  if (start.started && !start.capture.ok()) {
    in_window_capture_ = true;
    qApp->installEventFilter(this);
    // The user learns why clicks outside this window are not recorded.
    if (const std::string note = start.InWindowNote(); !note.empty() && message_) {
      message_(UserMessage{{}, note});
    }
  }
  // Refreshes the record button and lists from the editor's view after the start.
  Show();
}

void FireEditorView::InsertChosen() {
  // A choice with no field inserts 0. Otherwise the text of that choice's field is converted by
  // FieldValue.
  const FireInsertField field = FireEditor::InsertFieldOf(editor_.view().insert_choice);
  const int value =
      field == FireInsertField::kNone ? 0 : FieldValue(ValueField(field)->text().toStdString());
  Report(editor_.InsertOk(value));
}

QLineEdit* FireEditorView::ValueField(FireInsertField field) const {
  return insert_values_[static_cast<std::size_t>(field)];
}

void FireEditorView::EditRow(std::optional<int> row) {
  const std::optional<FireEditDialog> dialog = editor_.EditDialogOf(row);
  if (!dialog) return;  // also when no row is selected
  // The dialog is kept in a member so that it lives until one of the two callbacks resets it.
  edit_dialog_ = std::make_unique<MacroInputDialog>(
      MacroInputDialog::NumberDialog(dialog->title_id, dialog->rule));
  opener_.OpenInputDialog(
      *edit_dialog_,
      [this, row] {
        // A confirmation that comes after the dialog was already reset does nothing.
        if (!edit_dialog_) return;
        const std::optional<std::string> text = edit_dialog_->Confirm();
        // row holds a value here, because EditDialogOf gave a dialog. When Confirm gives no text,
        // nothing is edited.
        if (text) Report(editor_.Edit(*row, FieldValue(*text)));
        edit_dialog_.reset();
      },
      [this] { edit_dialog_.reset(); });
}

void FireEditorView::Report(const Status& status) {
  // Only failures are shown, and only when a message callback was given; a success stays silent.
  if (!status.ok() && message_) message_(UserMessage{{}, status.error().reason});
}

void FireEditorView::Show() {
  const FireEditorViewState& view = editor_.view();
  const bool shown = view.shown;
  for (QWidget* control : controls_) control->setVisible(shown);
  // The insert panel takes the place of the delay and release groups while it is open.
  const bool inserting = shown && view.insert_open;
  insert_panel_->setVisible(inserting);
  delay_group_->setVisible(shown && !inserting);
  release_group_->setVisible(shown && !inserting);
  // kNone has no entry in kInsertFields, so a choice without a value hides all four fields.
  const FireInsertField field = FireEditor::InsertFieldOf(view.insert_choice);
  for (const auto& [field_kind, name] : kInsertFields) {
    ValueField(field_kind)->setVisible(field_kind == field);
  }
  insert_caption_->setText(Text(FireEditor::InsertFieldText(field).caption_id));
  {
    // The blocker keeps the combo's change signals quiet while its index follows the model.
    const QSignalBlocker quiet(insert_choice_);
    insert_choice_->setCurrentIndex(static_cast<int>(view.insert_choice));
  }
  names_->setEnabled(view.lists_enabled);
  events_->setEnabled(view.lists_enabled);
  start_->setEnabled(view.record_enabled);
  start_picture_->setEnabled(view.record_enabled);
  // The record button stays in its selected look for as long as the view reports a recording.
  start_->SetSelected(view.recording);

  start_->setText(Text(view.record_caption_id));
  // Qt's "no row" is -1.
  const int record_row = view.selected_record.value_or(-1);
  // The row is set only when it differs, with signals blocked, so the refresh does not feed back
  // as a selection.
  if (names_->currentRow() != record_row) {
    const QSignalBlocker quiet(names_);
    names_->setCurrentRow(record_row);
  }
  // The event rows are redrawn from the view's rows, and the selection is then set again without
  // signals.
  ShowContentRows(*events_, view.rows);
  {
    const QSignalBlocker quiet(events_);
    events_->setCurrentRow(view.selected_row.value_or(-1));
  }
  raw_->setText(QString::fromStdString(view.raw_text));

  delay_group_->setEnabled(view.delay_group_enabled);
  recorded_delay_->setChecked(view.delay_mode == FireDelayMode::kRecorded);
  fixed_delay_->setChecked(view.delay_mode == FireDelayMode::kFixed);
  no_delay_->setChecked(view.delay_mode == FireDelayMode::kNone);
  delay_->setEnabled(view.fixed_delay_editable);
  // Compared first, so that a refresh while the user types does not reset the text when it already
  // matches.
  if (delay_->text() != QString::fromStdString(view.fixed_delay_text)) {
    delay_->setText(QString::fromStdString(view.fixed_delay_text));
  }
  release_stop_->setChecked(view.stop_on_release);
  release_continue_->setChecked(!view.stop_on_release);

  // Captions in the current language; the insert choices are refilled item by item.
  recorded_delay_->setText(Text("Str414"));
  fixed_delay_->setText(Text("Str415"));
  no_delay_->setText(Text("Str416"));
  delay_group_->findChild<QLabel*>("lbl_FireDelayUnit")->setText(Text("Str418"));
  release_stop_->setText(Text("Str436"));
  release_continue_->setText(Text("Str437"));
  insert_ok_->setText(Text("Str420"));
  insert_cancel_->setText(Text("Str422"));
  context_->actions()[0]->setText(Text("Str408"));
  context_->actions()[1]->setText(Text("Str409"));
  context_->actions()[2]->setText(Text("Str435"));
  // Existing items are renamed in place, and items are added only past the current count, so a
  // language change keeps the combo's items and selection. The first call fills the empty combo.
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

// Looks up a string id in the page models' texts.
QString FireEditorView::Text(std::string_view string_id) const {
  return QString::fromStdString(texts_.Text(string_id));
}

}  // namespace zelt::gui
