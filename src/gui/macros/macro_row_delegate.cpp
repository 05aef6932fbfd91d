/*
 * Fills and draws the macro content list. ShowContentRows puts each row's text into an item's
 * display role and its line type into kLineTypeRole, and MacroRowDelegate paints items from just
 * those two roles. ApplySkin caches the skin's row height and colours, then forces the list to lay
 * out and repaint so the cached values reach every row.
 */
#include "gui/macros/macro_row_delegate.h"

#include <QPainter>
#include <QSignalBlocker>

#include "gui/skin_picture.h"
#include "gui/skin_style.h"
#include "macros/macro_editor.h"

namespace zelt::gui {

QString LineIconPicture(int line_type) { return QString("MacroLine_%1").arg(line_type); }

void ShowContentRows(QListWidget& list, const std::vector<MacroContentRow>& rows) {
  const auto line_type = [](const MacroContentRow& row) {
    // A row without an icon stores -1, which paint reads as "draw no icon"; a row whose icon is
    // line type 3 stores 3.
    return row.icon ? static_cast<int>(*row.icon) : -1;
  };
  // Counts are compared first, so rows[i] below is only read while it is in range.
  bool same = list.count() == static_cast<int>(rows.size());
  for (int i = 0; same && i < list.count(); ++i) {
    const MacroContentRow& row = rows[static_cast<std::size_t>(i)];
    same = list.item(i)->text() == QString::fromStdString(row.text) &&
           list.item(i)->data(MacroRowDelegate::kLineTypeRole).toInt() == line_type(row);
  }
  // Identical rows leave the list untouched, keeping its selection and scroll position.
  if (same) return;
  // Blocked so that clearing and refilling send no selection or current-row signals to the page
  // while the list is rebuilt.
  const QSignalBlocker quiet(&list);
  list.clear();
  for (const MacroContentRow& row : rows) {
    auto* item = new QListWidgetItem(QString::fromStdString(row.text), &list);
    item->setData(MacroRowDelegate::kLineTypeRole, line_type(row));
  }
}

void MacroRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  painter->save();
  const QRect row = option.rect;
  if (option.state & QStyle::State_Selected) painter->fillRect(row, selected_back_);
  const int line_type = index.data(kLineTypeRole).toInt();
  if (line_type >= 0) {
    // The icon is a square as wide as the row is high: a 22-pixel row gets a 22 by 22 icon at its
    // left edge, and the text starts at kTextLeft.
    const QRect icon(row.left(), row.top(), row.height(), row.height());
    painter->drawPixmap(icon, ArtPixmap(LineIconPicture(line_type)));
  }
  painter->setPen(text_);
  painter->drawText(row.adjusted(kTextLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    index.data(Qt::DisplayRole).toString());
  painter->restore();
}

void MacroRowDelegate::ApplySkin(const SkinLayout& skin, QListWidget& list) {
  row_height_ = skin.macro_name_height;
  text_ = SkinColourOr(skin, "Color_F", text_);
  selected_back_ = SkinColourOr(skin, "Color_G_SP", selected_back_);
  list.doItemsLayout();
  list.viewport()->update();
}

QSize MacroRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  // Only the height comes from the skin; the width stays the base style's.
  return {QStyledItemDelegate::sizeHint(option, index).width(), row_height_};
}

}  // namespace zelt::gui
