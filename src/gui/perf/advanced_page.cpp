/*
 * Builds the advanced page's widgets as named children of the page and wires each user action to
 * one model or editor call. The labels and most pictures get no content here; their object names
 * are what ModelView finds them by. The DPI rows, the count list, the AIM slider and the fire key
 * controls call their models. The pointer controls call the pointer settings editor, and
 * ShowPointerSettings draws the editor's state back onto them, once at construction and on each of
 * its changes.
 */
#include "gui/perf/advanced_page.h"

#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "gui/click_filter.h"
#include "gui/colour.h"
#include "gui/qt_text.h"
#include "gui/skin_picture.h"
#include "gui/skin_slider.h"

namespace zelt::gui {
namespace {

constexpr int kSliderWidth = 250;
// Matched by index with kPointerSliderNames and pointer_sliders_, so entry i of each describes the
// same slider.
constexpr PointerSlider kPointerSliders[] = {PointerSlider::kSpeed, PointerSlider::kDoubleClick,
                                             PointerSlider::kScroll};
const char* const kPointerSliderNames[] = {"slider_Spd", "slider_DbSpd", "slider_SrcSpd"};

// The label is created empty. Its object name is the only link to the state that later fills it.
QLabel* AddLabel(QWidget* page, const QString& name) {
  auto* label = new QLabel(page);
  label->setObjectName(name);
  return label;
}

QLineEdit* AddEdit(QWidget* page, const QString& name) {
  auto* edit = new QLineEdit(page);
  edit->setObjectName(name);
  edit->setFixedWidth(70);
  edit->setAlignment(Qt::AlignCenter);
  return edit;
}

}  // namespace

AdvancedPage::AdvancedPage(QWidget* page, EditorModels& models, PointerSettingsEditor* pointer,
                           std::function<void(const UserMessage&)> message)
    : QObject(page), pointer_(pointer) {
  page->setStyleSheet(
      "QComboBox, QLineEdit { background: #12141a; color: #d6dbe4; border: 1px solid #464c5a;"
      " padding: 1px 4px; }"
      "QComboBox QAbstractItemView { background: #12141a; color: #d6dbe4;"
      " selection-background-color: #e6283c; }");
  for (const char* name :
       {"DPI_Setting_Lable", "DPI_Value_Lable", "DPI_Note_Lable", "Fire_Key_Lable",
        "Fire_Key_Count_Lable", "Fire_Key_Time_Lable", "Fire_Key_Continue_Lable",
        "Mouse_Speed_Lable", "Mouse_IsControl_Lable", "Mouse_Double_Click_Lable",
        "Mouse_Roller_Speed_Lable", "Mouse_Roll_All_Screen_Lable", "lbl_AIMKey"}) {
    AddLabel(page, name);
  }
  DpiLevelsModel& dpi = models.dpi;
  // Levels run from 1 to kDpiLevelCount, and every object name and model call here uses that
  // 1-based level.
  for (int level = 1; level <= kDpiLevelCount; ++level) {
    QLabel* caption = AddLabel(page, QString("lbl_DPI%1").arg(level));
    // level is captured by value and the model by reference, so the model must outlive these
    // widgets' handlers.
    ClickFilter::OnClick(caption, [&dpi, level] { dpi.lbl_DPIClick(level); });
    auto* mark = new SkinPicture(QString("Img_DPI%1").arg(level), page);
    mark->SetPicture("CbS_D");
    mark->setCursor(Qt::PointingHandCursor);
    connect(mark, &SkinPicture::pressed, this, [&dpi, level] { dpi.Img_DPIClick(level); });
    QLabel* swatch = AddLabel(page, QString("lbl_DPI%1Col").arg(level));
    ClickFilter::OnClick(swatch, [&dpi, level, swatch] {
      // The model decides whether a click opens the picker; when it refuses, the click does
      // nothing.
      if (!dpi.SwatchOpensColourPicker()) return;
      // The 1-based level is shifted to the view's 0-based index: level 1 reads levels[0]. The
      // picker starts on the swatch's colour, or on a default RgbColour when the state has none.
      const ControlState& shown = dpi.view().levels[static_cast<std::size_t>(level - 1)].swatch;
      auto* dialog =
          new QColorDialog(ToQColor(shown.colour.value_or(RgbColour{})), swatch->window());
      dialog->setObjectName("ColourDialog");
      // Opened without blocking through open, the dialog deletes itself when closed, so nothing
      // here holds it.
      dialog->setAttribute(Qt::WA_DeleteOnClose);
      // The swatch is the connection's context, so the handler is dropped if the swatch is
      // destroyed first. Only red, green and blue reach the model.
      QObject::connect(dialog, &QColorDialog::colorSelected, swatch, [&dpi, level](QColor c) {
        dpi.lbl_DPIColChosen(level, RgbColour{static_cast<std::uint8_t>(c.red()),
                                              static_cast<std::uint8_t>(c.green()),
                                              static_cast<std::uint8_t>(c.blue())});
      });
      dialog->open();
    });
    auto* frame = new SkinPicture(QString("Img_DPI%1Col").arg(level), page);
    frame->SetPicture("Col_F");
    auto* slider = new SkinSlider(QString("slider_DPI%1").arg(level), kSliderWidth, page);
    // Dragging reports the value under the pointer, as converted by the slider. Release hands the
    // model the raw position x instead.
    connect(slider, &SkinSlider::dragged, this,
            [&dpi, level, slider](int x) { dpi.slider_DPIMove(level, slider->ValueAt(x)); });
    connect(slider, &SkinSlider::released, this,
            [&dpi, level](int x) { dpi.slider_DPIRelease(level, x); });
    AddLabel(page, QString("lbl_DPI%1Value").arg(level));
  }
  auto* count = new QComboBox(page);
  count->setObjectName("cbb_DPICount");
  // The entry index is offset by kMinDpiLevels: entry 0 sets the count to kMinDpiLevels, and entry
  // 1 sets it to one more.
  connect(count, &QComboBox::activated, this,
          [&dpi](int entry) { dpi.SetCount(entry + kMinDpiLevels); });

  auto* aim = new SkinSlider("slider_AIMKey", kSliderWidth, page);
  ButtonModel& buttons = models.buttons;
  connect(aim, &SkinSlider::released, this, [&buttons, message](int x) {
    // A refused release returns a message, which goes to the page's message callback. An accepted
    // release returns none and shows nothing.
    if (const auto refused = buttons.slider_AIMKeyRelease(x)) message(*refused);
  });
  AddLabel(page, "lbl_AIMKeyValue");

  FireKeyModel& fire = models.fire_key;
  QLineEdit* fire_count = AddEdit(page, "Edt_Repeat1");
  // textEdited fires only for the user's typing, so text that ModelView writes into the edit does
  // not come back to the model. editingFinished then calls the count's exit handler; the interval
  // edit has no such handler.
  connect(fire_count, &QLineEdit::textEdited, this,
          [&fire](const QString& text) { fire.Edt_Repeat1Change(text.toStdString()); });
  connect(fire_count, &QLineEdit::editingFinished, this, [&fire] { fire.Edt_Repeat1Exit(); });
  QLineEdit* fire_interval = AddEdit(page, "Edt_DelayTime1");
  connect(fire_interval, &QLineEdit::textEdited, this,
          [&fire](const QString& text) { fire.Edt_DelayTime1Change(text.toStdString()); });
  auto* continuous_picture = new SkinPicture("Img_FireContinue", page);
  continuous_picture->SetPicture("CbS_D");
  connect(continuous_picture, &SkinPicture::pressed, this, [&fire] { fire.FireContinueClick(); });
  // The picture and its caption make the same call, so either one toggles continuous fire.
  ClickFilter::OnClick(AddLabel(page, "lbl_FireContinue"), [&fire] { fire.FireContinueClick(); });

  // The desktop pointer settings: each action is written and carried to the desktop at once.
  precision_ = new SkinPicture("Img_IsControl", page);
  one_screen_ = new SkinPicture("Img_IsScreen", page);
  QLabel* precision_caption = AddLabel(page, "lbl_IsControl");
  QLabel* one_screen_caption = AddLabel(page, "lbl_IsScreen");
  // The three sliders are built with a maximum of 1000 whether or not an editor was given, so
  // ShowPointerSettings always has sliders to fill.
  for (int i = 0; i < 3; ++i) {
    pointer_sliders_[i] = new SkinSlider(kPointerSliderNames[i], kSliderWidth, page);
    pointer_sliders_[i]->SetMaximum(1000);
  }
  // With no editor, no input is wired and no subscription is taken, leaving the pointer controls
  // inert.
  if (pointer_) {
    // The window keeps silent when the store refuses a write, as it does about the registry.
    const auto toggle_precision = [this] { static_cast<void>(pointer_->TogglePrecision()); };
    const auto toggle_one_screen = [this] { static_cast<void>(pointer_->ToggleOneScreen()); };
    connect(precision_, &SkinPicture::pressed, this, toggle_precision);
    ClickFilter::OnClick(precision_caption, toggle_precision);
    connect(one_screen_, &SkinPicture::pressed, this, toggle_one_screen);
    ClickFilter::OnClick(one_screen_caption, toggle_one_screen);
    for (int i = 0; i < 3; ++i) {
      const PointerSlider which = kPointerSliders[i];
      // which is captured per slider, so each release names its own setting.
      connect(pointer_sliders_[i], &SkinSlider::released, this,
              [this, which](int x) { static_cast<void>(pointer_->SliderReleased(which, x)); });
    }
    // Held in pointer_shown_, so the page keeps receiving the editor's changes.
    pointer_shown_ = pointer_->Subscribe([this] { ShowPointerSettings(); });
  }
  // Called once here so the controls show the starting state, or the inert middle, before any
  // change arrives.
  ShowPointerSettings();
}

void AdvancedPage::SetDpiSliders(int maximum, int track) {
  // The page is the QObject parent given in the constructor, so the cast recovers the page widget.
  auto* page = static_cast<QWidget*>(parent());
  QList<SkinSlider*> sliders;
  for (int level = 1; level <= kDpiLevelCount; ++level) {
    sliders << page->findChild<SkinSlider*>(QString("slider_DPI%1").arg(level));
  }
  sliders << page->findChild<SkinSlider*>("slider_AIMKey");
  for (SkinSlider* slider : sliders) {
    // A slider missing under its name is skipped.
    if (!slider) continue;
    slider->SetMaximum(maximum);
    slider->SetTrackLength(track);
  }
}

void AdvancedPage::ShowPointerSettings() {
  if (!pointer_) {
    for (SkinSlider* slider : pointer_sliders_) {
      // With no editor, each slider rests at half its maximum (500 of 1000) and is disabled, and
      // both pictures show the off picture.
      slider->SetValue(slider->maximum() / 2);
      slider->setEnabled(false);
    }
    precision_->SetPicture(ToQString(kPictureOff));
    one_screen_->SetPicture(ToQString(kPictureOff));
    return;
  }
  const PointerViewState& view = pointer_->view();
  // Each slider takes both its value and its enabled state from the view's entry at the same
  // index.
  for (std::size_t i = 0; i < view.slider.size(); ++i) {
    pointer_sliders_[i]->SetValue(view.slider[i].value);
    pointer_sliders_[i]->setEnabled(view.slider[i].enabled);
  }
  precision_->SetPicture(ToQString(view.precision.picture));
  one_screen_->SetPicture(ToQString(view.one_screen.picture));
}

}  // namespace zelt::gui
