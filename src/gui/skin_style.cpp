#include "gui/skin_style.h"

#include <QFont>
#include <QPalette>

#include "gui/colour.h"

namespace zelt::gui {

void ApplySkinTextStyle(QWidget& root, const SkinTextStyle& style) {
  auto* control = root.findChild<QWidget*>(QString::fromStdString(style.control));
  if (!control) return;
  if (style.point_size) {
    QFont font = control->font();
    font.setPointSize(*style.point_size);
    control->setFont(font);
  }
  if (style.colour) {
    QPalette palette = control->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      palette.setColor(role, ToQColor(*style.colour));
    }
    control->setPalette(palette);
  }
}

}  // namespace zelt::gui
