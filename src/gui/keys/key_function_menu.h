#pragma once
// The key function menu of the button labels: the main panel Pnl_Main with its entries and the
// submenus Pnl_MseKey, Pnl_Special (laid out by Special_Config), Pnl_CPIKey, Pnl_Media, Pnl_WWW
// and Pnl_MyPC. It opens where the label's click puts it and closes with every other menu.
// Choosing an entry binds to the function-code model once it exists; for now it closes the menu.

#include <QFrame>
#include <QObject>
#include <QPushButton>
#include <vector>

#include "app/language.h"
#include "app/settings.h"
#include "app/skin_layout.h"

namespace zelt::gui {

class KeyFunctionMenu : public QObject {
  Q_OBJECT
 public:
  // The panels are made on `window`, above every page.
  KeyFunctionMenu(QWidget* window, const Settings& settings);

  // Opens the menu for the label `label`; `with_fire_entry` shows the fire macro entry (the
  // gaming page with the gun display on).
  void OpenFor(const QWidget& label, bool with_fire_entry);
  void Close();
  bool IsOpen() const;
  // Captions from the language, colours and widths from the skin.
  void ApplyLanguage(const Language& language);
  void ApplySkin(const SkinLayout& skin);

 private:
  struct Entry {
    QPushButton* button;
    const char* string_id;
  };
  QFrame* AddPanel(const char* name);
  QPushButton* AddEntry(QFrame* panel, const QString& name, const char* string_id, int row);
  void OpenSubmenu(QFrame* submenu, const QPushButton& entry);

  QWidget* window_;
  std::vector<QFrame*> panels_;
  std::vector<Entry> entries_;
  QFrame* main_ = nullptr;
  QPushButton* fire_entry_ = nullptr;
  int main_width_ = 170;
  int special_width_ = 150;
  int other_width_ = 150;
};

}  // namespace zelt::gui
