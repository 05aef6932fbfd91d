/*
 * Builds the fire page's controls once and then repaints all of them from the FirePage model's
 * view state, once at construction and again each time the model's subscription calls back. Gun
 * selection, field edits, release toggles, colours and gun hover go straight to the model; Confirm
 * and Cancel go to the fire page flows. A field edit makes a round trip: the model answers with
 * the text it keeps, and the field is rewritten if it differs. One event filter serves two jobs:
 * it reports the pointer over the gun keys, and it drops key presses of characters a row field
 * does not take.
 */
#include "gui/fire/fire_page.h"

#include <QColorDialog>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "app/editor_models.h"
#include "gui/click_filter.h"
#include "gui/colour.h"
#include "gui/flow_call.h"
#include "gui/skin_label.h"
#include "gui/skin_picture.h"
#include "gui/skin_style.h"

namespace zelt::gui {
namespace {

// The gun key names and the command captions; the skin gives the column titles and the fields
// their own font and colour.
constexpr char kTitleStyle[] = "color: #d6dbe4;";

// The skin places the gun keys, the row controls and the commands; the field and column title
// sizes are the page's own.
constexpr QSize kFieldSize(58, 26);
// Room for three lines of a title.
constexpr int kTitleTop = 18;
// Titles are bottom-aligned inside this height, so a one-line title ends on the same baseline as a
// three-line one.
constexpr int kTitleHeight = 52;

struct FieldName {
  FireField field;
  const char* pattern;  // %1: the row
};
// The position in this table, not the FireField value, is what each edit stores as its fire_field
// property and what eventFilter indexes with. Show looks the model's text up by the FireField, so
// the table's order only sets the order in which the edits of a row are made.
constexpr FieldName kFieldNames[kFireFieldCount] = {
    {FireField::kCount, "Edt_FireCnt%1"},     {FireField::kX, "Edt_FireX%1"},
    {FireField::kY, "Edt_FireY%1"},           {FireField::kYOffset, "Edt_FireY%1Offset"},
    {FireField::kInterval, "Edt_FireTime%1"},
};

// Column titles: name, string id, left, width.
struct Title {
  const char* name;
  const char* string_id;
  int left;
  int width;
};
// Six titles; column_titles_ holds seven, and its last slot is the colour column title that
// BuildRows makes and Show captions with Str848. Past the first, the lefts step by 66, a field
// width of 58 plus 8: 557, 623, 689, 755, 821.
constexpr Title kTitles[] = {
    {"Gun_Marco_Stop_Release_Lable", "Str843", 482, 78},
    {"Gun_Marco_Fire_Count_Lable", "Str844", 557, kFieldSize.width()},
    {"lbl_FireXTitle", "Str611", 623, kFieldSize.width()},
    {"Gun_Marco_Fire_Y_Lable", "Str845", 689, kFieldSize.width()},
    {"Gun_Marco_Y_Offset_Lable", "Str846", 755, kFieldSize.width()},
    {"Gun_Marco_Fire_Delay_Lable", "Str847", 821, kFieldSize.width()},
};

// The label copies the picture's geometry at creation, so it covers the picture only where the
// picture stands at that moment.
SkinLabel* CommandButton(QWidget* page, const QString& name, const QString& picture_name) {
  auto* picture = new SkinPicture(picture_name, page);
  auto* label = new SkinLabel(name, picture, {"BtnS_01", "BtnS_02", QString(), "BtnS_03"}, page);
  label->setGeometry(picture->geometry());
  label->setAlignment(Qt::AlignCenter);
  label->setStyleSheet(kTitleStyle);
  label->setCursor(Qt::PointingHandCursor);
  return label;
}

}  // namespace

// The controls are built before the subscription and before the first Show, because Show
// dereferences every widget pointer.
FirePageView::FirePageView(QWidget* page, const PageModels& models)
    : QObject(page),
      model_(models.fire_page),
      flows_(models.fire_page_flows),
      buttons_(models.editors.buttons),
      texts_(models.texts) {
  BuildGunKeys(page);
  BuildRows(page);
  BuildCommands(page);
  shown_model_ = model_.Subscribe([this] { Show(); });
  Show();
}

void FirePageView::ApplySkin(const SkinLayout& skin) {
  // Colours the skin lacks fall back to the dark defaults given here; only the row fields take
  // this style.
  const QString style = QString("QLineEdit { background: %1; border: 1px solid %2; }")
                            .arg(SkinColourOr(skin, "Color_J_Back", QColor("#12141a")).name(),
                                 SkinColourOr(skin, "Color_J_Border", QColor("#464c5a")).name());
  for (const RowControls& row : rows_) {
    for (QLineEdit* field : row.fields) field->setStyleSheet(style);
  }
}

// Gun keys are numbered from 1 and stored at gun - 1.
void FirePageView::BuildGunKeys(QWidget* page) {
  for (int gun = 1; gun <= kGunKeyCount; ++gun) {
    auto* picture = new SkinPicture(QString("Img_Fire%1").arg(gun), page);
    picture->SetPicture(QString("Gun%1_01").arg(gun));
    // The radio set holds the selection; the label over the picture takes the pointer.
    auto* radio = new QRadioButton(page);
    radio->setObjectName(QString("rb_Fire%1").arg(gun));
    radio->hide();
    auto* button = new QLabel(page);
    button->setObjectName(QString("Btn_Fire%1").arg(gun));
    button->setGeometry(picture->geometry());
    button->setCursor(Qt::PointingHandCursor);
    button->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    button->setContentsMargins(10, 5, 0, 0);
    button->setStyleSheet(kTitleStyle);
    button->installEventFilter(this);
    // The click only tells the model. Which radio is checked follows from the model's selected_gun
    // when Show runs.
    ClickFilter::OnClick(button, [this, gun] { model_.SelectGun(gun); });
    gun_pictures_[gun - 1] = picture;
    gun_radios_[gun - 1] = radio;
    gun_buttons_[gun - 1] = button;
  }
}

void FirePageView::BuildRows(QWidget* page) {
  // The count of mode images is the array's size, kGunModeImages.
  for (int image = 1; image <= static_cast<int>(mode_images_.size()); ++image) {
    auto* picture = new SkinPicture(QString("Img_GunMode%1").arg(image), page);
    picture->SetPicture(QString("GunMode%1").arg(image));
    mode_images_[image - 1] = picture;
  }
  for (std::size_t i = 0; i < std::size(kTitles); ++i) {
    const Title& title = kTitles[i];
    auto* label = new QLabel(page);
    label->setObjectName(title.name);
    label->setGeometry(title.left, kTitleTop, title.width, kTitleHeight);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    label->setWordWrap(true);
    column_titles_[i] = label;
  }
  auto* colour_title = new QLabel(page);
  colour_title->setObjectName("Gun_Marco_Fire_Color_Lable");
  colour_title->setGeometry(864, kTitleTop, 62, kTitleHeight);
  colour_title->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
  // Index 6, after the six titles from kTitles at 0 to 5.
  column_titles_.back() = colour_title;

  for (int row = 1; row <= kMaxGunRows; ++row) {
    RowControls& controls = rows_[row - 1];
    for (int f = 0; f < kFireFieldCount; ++f) {
      const FireField field = kFieldNames[f].field;
      auto* edit = new QLineEdit(page);
      edit->setObjectName(QString(kFieldNames[f].pattern).arg(row));
      edit->resize(kFieldSize);
      edit->setAlignment(Qt::AlignCenter);
      // The index into kFieldNames. eventFilter filters keys only for widgets that carry this
      // property.
      edit->setProperty("fire_field", f);
      edit->installEventFilter(this);
      // textEdited fires on user edits only, not on setText, so rewriting the field here or in
      // Show does not call back into EditField.
      connect(edit, &QLineEdit::textEdited, this, [this, edit, row, field](const QString& text) {
        // The model answers with the text it keeps for the field. If that differs from what was
        // typed, the field is set back to the model's text.
        const FireFieldEdit result = model_.EditField(row, field, text.toStdString());
        const QString shown = QString::fromStdString(result.text);
        if (edit->text() != shown) edit->setText(shown);
      });
      controls.fields[static_cast<std::size_t>(f)] = edit;
    }
    controls.release = new SkinPicture(QString("Img_FireRKFS%1").arg(row), page);
    controls.release->SetPicture("CbS_D");
    controls.release_label = new QLabel(page);
    controls.release_label->setObjectName(QString("lbl_FireRKFS%1").arg(row));
    controls.release_label->setGeometry(controls.release->geometry());
    controls.release_label->setCursor(Qt::PointingHandCursor);
    ClickFilter::OnClick(controls.release_label, [this, row] { model_.ToggleRelease(row); });

    controls.colour_button = new SkinPicture(QString("IB_FireColor%1").arg(row), page);
    controls.colour_button->SetPicture("Col_F");
    // The swatch lies inside its frame and moves with it.
    controls.swatch = new QFrame(controls.colour_button);
    controls.swatch->setObjectName(QString("cs_FireColor%1").arg(row));
    controls.swatch->setGeometry(3, 3, 15, 20);
    controls.swatch->setAutoFillBackground(true);
    controls.colour_button->setCursor(Qt::PointingHandCursor);
    connect(controls.colour_button, &SkinPicture::pressed, this,
            [this, row] { ChooseColour(row); });
  }
}

void FirePageView::BuildCommands(QWidget* page) {
  confirm_ = CommandButton(page, "Btn_FireConfirm", "Img_FireConfirm");
  cancel_ = CommandButton(page, "Btn_FireExit", "Img_FireExit");
  connect(confirm_, &SkinLabel::clicked, this,
          [this] { FlowShown(flows_.Confirm(buttons_.selection().button)); });
  connect(cancel_, &SkinLabel::clicked, this, [this] { flows_.Cancel(); });
}

void FirePageView::Open() { FlowShown(flows_.Open()); }

// Rows the model hides take no colour choice. The dialog deletes itself on close, and open()
// returns at once. colorSelected fires only when a colour is accepted, and each component, 0 to
// 255, fits the uint8 it is cast to.
void FirePageView::ChooseColour(int row) {
  const FireRowViewState& shown = model_.view().rows[row - 1];
  if (!shown.shown) return;
  auto* dialog = new QColorDialog(ToQColor(shown.colour), gun_pictures_[0]->window());
  dialog->setObjectName("FireColourDialog");
  dialog->setWindowTitle(Text("Str522"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QColorDialog::colorSelected, this, [this, row](const QColor& c) {
    model_.ChooseColour(
        row, RgbColour{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                       static_cast<std::uint8_t>(c.blue())});
  });
  dialog->open();
}

// Row rows[row - 1] of the view drives rows_[row - 1]; a row whose shown is false hides every
// control it has.
void FirePageView::Show() {
  const FirePageViewState& view = model_.view();
  for (int gun = 1; gun <= kGunKeyCount; ++gun) {
    gun_pictures_[gun - 1]->SetPicture(QString::fromStdString(view.gun_pictures[gun - 1]));
    // One radio is checked when selected_gun is between 1 and kGunKeyCount; otherwise none is.
    gun_radios_[gun - 1]->setChecked(view.selected_gun == gun);
    gun_buttons_[gun - 1]->setText(Text(GunKeyNameId(gun)));
  }
  for (std::size_t image = 0; image < mode_images_.size(); ++image) {
    mode_images_[image]->setVisible(view.gun_mode_images[image]);
  }
  for (int row = 1; row <= kMaxGunRows; ++row) {
    RowControls& controls = rows_[row - 1];
    const FireRowViewState& shown = view.rows[row - 1];
    for (int f = 0; f < kFireFieldCount; ++f) {
      QLineEdit* edit = controls.fields[static_cast<std::size_t>(f)];
      const QString text =
          QString::fromStdString(shown.fields[static_cast<std::size_t>(kFieldNames[f].field)]);
      // setText moves the cursor, so the text is set only when it differs, which leaves a field
      // being typed in undisturbed.
      if (edit->text() != text) edit->setText(text);
      edit->setVisible(shown.shown);
    }
    controls.release->SetPicture(QString::fromStdString(shown.release_picture));
    QPalette palette = controls.swatch->palette();
    palette.setColor(QPalette::Window, ToQColor(shown.colour));
    controls.swatch->setPalette(palette);
    for (QWidget* control : std::initializer_list<QWidget*>{
             controls.release, controls.release_label, controls.swatch, controls.colour_button}) {
      control->setVisible(shown.shown);
    }
  }
  for (std::size_t i = 0; i < std::size(kTitles); ++i) {
    column_titles_[i]->setText(Text(kTitles[i].string_id));
  }
  column_titles_.back()->setText(Text("Str848"));
  confirm_->setText(Text("Str620"));
  cancel_->setText(Text("Str621"));
}

// Filtered gun keys return false here, so the labels still get their Enter and Leave events, and
// they never reach the key filter below.
bool FirePageView::eventFilter(QObject* watched, QEvent* event) {
  // The gun keys follow the pointer.
  for (int gun = 1; gun <= kGunKeyCount; ++gun) {
    if (watched != gun_buttons_[gun - 1]) continue;
    if (event->type() == QEvent::Enter) model_.HoverGun(gun, true);
    if (event->type() == QEvent::Leave) model_.HoverGun(gun, false);
    return false;
  }
  // The key filter of the row fields: characters the field does not take are not typed.
  if (event->type() == QEvent::KeyPress) {
    const QVariant field = watched->property("fire_field");
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    // Keys without printable text, such as Backspace or the arrows, pass unchanged; only widgets
    // with a fire_field property are filtered.
    if (field.isValid() && !typed.isEmpty() && typed.at(0).isPrint()) {
      for (const QChar c : typed) {
        // A non-ASCII character is refused before toLatin1, so the model is asked only about
        // ASCII. Returning true swallows the whole key press if any of its characters is refused.
        if (c.unicode() > 0x7f ||
            !FirePage::AcceptsCharacter(kFieldNames[field.toInt()].field, c.toLatin1())) {
          return true;
        }
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

QString FirePageView::Text(std::string_view string_id) const {
  return QString::fromStdString(texts_.Text(string_id));
}

}  // namespace zelt::gui
