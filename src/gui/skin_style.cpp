/*
 * Applies the text styles and colours a skin layout gives: a text style changes one named
 * control's font size and palette, SkinColourOr looks up a skin colour with a fallback, and
 * MacroListStyleSheet puts those colours, or their fallbacks, into one style sheet for the macro
 * lists.
 */
#include "gui/skin_style.h"

#include <QFont>
#include <QPalette>

#include "gui/colour.h"

namespace zelt::gui {

void ApplySkinTextStyle(QWidget& root, const SkinTextStyle& style) {
  // findChild searches the whole tree under root by object name and takes the first match.
  auto* control = root.findChild<QWidget*>(QString::fromStdString(style.control));
  if (!control) return;
  // Size and colour are each optional and applied separately.
  if (style.point_size) {
    QFont font = control->font();
    font.setPointSize(*style.point_size);
    control->setFont(font);
  }
  if (style.colour) {
    QPalette palette = control->palette();
    // All three text roles are set, so labels, fields and buttons all take the colour.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      palette.setColor(role, ToQColor(*style.colour));
    }
    control->setPalette(palette);
  }
}

QColor SkinColourOr(const SkinLayout& skin, std::string_view key, QColor fallback) {
  const auto it = skin.colours.find(key);
  return it == skin.colours.end() ? fallback : ToQColor(it->second);
}

QString MacroListStyleSheet(const SkinLayout& skin) {
  auto colour = [&skin](std::string_view key, const char* fallback) {
    // name() gives "#rrggbb", so any alpha in a skin colour is lost in the sheet.
    return SkinColourOr(skin, key, QColor(fallback)).name();
  };
  const QString text = colour("Color_F", "#d6dbe4");
  const QString back = colour("Color_F_LBack", "#14161b");
  const QString border = colour("Color_F_LBorder", "#3a404e");
  // %1 background, %2 text and %3 border are each used in more than one rule; %4 is the item
  // height in pixels.
  return QString(
             "QLabel { background: transparent; }"
             "QListWidget { background: %1; color: %2; border: 1px solid %3; }"
             "QListWidget::item { height: %4px; }"
             "QListWidget::item:selected { background: %5; color: %6; }"
             "QLineEdit, QComboBox { background: %1; color: %2; border: 1px solid %3; }"
             "QLineEdit:disabled { color: #5a6070; }"
             "QFrame[contextPanel=\"true\"], QMenu { background: %7; border: 1px solid %3; }"
             "QPushButton, QMenu::item { color: %8; background: transparent; border: none;"
             " text-align: left; padding: 3px 6px; }"
             "QPushButton:hover, QMenu::item:selected { color: #ffffff; background: %9; }")
      .arg(back, text, border, QString::number(skin.macro_name_height),
           colour("Color_G_SP", "#e6283c"), colour("Color_G_SF", "#ffffff"),
           colour("Color_F_Back", "#181b22"), colour("Color_F_Font", "#d6dbe4"),
           colour("Color_MACRO", "#e6283c"));
}

}  // namespace zelt::gui
