#pragma once
// Page 1, the button assignment of key mode 1 (office) or 2 (gaming): the nine button-function
// labels Key1..Key9 over their pictures, which open the function menu, and the three key mode
// switch options, and the two key mode memory pictures. What they show is the button model's;
// each click is one call on it.

#include <QObject>
#include <functional>

#include "app/editor_models.h"

class QWidget;

namespace zelt::gui {

class KeyPage : public QObject {
  Q_OBJECT
 public:
  // `open_menu` opens the function menu for a label and its button number.
  KeyPage(QWidget* page, EditorModels& models,
          std::function<void(const QWidget& label, int number)> open_menu);
};

}  // namespace zelt::gui
