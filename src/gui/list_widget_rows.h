#pragma once
// A list control of a model's view shown in a QListWidget: its items only when they differ (so
// the scroll position and the current row stay), and its selected row, none when the model
// selects none. The widget's own signals stay quiet, so showing a model never reads as a click.

#include <QStringList>
#include <optional>

#include "util/control_state.h"

class QListWidget;

namespace zelt::gui {

void FillList(QListWidget& list, const QStringList& texts);
void SelectRow(QListWidget& list, std::optional<int> row);
// The control's items and selected row.
void ShowList(QListWidget& list, const ControlState& state);

}  // namespace zelt::gui
