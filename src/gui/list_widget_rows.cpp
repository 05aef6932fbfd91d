/*
 * Copies a model's list state into a QListWidget with its signals blocked, and replaces the items
 * only when their texts differ, so the scroll position and the current row survive a redraw.
 */
#include "gui/list_widget_rows.h"

#include <QListWidget>
#include <QSignalBlocker>

#include "gui/qt_text.h"

namespace zelt::gui {

void FillList(QListWidget& list, const QStringList& texts) {
  QStringList shown;
  for (int i = 0; i < list.count(); ++i) shown << list.item(i)->text();
  if (shown == texts) return;
  const QSignalBlocker quiet(&list);
  list.clear();
  list.addItems(texts);
}

void SelectRow(QListWidget& list, std::optional<int> row) {
  const QSignalBlocker quiet(&list);
  // A row past the end is shown as no selection, the same as an empty optional: 5 in a 3-item list
  // selects nothing.
  if (row && *row < list.count()) {
    list.setCurrentRow(*row);
  } else {
    list.setCurrentRow(-1);
    list.clearSelection();
  }
}

void ShowList(QListWidget& list, const ControlState& state) {
  QStringList items;
  for (const std::string& item : state.items) items << ToQString(item);
  FillList(list, items);
  SelectRow(list, state.selected);
}

}  // namespace zelt::gui
