/*
 * Builds the lighting page's pictures, captions and speed slider as named children of the page,
 * and wires each click or release to one lighting model call. The switch options come in pairs
 * from a table: each option's picture and caption call SetSwitch with the same setting and value.
 * Each mode has one caption and two option pictures, one per LED kind, and the second is built
 * hidden. The number and step marks each get a clickable bar picture and a centred label.
 */
#include "gui/perf/lighting_page.h"

#include <QLabel>
#include <functional>

#include "gui/click_filter.h"
#include "gui/skin_picture.h"
#include "gui/skin_slider.h"

namespace zelt::gui {
namespace {

// The speed slider's maximum is this times 100, which is 700.
constexpr int kSlowestStep = 7;

QLabel* AddLabel(QWidget* page, const QString& name) {
  auto* label = new QLabel(page);
  label->setObjectName(name);
  return label;
}

// Every option starts on the same picture key. Its press runs choose with the picture itself as
// the connection context, so the handler goes when the picture does.
SkinPicture* AddOption(QWidget* page, const QString& name, std::function<void()> choose) {
  auto* picture = new SkinPicture(name, page);
  picture->SetPicture("RdS_D");
  picture->setCursor(Qt::PointingHandCursor);
  QObject::connect(picture, &SkinPicture::pressed, picture, std::move(choose));
  return picture;
}

// An option picture and its caption, both choosing the same.
struct SwitchOption {
  const char* picture;
  const char* caption;
  LightingSwitch which;
  bool on;
};
// Each LightingSwitch appears twice, once with on true and once with on false. This gives a pair
// of options that set the same switch opposite ways.
constexpr SwitchOption kSwitchOptions[] = {
    {"Img_LEDOn", "LED_On_Lable", LightingSwitch::kLedOn, true},
    {"Img_LEDOff", "LED_Off_Lable", LightingSwitch::kLedOn, false},
    {"Img_B4CPIOn", "MCPI_On_Lable", LightingSwitch::kMidDpi, true},
    {"Img_B4CPIOff", "MCPI_Off_Lable", LightingSwitch::kMidDpi, false},
    {"Img_LEDSwitchOn", "LCPI_On_Lable", LightingSwitch::kLeftDpi, true},
    {"Img_LEDSwitchOff", "LCPI_Off_Lable", LightingSwitch::kLeftDpi, false},
    {"Img_LED3Control", "LED_Light_All_Lable", LightingSwitch::kFullBrightness, true},
    {"Img_LED6Control", "LED_Light_Half_Lable", LightingSwitch::kFullBrightness, false},
};

}  // namespace

LightingPage::LightingPage(QWidget* page, LightingModel& lighting) : QObject(page) {
  for (const char* name : {"LED_Status_Lable", "LCPI_Status_Lable", "MCPI_Status_Lable",
                           "LED_Light_Status_Lable", "LED_Mode_Lable", "LED_Effect_Setting_Lable",
                           "LED_Effect_Slow_Lable", "LED_Effect_Fast_Lable"}) {
    AddLabel(page, name);
  }
  for (const SwitchOption& option : kSwitchOptions) {
    const LightingSwitch which = option.which;
    const bool on = option.on;
    // One lambda is given to both the picture and the caption, so either click sets the same
    // switch to the same value.
    auto choose = [&lighting, which, on] { lighting.SetSwitch(which, on); };
    AddOption(page, option.picture, choose);
    ClickFilter::OnClick(AddLabel(page, option.caption), choose);
  }
  for (int mode = 1; mode <= kLightingModeCount; ++mode) {
    // The two kinds' modes share the places and the captions; each kind shows its own pictures.
    ClickFilter::OnClick(AddLabel(page, QString("LED_Mode_%1_Lable").arg(mode)),
                         [&lighting, mode] { lighting.ModeCaptionClick(mode); });
    AddOption(page, QString("Img_MCULEDMode%1").arg(mode),
              [&lighting, mode] { lighting.ChooseFlowingMode(mode); });
    AddOption(page, QString("Img_RBLEDMode%1").arg(mode), [&lighting, mode] {
      lighting.ChooseTwoColourMode(mode);
    })->hide();
  }
  for (int mark = 1; mark <= LightingModel::kNumberMarks; ++mark) {
    auto* picture = new SkinPicture(QString("Img_MCULEDNum_%1").arg(mark), page);
    picture->SetPicture("Bar1_D");
    picture->setCursor(Qt::PointingHandCursor);
    connect(picture, &SkinPicture::pressed, this,
            [&lighting, mark] { lighting.Img_MCULEDNumClick(mark); });
    AddLabel(page, QString("lbl_MCULEDNum_%1").arg(mark))->setAlignment(Qt::AlignCenter);
  }
  for (int mark = 1; mark <= LightingModel::kStepMarks; ++mark) {
    auto* picture = new SkinPicture(QString("Img_MCULEDStep_%1").arg(mark), page);
    picture->SetPicture("Bar2_D");
    picture->setCursor(Qt::PointingHandCursor);
    connect(picture, &SkinPicture::pressed, this,
            [&lighting, mark] { lighting.Img_MCULEDStepClick(mark); });
    AddLabel(page, QString("lbl_MCULEDStep_%1").arg(mark))->setAlignment(Qt::AlignCenter);
  }
  auto* speed = new SkinSlider("slider_Breath_Speed", 250, page);
  speed->SetMaximum(kSlowestStep * 100);
  // Only release reaches the model, with the raw position x; dragging sends nothing.
  connect(speed, &SkinSlider::released, this,
          [&lighting](int x) { lighting.slider_Breath_SpeedRelease(x); });
}

}  // namespace zelt::gui
