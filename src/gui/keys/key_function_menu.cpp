#include "gui/keys/key_function_menu.h"

#include <algorithm>

#include "app/page_views.h"
#include "app/special_key_menu.h"

namespace zelt::gui {
namespace {

constexpr int kRowHeight = 24;
constexpr int kSpecialRowHeight = kSpecialKeyRowHeight;

QString Css(SkinColour colour) {
  return QString("rgb(%1,%2,%3)").arg(colour & 0xFF).arg((colour >> 8) & 0xFF).arg(colour >> 16);
}

struct SubmenuEntries {
  const char* panel;
  std::vector<const char*> string_ids;
};

const SubmenuEntries kSubmenus[] = {
    {"Pnl_MseKey", {"Str210", "Str211", "Str212", "Str213", "Str214"}},
    {"Pnl_CPIKey", {"Str231", "Str232", "Str233"}},
    {"Pnl_Media", {"Str250", "Str251", "Str252", "Str253", "Str254", "Str255", "Str256"}},
    {"Pnl_WWW", {"Str260", "Str261", "Str262", "Str263", "Str264", "Str265", "Str266"}},
    {"Pnl_MyPC", {"Str240", "Str241", "Str242", "Str243"}},
};

// The special-key menu's entries, in SpecialKeyEntry order.
const char* const kSpecialStrings[kSpecialKeyEntryCount] = {"Str230", "Str220", "Str222", "Str226",
                                                            "Str221", "Str225", "Str224", "Str223"};

}  // namespace

KeyFunctionMenu::KeyFunctionMenu(QWidget* window, const Settings& settings)
    : QObject(window), window_(window) {
  main_ = AddPanel("Pnl_Main");
  struct MainEntry {
    const char* name;
    const char* string_id;
    const char* submenu;
  };
  const MainEntry main_entries[] = {
      {"Key_Standard", "Str201", "Pnl_MseKey"}, {"Key_Special", "Str202", "Pnl_Special"},
      {"Key_Media", "Str203", "Pnl_Media"},     {"Key_WWW", "Str204", "Pnl_WWW"},
      {"Key_Assembly", "Str205", nullptr},      {"Key_Macro", "Str206", nullptr},
      {"Key_MyPC", "Str207", "Pnl_MyPC"},       {"Key_FireMacro", "Str208", nullptr},
  };
  for (const SubmenuEntries& submenu : kSubmenus) {
    QFrame* panel = AddPanel(submenu.panel);
    int row = 0;
    for (const char* id : submenu.string_ids) {
      AddEntry(panel, QString("%1_%2").arg(submenu.panel).arg(row + 1), id, row);
      ++row;
    }
    panel->resize(other_width_, row * kRowHeight + 2);
  }
  QFrame* special = AddPanel("Pnl_Special");
  const SpecialKeyMenuLayout layout = LayOutSpecialKeyMenu(settings.special_config);
  for (int i = 0; i < kSpecialKeyEntryCount; ++i) {
    const auto entry = static_cast<SpecialKeyEntry>(i);
    const std::string_view name = SpecialKeyEntryName(entry);
    QPushButton* button =
        AddEntry(special, QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                 kSpecialStrings[i], 0);
    if (const auto top = layout.Top(entry)) {
      button->move(1, *top + 1);
      button->resize(special_width_ - 2, kSpecialRowHeight);
    } else {
      button->hide();
    }
    if (entry == SpecialKeyEntry::kCPIKey) {
      QFrame* dpi = window_->findChild<QFrame*>("Pnl_CPIKey");
      connect(button, &QPushButton::clicked, this,
              [this, dpi, button] { OpenSubmenu(dpi, *button); });
    }
  }
  special->resize(special_width_, layout.panel_height);

  int row = 0;
  for (const MainEntry& entry : main_entries) {
    QPushButton* button = AddEntry(main_, entry.name, entry.string_id, row++);
    if (entry.submenu) {
      QFrame* submenu = window_->findChild<QFrame*>(entry.submenu);
      connect(button, &QPushButton::clicked, this,
              [this, submenu, button] { OpenSubmenu(submenu, *button); });
    }
    if (std::string_view(entry.name) == "Key_FireMacro") fire_entry_ = button;
  }
  Close();
}

QFrame* KeyFunctionMenu::AddPanel(const char* name) {
  auto* panel = new QFrame(window_);
  panel->setObjectName(name);
  panel->setFrameShape(QFrame::Box);
  panels_.push_back(panel);
  return panel;
}

QPushButton* KeyFunctionMenu::AddEntry(QFrame* panel, const QString& name, const char* string_id,
                                       int row) {
  auto* button = new QPushButton(panel);
  button->setObjectName(name);
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setGeometry(1, 1 + row * kRowHeight, main_width_ - 2, kRowHeight);
  entries_.push_back({button, string_id});
  // Entries without a submenu choose a function; until that is bound they close the menu.
  if (!name.startsWith("Key_Standard") && !name.startsWith("Key_Special") &&
      !name.startsWith("Key_Media") && !name.startsWith("Key_WWW") &&
      !name.startsWith("Key_MyPC") && name != "Key_CPIKey") {
    connect(button, &QPushButton::clicked, this, &KeyFunctionMenu::Close);
  }
  return button;
}

void KeyFunctionMenu::OpenFor(const QWidget& label, bool with_fire_entry) {
  Close();
  fire_entry_->setVisible(with_fire_entry);
  main_->resize(main_width_, (with_fire_entry ? 8 : 7) * kRowHeight + 2);
  const QPoint at = label.mapTo(window_, QPoint(0, 0));
  const MenuPosition position =
      PlaceKeyMenu(at.x(), at.y(), label.width(), label.height(), main_->width(), main_->height(),
                   window_->width(), window_->height());
  main_->move(position.left, position.top);
  main_->show();
  main_->raise();
}

void KeyFunctionMenu::OpenSubmenu(QFrame* submenu, const QPushButton& entry) {
  // Only one submenu of each level: the DPI submenu opens from the special-key menu.
  for (QFrame* panel : panels_) {
    if (panel != main_ && panel != submenu &&
        !(submenu->objectName() == "Pnl_CPIKey" && panel->objectName() == "Pnl_Special")) {
      panel->hide();
    }
  }
  const QPoint at = entry.mapTo(window_, QPoint(0, 0));
  int left = at.x() + entry.width() + 2;
  if (left + submenu->width() > window_->width()) left = at.x() - submenu->width() - 2;
  const int top = std::min(at.y(), window_->height() - submenu->height());
  submenu->move(left, top);
  submenu->show();
  submenu->raise();
}

void KeyFunctionMenu::Close() {
  for (QFrame* panel : panels_) panel->hide();
}

bool KeyFunctionMenu::IsOpen() const { return main_->isVisible(); }

void KeyFunctionMenu::ApplyLanguage(const Language& language) {
  const std::string star = language.Text("Str200");
  for (const Entry& entry : entries_) {
    // Every entry reads: a space, Str200, a space and its own text.
    entry.button->setText(
        QString::fromStdString(" " + star + " " + language.Text(entry.string_id)));
  }
}

void KeyFunctionMenu::ApplySkin(const SkinLayout& skin) {
  main_width_ = skin.main_menu_width;
  special_width_ = skin.special_menu_width;
  other_width_ = skin.other_menu_width;
  auto colour = [&skin](const char* key, const char* fallback) {
    const auto it = skin.colours.find(key);
    return it == skin.colours.end() ? QString(fallback) : Css(it->second);
  };
  const QString style = QString(
                            "QFrame { background: %1; border: 1px solid %2; }"
                            "QPushButton { color: %3; background: transparent; border: none;"
                            " text-align: left; padding-left: 4px; }"
                            "QPushButton:hover { color: %4; background: %5; }")
                            .arg(colour("Color_G_Back", "#181b22"),
                                 colour("Color_G_Border", "#3a404e"), colour("Color_G", "#d6dbe4"),
                                 colour("Color_G_SF", "#ffffff"), colour("Color_G_SP", "#e6283c"));
  for (QFrame* panel : panels_) {
    panel->setStyleSheet(style);
    const bool main = panel == main_;
    const bool special = panel->objectName() == "Pnl_Special";
    const int width = main ? main_width_ : (special ? special_width_ : other_width_);
    panel->resize(width, panel->height());
    for (QPushButton* button : panel->findChildren<QPushButton*>()) {
      button->resize(width - 2, button->height());
    }
  }
}

}  // namespace zelt::gui
