/*
 * Presents the gun key library as GunListViewState and carries the list's user actions to the
 * library. Each action runs inside Observable's Change. Keep then checks the selection against the
 * rows the library has now, so the view never selects a row that is gone. Refused library changes
 * keep the current selection where it is still valid and return the library's error.
 */
#include "fire/gun_key_library_model.h"

#include <algorithm>
#include <vector>

namespace zelt {

void ForEachControl(const GunListViewState& view, const ControlVisitor& visit) {
  visit("LB_GunList", view.list);
  visit("Btn_AddGun", view.add);
  visit("Btn_DeleteGun", view.remove);
}

// Publishing in the constructor means view() holds the library's list from the start.
GunListModel::GunListModel(GunKeyLibrary& library) : library_(library) { Republish(); }

GunListViewState GunListModel::MakeView() const {
  GunListViewState view;
  view.list.items = library_.Names();
  view.list.selected = selected_;
  view.add.enabled = !library_.full();
  // The codes are part of the view, so the view state differs, even when the names are the same,
  // whenever any code changes.
  view.codes = library_.entries();
  return view;
}

int GunListModel::RowCount() const { return static_cast<int>(library_.UsedPositions().size()); }

void GunListModel::Keep(std::optional<int> row) {
  // A row outside 0..RowCount()-1 clears the selection. Row 3 of a three-row list selects none.
  selected_ = row && *row >= 0 && *row < RowCount() ? row : std::nullopt;
}

void GunListModel::Select(std::optional<int> row) {
  Change([&] { Keep(row); });
}

Status GunListModel::Add(int start, int stop) {
  return Change([&]() -> Status {
    const Result<int> added = library_.Add(start, stop);
    if (!added) {
      Keep(selected_);  // the list as the file holds it now
      return added.error();
    }
    // The new entry's row: the last one, unless it went into a gap another program left.
    const std::vector<int> positions = library_.UsedPositions();
    // The new entry's 1-based position is turned into its list row by finding it among the used
    // positions.
    const auto at = std::find(positions.begin(), positions.end(), *added);
    Keep(static_cast<int>(at - positions.begin()));
    return Ok();
  });
}

Status GunListModel::Delete(int row) {
  const std::vector<int> positions = library_.UsedPositions();
  // The list row is mapped to a file position before anything changes. Rows outside the list do
  // nothing.
  if (row < 0 || row >= static_cast<int>(positions.size())) return Ok();
  return Change([&]() -> Status {
    const Result<std::optional<int>> deleted = library_.Delete(positions[row]);
    if (!deleted) {
      Keep(selected_);
      return deleted.error();
    }
    // The library's row is checked again by Keep; an empty list gives none.
    Keep(*deleted);
    return Ok();
  });
}

}  // namespace zelt
