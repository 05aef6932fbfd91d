/*
 * Builds the key function menu's panels and lists as hidden children of the window and lets the
 * FunctionMenu model decide which of them show and where. Pointer enter and leave on entries, and
 * clicks, call the model, and the model's subscription makes Show place each panel by name. The
 * assembly and fire macro entries report through signals, and the macro list reports through a
 * signal or the model. OpenFor records where the menu's area lies in the window so that Show can
 * move the main panel into window coordinates.
 */
#include "gui/keys/key_function_menu.h"

#include <QEvent>
#include <QListWidget>
#include <string_view>

#include "app/special_key_menu.h"
#include "gui/qt_text.h"
#include "gui/skin_style.h"
#include "keys/function_captions.h"

namespace zelt::gui {
namespace {

// An entry at row r has its top at 1 + r * 24, so Key_MyPC in row 6 sits at 145. A macro list is 5
// * 24 + 2 = 122 high.
constexpr int kRowHeight = 24;

// The main menu's entries top to bottom and the panel each opens; the two fire-macro entries
// share the last row (the main page shows one, the engineer page the other).
struct MainEntry {
  const char* name;
  const char* opens;
  int row;
};
// An entry whose opens is nullptr has no submenu, and SubmenuOf gives it an empty rect. The two
// entries in row 7 occupy the same place in the main panel.
constexpr MainEntry kMainEntries[] = {
    {"Key_Standard", "Pnl_MseKey", 0},
    {"Key_Special", "Pnl_Special", 1},
    {"Key_Media", "Pnl_Media", 2},
    {"Key_WWW", "Pnl_WWW", 3},
    {"Key_Assembly", nullptr, 4},
    {"Key_Macro", "LB_Name", 5},
    {"Key_MyPC", "Pnl_MyPC", 6},
    {"Key_FireMacro", nullptr, 7},
    {"Key_TLFireMacro", "LB_TLFireMacro", 7},
};

}  // namespace

KeyFunctionMenu::KeyFunctionMenu(QWidget* window, FunctionMenu& menu,
                                 std::function<void(const UserMessage&)> message)
    : QObject(window), window_(window), menu_(menu), message_(std::move(message)) {
  QFrame* main = AddPanel("Pnl_Main");
  for (const char* name :
       {"Pnl_MseKey", "Pnl_Special", "Pnl_CPIKey", "Pnl_Media", "Pnl_WWW", "Pnl_MyPC"}) {
    AddPanel(name);
  }
  macro_list_ = new QListWidget(window_);
  macro_list_->setObjectName("LB_Name");
  macro_list_->resize(other_width_, 5 * kRowHeight + 2);
  macro_list_->hide();
  // Being in panels_ lets Show hide or place the lists like the other panels, and lets ApplySkin
  // style them.
  panels_.push_back(macro_list_);
  connect(macro_list_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { emit baseMacroChosen(macro_list_->row(item)); });
  fire_macro_list_ = new QListWidget(window_);
  fire_macro_list_->setObjectName("LB_TLFireMacro");
  fire_macro_list_->resize(other_width_, 5 * kRowHeight + 2);
  panels_.push_back(fire_macro_list_);
  connect(fire_macro_list_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { menu_.TLFireMacroClick(fire_macro_list_->row(item)); });

  for (const MainEntry& entry : kMainEntries) {
    QPushButton* button = AddEntry(main, entry.name, entry.row * kRowHeight);
    const QString name = entry.name;
    connect(button, &QPushButton::clicked, this, [this, name, button] {
      if (name == "Key_Assembly") {
        menu_.Key_AssemblyClick();
        emit combinationKeyChosen();
      } else if (name == "Key_FireMacro") {
        // fireMacroChosen is emitted only when the model accepts the click.
        if (menu_.Key_FireMacroClick()) emit fireMacroChosen();
      } else {
        // A click opens the submenu as the pointer's arrival does (touch, keyboard).
        EnterEntry(*button);
      }
    });
  }
  const SpecialKeyMenuLayout& special = menu_.special_layout();
  QPushButton* dpi = AddEntry(Panel("Pnl_Special"), "Key_CPIKey",
                              special.Top(SpecialKeyEntry::kCPIKey).value_or(0));
  connect(dpi, &QPushButton::clicked, this, [this, dpi] { EnterEntry(*dpi); });
  // Counts the entries placed so far in each panel, so each fixed function takes the next row. For
  // example, the third entry of a panel starts at 48. An entry named in the special layout takes
  // the layout's top instead, but still counts.
  QHash<QString, int> rows;
  for (const FixedFunction& fixed : FixedFunctions()) {
    const QString panel = ToQString(FunctionMenu::PanelOfTag(fixed.tag));
    int top = rows.value(panel) * kRowHeight;
    if (const auto entry = SpecialKeyEntryFromName(fixed.menu_item)) {
      top = special.Top(*entry).value_or(0);
    }
    rows[panel] += 1;
    QPushButton* button = AddEntry(Panel(panel), ToQString(fixed.menu_item), top);
    const int tag = fixed.tag;
    connect(button, &QPushButton::clicked, this, [this, tag] {
      if (const auto refused = menu_.KeyStatusOnClick(tag)) message_(*refused);
    });
  }
  // Pnl_Special takes the layout's height; every other submenu panel takes entries * 24 + 2, so 4
  // entries make 98.
  for (QFrame* panel : panels_) {
    if (panel == main || panel == fire_macro_list_ || panel == macro_list_) continue;
    const int entries = static_cast<int>(panel->findChildren<QPushButton*>().size());
    panel->resize(other_width_, panel->objectName() == "Pnl_Special" ? special.panel_height
                                                                     : entries * kRowHeight + 2);
  }
  shown_menu_ = menu_.Subscribe([this] { Show(); });
  Show();
}

QFrame* KeyFunctionMenu::AddPanel(const char* name) {
  auto* panel = new QFrame(window_);
  panel->setObjectName(name);
  panel->setFrameShape(QFrame::Box);
  panel->hide();
  panels_.push_back(panel);
  return panel;
}

QFrame* KeyFunctionMenu::Panel(const QString& name) const {
  // A linear search by object name; it returns nullptr when no panel has the name.
  for (QFrame* panel : panels_) {
    if (panel->objectName() == name) return panel;
  }
  return nullptr;
}

QPushButton* KeyFunctionMenu::AddEntry(QFrame* panel, const QString& name, int top) {
  auto* button = new QPushButton(panel);
  button->setObjectName(name);
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  // The 1-pixel inset keeps the entry inside the panel border. ApplySkin later widens each entry
  // to its panel's width minus 2.
  button->setGeometry(1, 1 + top, main_width_ - 2, kRowHeight);
  button->installEventFilter(this);
  return button;
}

MenuRect KeyFunctionMenu::RectInWindow(const QWidget& widget) const {
  const QPoint at = widget.mapTo(window_, QPoint(0, 0));
  return {at.x(), at.y(), widget.width(), widget.height()};
}

// Only the submenu's size is given, with left and top at 0; the model decides where it goes. No
// break is taken, so the last matching entry in kMainEntries sets opens.
MenuRect KeyFunctionMenu::SubmenuOf(const QString& entry) const {
  const char* opens = nullptr;
  if (entry == "Key_CPIKey") opens = "Pnl_CPIKey";
  for (const MainEntry& main : kMainEntries) {
    if (entry == main.name) opens = main.opens;
  }
  const QFrame* panel = opens ? Panel(opens) : nullptr;
  return panel ? MenuRect{0, 0, panel->width(), panel->height()} : MenuRect{};
}

void KeyFunctionMenu::EnterEntry(const QPushButton& entry) {
  menu_.KeyByTagMouseEnter(entry.objectName().toStdString(), RectInWindow(entry),
                           SubmenuOf(entry.objectName()),
                           {0, 0, window_->width(), window_->height()});
}

// Only the menu entries install this filter. It always returns false, so the buttons still get
// their events.
bool KeyFunctionMenu::eventFilter(QObject* watched, QEvent* event) {
  auto* entry = qobject_cast<QPushButton*>(watched);
  if (!entry) return false;
  if (event->type() == QEvent::Enter) {
    EnterEntry(*entry);
  } else if (event->type() == QEvent::Leave) {
    menu_.KeyByTagMouseLeave(entry->objectName().toStdString());
  }
  return false;
}

void KeyFunctionMenu::OpenFor(const QWidget& button, ButtonView view, int number,
                              const QWidget& area) {
  // When the area is the window itself, the offset is zero.
  area_offset_ = &area == window_ ? QPoint() : area.mapTo(window_, QPoint(0, 0));
  // The button's rect and the area's bounds are given in the area's own coordinates.
  const QPoint at = button.mapTo(&area, QPoint(0, 0));
  menu_.Open(view, number, {at.x(), at.y(), button.width(), button.height()},
             {0, 0, area.width(), area.height()}, main_width_);
}

// A panel the model's view lacks, or marks as not shown, is hidden. The main panel alone takes the
// area offset and the model's menu height; submenus use the model's rects as they are.
void KeyFunctionMenu::Show() {
  auto place = [](QWidget* panel, const MenuRect& rect, QPoint offset) {
    panel->move(rect.left + offset.x(), rect.top + offset.y());
  };
  for (QFrame* panel : panels_) {
    const std::string name = panel->objectName().toStdString();
    const ControlState* state = FindControl(menu_.view(), name);
    if (state == nullptr || !state->shown) {
      panel->hide();
      continue;
    }
    if (name == "Pnl_Main") {
      panel->resize(main_width_, menu_.menu_height());
      place(panel, menu_.menu_rect(), area_offset_);
    } else if (name == "Pnl_CPIKey") {
      place(panel, menu_.dpi_submenu_rect(), {});
    } else {
      place(panel, menu_.submenu_rect(), {});
    }
    panel->show();
    // raise keeps each shown panel above the page's other widgets.
    panel->raise();
  }
}

void KeyFunctionMenu::ApplySkin(const SkinLayout& skin) {
  // The widths are stored so that OpenFor passes the main width to the model and Show sizes the
  // main panel with it.
  main_width_ = skin.main_menu_width;
  special_width_ = skin.special_menu_width;
  other_width_ = skin.other_menu_width;
  auto colour = [&skin](const char* key, const char* fallback) {
    return SkinColourOr(skin, key, QColor(fallback)).name();
  };
  const QString style =
      QString(
          "QFrame, QListWidget { background: %1; border: 1px solid %2;"
          " color: %3; }"
          "QPushButton { color: %3; background: transparent; border: none;"
          " text-align: left; padding-left: 4px; }"
          "QPushButton:hover, QListWidget::item:hover { color: %4;"
          " background: %5; }"
          "QListWidget::item { height: %6px; }")
          .arg(colour("Color_G_Back", "#181b22"), colour("Color_G_Border", "#3a404e"),
               colour("Color_G", "#d6dbe4"), colour("Color_G_SF", "#ffffff"),
               colour("Color_G_SP", "#e6283c"), QString::number(skin.macro_name_height));
  // Every panel and list takes the same style sheet. Each keeps its height, while it and its
  // buttons take the width for its kind of panel.
  for (QFrame* panel : panels_) {
    panel->setStyleSheet(style);
    const QString name = panel->objectName();
    const int width = name == "Pnl_Main"      ? main_width_
                      : name == "Pnl_Special" ? special_width_
                                              : other_width_;
    panel->resize(width, panel->height());
    for (QPushButton* button : panel->findChildren<QPushButton*>()) {
      button->resize(width - 2, button->height());
    }
  }
}

}  // namespace zelt::gui
