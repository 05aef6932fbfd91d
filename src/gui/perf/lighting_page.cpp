#include "gui/perf/lighting_page.h"

#include <QLabel>

#include "app/page_views.h"
#include "gui/skin_picture.h"
#include "gui/skin_slider.h"

namespace zelt::gui {
namespace {

constexpr int kFewestLeds = 4;
constexpr int kSlowestStep = 7;

QLabel* AddLabel(QWidget* page, const QString& name) {
  auto* label = new QLabel(page);
  label->setObjectName(name);
  return label;
}

}  // namespace

LightingPage::LightingPage(QWidget* page, AppState& state) : QObject(page), state_(state) {
  for (const char* name :
       {"LED_Status_Lable", "LED_On_Lable", "LED_Off_Lable", "LCPI_Status_Lable", "LCPI_On_Lable",
        "LCPI_Off_Lable", "MCPI_Status_Lable", "MCPI_On_Lable", "MCPI_Off_Lable",
        "LED_Light_Status_Lable", "LED_Light_All_Lable", "LED_Light_Half_Lable", "LED_Mode_Lable",
        "LED_Effect_Setting_Lable", "LED_Effect_Slow_Lable", "LED_Effect_Fast_Lable"}) {
    AddLabel(page, name);
  }
  AddOption(
      page, "Img_LEDOn", [](LightingEditor& e) { e.SetLedOn(true); },
      [](const LightingEditor& e) { return e.led_on(); });
  AddOption(
      page, "Img_LEDOff", [](LightingEditor& e) { e.SetLedOn(false); },
      [](const LightingEditor& e) { return !e.led_on(); });
  AddOption(
      page, "Img_B4CPIOn", [](LightingEditor& e) { e.SetLeftDpiSwitch(true); },
      [](const LightingEditor& e) { return e.left_dpi_switch(); });
  AddOption(
      page, "Img_B4CPIOff", [](LightingEditor& e) { e.SetLeftDpiSwitch(false); },
      [](const LightingEditor& e) { return !e.left_dpi_switch(); });
  AddOption(
      page, "Img_LEDSwitchOn", [](LightingEditor& e) { e.SetMidDpiSwitch(true); },
      [](const LightingEditor& e) { return e.mid_dpi_switch(); });
  AddOption(
      page, "Img_LEDSwitchOff", [](LightingEditor& e) { e.SetMidDpiSwitch(false); },
      [](const LightingEditor& e) { return !e.mid_dpi_switch(); });
  AddOption(
      page, "Img_LED3Control", [](LightingEditor& e) { e.SetFullBrightness(true); },
      [](const LightingEditor& e) { return e.full_brightness(); });
  AddOption(
      page, "Img_LED6Control", [](LightingEditor& e) { e.SetFullBrightness(false); },
      [](const LightingEditor& e) { return !e.full_brightness(); });
  for (int mode = 1; mode <= kLightingModeCount; ++mode) {
    AddLabel(page, QString("LED_Mode_%1_Lable").arg(mode));
    AddOption(
        page, QString("Img_MCULEDMode%1").arg(mode),
        [mode](LightingEditor& e) { e.SetFlowingMode(mode - 1); },
        [mode](const LightingEditor& e) { return e.flowing_mode() == mode - 1; });
    // The two-colour LED's modes share the places; they are shown for that LED kind.
    AddOption(
        page, QString("Img_RBLEDMode%1").arg(mode),
        [mode](LightingEditor& e) { e.SetTwoColourMode(mode - 1); },
        [mode](const LightingEditor& e) { return e.two_colour_mode() == mode - 1; });
    options_.back().picture->hide();
  }
  for (int i = 1; i <= static_cast<int>(count_marks_.size()); ++i) {
    auto* mark = new SkinPicture(QString("Img_MCULEDNum_%1").arg(i), page);
    mark->SetPicture("Bar1_D");
    mark->setCursor(Qt::PointingHandCursor);
    connect(mark, &SkinPicture::pressed, this, [this, i] {
      state_.editors.lighting.SetLedCount(i + kFewestLeds - 1);
      Refresh();
    });
    count_marks_[i - 1] = mark;
    AddLabel(page, QString("lbl_MCULEDNum_%1").arg(i))->setAlignment(Qt::AlignCenter);
  }
  for (int i = 1; i <= static_cast<int>(step_marks_.size()); ++i) {
    auto* mark = new SkinPicture(QString("Img_MCULEDStep_%1").arg(i), page);
    mark->SetPicture("Bar2_D");
    mark->setCursor(Qt::PointingHandCursor);
    connect(mark, &SkinPicture::pressed, this, [this, i] {
      state_.editors.lighting.SetStep(i - 1);
      Refresh();
    });
    step_marks_[i - 1] = mark;
    AddLabel(page, QString("lbl_MCULEDStep_%1").arg(i))->setAlignment(Qt::AlignCenter);
  }
  speed_ = new SkinSlider("slider_Breath_Speed", 250, page);
  speed_->SetMaximum(kSlowestStep * 100);
}

void LightingPage::AddOption(QWidget* page, const QString& name,
                             std::function<void(LightingEditor&)> choose,
                             std::function<bool(const LightingEditor&)> on) {
  auto* picture = new SkinPicture(name, page);
  picture->SetPicture("RdS_D");
  picture->setCursor(Qt::PointingHandCursor);
  connect(picture, &SkinPicture::pressed, this, [this, choose] {
    choose(state_.editors.lighting);
    Refresh();
  });
  options_.push_back({picture, std::move(on)});
}

void LightingPage::Refresh() {
  const LightingEditor& lighting = state_.editors.lighting;
  for (const Option& option : options_) {
    option.picture->SetPicture(option.on(lighting) ? "RdS_E" : "RdS_D");
  }
  const bool only_value = state_.settings.dpiled_status;
  const int count_value = lighting.led_count() - kFewestLeds + 1;
  for (int i = 1; i <= static_cast<int>(count_marks_.size()); ++i) {
    count_marks_[i - 1]->SetPicture(MarkLit(i, count_value, only_value) ? "Bar1_E" : "Bar1_D");
  }
  for (int i = 1; i <= static_cast<int>(step_marks_.size()); ++i) {
    step_marks_[i - 1]->SetPicture(MarkLit(i, lighting.step() + 1, only_value) ? "Bar2_E"
                                                                               : "Bar2_D");
  }
  speed_->SetValue((kSlowestStep - lighting.step()) * 100);
}

}  // namespace zelt::gui
