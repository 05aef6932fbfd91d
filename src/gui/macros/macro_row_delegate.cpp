#include "gui/macros/macro_row_delegate.h"

#include <QPainter>

#include "gui/skin_picture.h"

namespace zelt::gui {

QString LineIconPicture(int line_type) { return QString("MacroLine_%1").arg(line_type); }

void MacroRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  painter->save();
  const QRect row = option.rect;
  if (option.state & QStyle::State_Selected) painter->fillRect(row, selected_back_);
  const int line_type = index.data(kLineTypeRole).toInt();
  if (line_type >= 0) {
    const QRect icon(row.left(), row.top(), row.height(), row.height());
    painter->drawPixmap(icon, ArtPixmap(LineIconPicture(line_type)));
  }
  painter->setPen(text_);
  painter->drawText(row.adjusted(kTextLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    index.data(Qt::DisplayRole).toString());
  painter->restore();
}

QSize MacroRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  return {QStyledItemDelegate::sizeHint(option, index).width(), row_height_};
}

}  // namespace zelt::gui
