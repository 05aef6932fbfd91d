#pragma once
// Page 3, the lighting page: LED on and off, the two button combinations that switch lighting,
// brightness, the seven modes of the LED kind shown, the LED number and step marks and the speed
// slider. What they show is the lighting model's; each click is one call on it.

#include <QObject>

#include "app/editor_models.h"

class QWidget;

namespace zelt::gui {

class LightingPage : public QObject {
  Q_OBJECT
 public:
  LightingPage(QWidget* page, LightingModel& lighting);
};

}  // namespace zelt::gui
