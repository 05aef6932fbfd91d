#include "gui/perf/advanced_page.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "app/page_views.h"
#include "gui/skin_picture.h"
#include "gui/skin_slider.h"

namespace zelt::gui {
namespace {

constexpr int kSliderWidth = 250;

QLabel* AddLabel(QWidget* page, const QString& name) {
  auto* label = new QLabel(page);
  label->setObjectName(name);
  return label;
}

QColor ColourOf(SkinColour colour) {
  return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

void SetTextColour(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

}  // namespace

AdvancedPage::AdvancedPage(QWidget* page, AppState& state) : QObject(page), state_(state) {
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
  for (int level = 1; level <= kDpiLevelCount; ++level) {
    LevelRow& row = rows_[level - 1];
    row.caption = AddLabel(page, QString("lbl_DPI%1").arg(level));
    row.mark = new SkinPicture(QString("Img_DPI%1").arg(level), page);
    row.mark->SetPicture("RdS_D");
    row.mark->setCursor(Qt::PointingHandCursor);
    connect(row.mark, &SkinPicture::pressed, this, [this, level] {
      state_.editors.dpi.SetCurrentLevel(level - 1);
      Refresh();
    });
    row.swatch = AddLabel(page, QString("lbl_DPI%1Col").arg(level));
    auto* frame = new SkinPicture(QString("Img_DPI%1Col").arg(level), page);
    frame->SetPicture("Col_F");
    row.slider = new SkinSlider(QString("slider_DPI%1").arg(level), kSliderWidth, page);
    row.value = AddLabel(page, QString("lbl_DPI%1Value").arg(level));
  }
  count_ = new QComboBox(page);
  count_->setObjectName("cbb_DPICount");
  for (int count = kMinDpiLevels; count <= kDpiLevelCount; ++count) {
    count_->addItem(QString::number(count));
  }
  connect(count_, &QComboBox::activated, this, [this](int index) {
    state_.editors.dpi.SetCount(index + kMinDpiLevels);
    Refresh();
  });
  aim_slider_ = new SkinSlider("slider_AIMKey", kSliderWidth, page);
  aim_value_ = AddLabel(page, "lbl_AIMKeyValue");

  fire_count_ = new QLineEdit(page);
  fire_count_->setObjectName("Edt_Repeat1");
  fire_count_->setFixedWidth(70);
  fire_count_->setAlignment(Qt::AlignCenter);
  fire_interval_ = new QLineEdit(page);
  fire_interval_->setObjectName("Edt_DelayTime1");
  fire_interval_->setFixedWidth(70);
  fire_interval_->setAlignment(Qt::AlignCenter);
  fire_continuous_ = new SkinPicture("Img_FireContinue", page);
  fire_continuous_->SetPicture("CbS_D");
  auto* continuous = AddLabel(page, "lbl_FireContinue");
  continuous->setCursor(Qt::PointingHandCursor);
  connect(fire_continuous_, &SkinPicture::pressed, this, [this] {
    state_.editors.fire_key.SetContinuous(!state_.editors.fire_key.continuous());
    Refresh();
  });

  // Pointer settings: shown with the desktop's defaults until their store is bound.
  for (const char* name : {"Img_IsControl", "Img_IsScreen"}) {
    auto* check = new SkinPicture(name, page);
    check->SetPicture("CbS_D");
  }
  AddLabel(page, "lbl_IsControl");
  AddLabel(page, "lbl_IsScreen");
  for (const char* name : {"slider_Spd", "slider_DbSpd", "slider_SrcSpd"}) {
    auto* slider = new SkinSlider(name, kSliderWidth, page);
    slider->SetValue(slider->maximum() / 2);
  }
}

void AdvancedPage::ApplySkin(const SkinLayout& skin) {
  for (LevelRow& row : rows_) row.slider->SetMaximum(skin.dpi_slider_maximum);
  aim_slider_->SetMaximum(skin.dpi_slider_maximum);
  if (auto it = skin.colours.find("Color_D_Selected"); it != skin.colours.end()) {
    selected_colour_ = ColourOf(it->second);
  }
  if (auto it = skin.colours.find("Color_D_notSelected"); it != skin.colours.end()) {
    unselected_colour_ = ColourOf(it->second);
  }
  Refresh();
}

void AdvancedPage::Refresh() {
  const DpiLevelsEditor& dpi = state_.editors.dpi;
  for (int level = 0; level < kDpiLevelCount; ++level) {
    LevelRow& row = rows_[level];
    const bool enabled = level < dpi.count();
    SetTextColour(row.caption, enabled ? selected_colour_ : unselected_colour_);
    row.mark->SetPicture(level == dpi.current_level() ? "RdS_E" : "RdS_D");
    const RgbColour colour = dpi.colour(level);
    row.swatch->setStyleSheet(QString("background: rgb(%1, %2, %3); margin: 3px;")
                                  .arg(colour.red)
                                  .arg(colour.green)
                                  .arg(colour.blue));
    row.slider->SetValue(dpi.value_index(level) * 100);
    row.slider->setEnabled(enabled);
    row.value->setText(QString::fromStdString(DpiValueText(dpi.value_index(level), *state_.texts)));
    SetTextColour(row.value, enabled ? selected_colour_ : unselected_colour_);
  }
  count_->setCurrentIndex(dpi.count() - kMinDpiLevels);
  const int aim = state_.editors.buttons.aim_dpi_index();
  aim_slider_->SetValue(aim * 100);
  aim_value_->setText(QString::fromStdString(DpiValueText(aim, *state_.texts)));

  const FireKeyEditor& fire = state_.editors.fire_key;
  fire_count_->setText(QString::number(fire.count_entry() + 1));
  fire_interval_->setText(QString::number(fire.interval()));
  fire_continuous_->SetPicture(fire.continuous() ? "CbS_E" : "CbS_D");
}

}  // namespace zelt::gui
