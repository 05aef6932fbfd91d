#pragma once
// The engineer page's gun key list as a model over the gun key library: the used entries' names,
// the selected row, and Add enabled while the library has room. Add and Delete rewrite the
// library file at once; a refused change shows the list as the file holds it and says why.
//
// A view shows GunListViewState and binds:
//   LB_GunList       Select(row)
//   Btn_AddGun       Add(start, stop) with cb_GunStartIndex and cb_GunStopIndex (1..10)
//   Btn_DeleteGun    Delete(row) of the selected row

#include <optional>

#include "fire/gun_key_library.h"
#include "util/control_state.h"
#include "util/observable.h"
#include "util/result.h"

namespace zelt {

struct GunListViewState {
  ControlState list;    // LB_GunList: "Fire Macro" + position of each used entry, as items
  ControlState add;     // Btn_AddGun
  ControlState remove;  // Btn_DeleteGun
  // The codes the library holds, position by position: button captions and the function menu's
  // fire-macro list name them, so a change of any code publishes, even one the list shows alike.
  GunKeyCodes codes;
  bool operator==(const GunListViewState&) const = default;
};
void ForEachControl(const GunListViewState& view, const ControlVisitor& visit);

class GunListModel final : public Observable<GunListViewState> {
 public:
  explicit GunListModel(GunKeyLibrary& library);

  // The user picks a row; a row past the list selects none.
  void Select(std::optional<int> row);
  // Adds gun key "0C" + start + stop and selects its row (the last, unless it filled a gap).
  Status Add(int start, int stop);
  // Deletes the gun key at list row `row` and selects the row the library gives (the one before
  // it). A row past the list changes nothing.
  Status Delete(int row);
  // The library was read or changed other than through this model.
  void LibraryChanged() {
    Change([this] { Keep(selected_); });
  }

 private:
  GunListViewState MakeView() const override;
  // Selects `row` while the list has it, else none.
  void Keep(std::optional<int> row);
  int RowCount() const;

  GunKeyLibrary& library_;
  std::optional<int> selected_;
};

}  // namespace zelt
