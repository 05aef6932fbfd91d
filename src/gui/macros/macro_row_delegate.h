#pragma once
// Draws a row of the macro content list (LB_macroDrawItem): the line type's icon in a square as
// high as the row at its left, the row's text 45 pixels right of its left edge, and the selected
// row on the selection colour. The row's text is the item's text, its line type (0..8, none: -1)
// the item's kLineTypeRole.

#include <QColor>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <vector>

#include "app/skin_layout.h"

namespace zelt {
struct MacroContentRow;
}

namespace zelt::gui {

class MacroRowDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int kLineTypeRole = Qt::UserRole + 1;
  static constexpr int kTextLeft = 45;

  explicit MacroRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

  // The skin's item height, text colour and selection colour; the list lays its rows out again.
  void ApplySkin(const SkinLayout& skin, QListWidget& list);
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  int row_height_ = 22;
  QColor text_{0xd6, 0xdb, 0xe4};
  QColor selected_back_{0xe6, 0x28, 0x3c};
};

// The picture of a line type's icon ("MacroLine_3").
QString LineIconPicture(int line_type);

// Shows `rows` in a list drawn by MacroRowDelegate: each row's text and line type. The list is
// refilled, with its signals blocked, only when a row differs, so its scroll position stays.
void ShowContentRows(QListWidget& list, const std::vector<MacroContentRow>& rows);

}  // namespace zelt::gui
