#pragma once
// The view of the key function menu: the main panel Pnl_Main with its entries and the submenus
// Pnl_MseKey, Pnl_Special (laid out by Special_Config), Pnl_CPIKey, Pnl_Media, Pnl_WWW, Pnl_MyPC,
// the macro list LB_Name and the engineer page's fire-macro list LB_TLFireMacro. Where each
// panel stands and whether it is open is the FunctionMenu model's; this view forwards the
// pointer's arrival on an entry and each click as one call, and places the panels the model
// placed.

#include <QFrame>
#include <QObject>
#include <QPushButton>
#include <functional>
#include <optional>
#include <vector>

#include "app/function_menu.h"
#include "app/skin_layout.h"
#include "util/user_message.h"

class QListWidget;

namespace zelt::gui {

class KeyFunctionMenu : public QObject {
  Q_OBJECT
 public:
  // The panels are made on `window`, above every page. `message` shows what a refused choice
  // says ("Please keep a Left Key").
  KeyFunctionMenu(QWidget* window, FunctionMenu& menu,
                  std::function<void(const UserMessage&)> message);

  // A click on a main-page label Key1..Key9 (`area`: the window) or an engineer button
  // btn_Key101..btn_Key209 (`area`: its page): the model opens the menu beside it.
  void OpenFor(const QWidget& button, ButtonView view, int number, const QWidget& area);
  // Places and raises the panels the model shows (at each change of the menu).
  void Show();
  void ApplySkin(const SkinLayout& skin);

 signals:
  // The Fire Macro entry was chosen where it is offered: its page opens.
  void fireMacroChosen();
  // The User-defined entry was chosen: the combination-key dialog opens for the selected button.
  void combinationKeyChosen();
  // Row `row` of the macro list was picked for the selected button.
  void baseMacroChosen(int row);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QFrame* AddPanel(const char* name);
  QPushButton* AddEntry(QFrame* panel, const QString& name, int top);
  QFrame* Panel(const QString& name) const;
  // The pointer arrived on an entry (or it was clicked): the model opens what the entry opens.
  void EnterEntry(const QPushButton& entry);
  // The rectangle of a widget in the window's coordinates.
  MenuRect RectInWindow(const QWidget& widget) const;
  // The size of the panel an entry opens (empty for entries that open none).
  MenuRect SubmenuOf(const QString& entry) const;

  QWidget* window_;
  FunctionMenu& menu_;
  std::function<void(const UserMessage&)> message_;
  std::vector<QFrame*> panels_;
  QListWidget* fire_macro_list_ = nullptr;
  QListWidget* macro_list_ = nullptr;
  // Where the area the main menu was placed in lies in the window.
  QPoint area_offset_;
  int main_width_ = 170;
  int special_width_ = 150;
  int other_width_ = 150;
  // The panels follow each change of the menu.
  FunctionMenu::Subscription shown_menu_;
};

}  // namespace zelt::gui
