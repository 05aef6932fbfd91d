#pragma once
// The fire page's model: the seven gun keys, the rows of the selected one (one fire macro record
// each) with their five fields, release-mode switches and colour swatches. Every edit goes straight
// into the working records and tables; the device is written by the gun key confirm or an apply.
//
// A view shows FirePageViewState and binds each control to a call here:
//   rb_Fire1..7, Btn_Fire1..7    SelectGun(n), HoverGun(n, inside)
//   Edt_FireCnt r, Edt_FireX r, Edt_FireY r, Edt_FireY r Offset, Edt_FireTime r
//                                EditField(r, field, text); AcceptsCharacter(field, c) for the
//                                key filter
//   lbl_FireRKFS r               ToggleRelease(r)
//   cs_FireColor r, IB_FireColor r  ChooseColour(r, colour) after the colour dialog
// Rows are 1..3; a row that is not shown takes no edits. Listeners are told once per call that
// changed what the view state shows, and only then. Views pass the user's edits only (not the
// texts they set themselves from the view state): a Y edit resets the row's offset.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "config/config_image.h"
#include "fire/fire_colours_editor.h"
#include "fire/fire_record.h"
#include "fire/gun_keys.h"
#include "util/control_state.h"
#include "util/observable.h"
#include "util/rgb_colour.h"

namespace zelt {

enum class FireField { kCount, kX, kY, kYOffset, kInterval };
inline constexpr int kFireFieldCount = 5;

// What an edit of a field did.
struct FireFieldEdit {
  std::string text;       // what the field shows now
  bool stored = false;    // the value went into the record or the Y offset table
  bool no_event = false;  // the record has no event for this field, so nothing was written
};

inline constexpr int kGunModeImages = 5;

// One row of the selected gun key.
struct FireRowViewState {
  bool shown = false;
  std::array<std::string, kFireFieldCount> fields;  // by FireField
  std::string release_picture;  // lbl_FireRKFS: "CbS_E" when the release stops the macro
  RgbColour colour;             // cs_FireColor
  bool operator==(const FireRowViewState&) const = default;
};

// Everything the fire page shows.
struct FirePageViewState {
  int selected_gun = 1;
  std::array<std::string, kGunKeyCount> gun_pictures;  // Img_Fire1..7
  std::array<bool, kGunModeImages> gun_mode_images{};  // Img_GunMode1..5 shown
  std::array<FireRowViewState, kMaxGunRows> rows;
  bool operator==(const FirePageViewState&) const = default;
};
// Names each control of the page once, by its object name. The states are made for the walk:
// read them inside the visitor (FindControl, which keeps a pointer, is not offered).
void ForEachControl(const FirePageViewState& view, const ControlVisitor& visit);
const ControlState* FindControl(const FirePageViewState&, std::string_view) = delete;

class FirePage final : public Observable<FirePageViewState> {
 public:
  // The page edits the working records and the three fire tables in `copies`, and the colours as
  // the engineer page's fields hold them.
  FirePage(WorkingCopies& copies, FireColoursEditor& colours);
  // Told of every Y offset the page stores (macro 0..9), so the engineer page's field, which an
  // apply writes back into the table, holds it too.
  void SetOffsetStoredCallback(std::function<void(int macro, int offset)> on_offset) {
    on_offset_stored_ = std::move(on_offset);
  }

  // Shows gun key 1..7: its rows' fields from their records (a record without an event leaves its
  // field at "0"), the release switches, the pointer types made to match, the Y offsets and the
  // colours. Field edits raised while it runs are ignored.
  void SelectGun(int gun);
  // Shows the selected gun key again, after its records changed elsewhere.
  void Refresh() { SelectGun(selected_gun_); }
  int selected_gun() const { return selected_gun_; }
  int row_count() const { return GunKeyRowCount(selected_gun_); }
  bool RowShown(int row) const { return row >= 1 && row <= row_count(); }
  int RecordOfRow(int row) const { return GunKeyRecord(selected_gun_, row); }  // 1..10
  // Img_GunMode1, 2 with gun key 6; Img_GunMode3..5 with gun key 7.
  bool GunModeImageShown(int image) const;
  // "GunN_02" for the selected or pointed-at gun key, else "GunN_01".
  std::string GunPicture(int gun) const;
  void HoverGun(int gun, bool inside);

  const std::string& FieldText(int row, FireField field) const;
  // The key filter: digits for every field, and "-" for X and the Y offset. Backspace is the
  // view's own.
  static bool AcceptsCharacter(FireField field, char c);
  // The field's rule: an empty field shows its default ("1" for the count, else "0"), a value out
  // of range its limit, and the value goes to its place; text the filter would not let through,
  // and "-" alone, store nothing. Count 1..256 (stored as count - 1), X -128..127, Y 0..127 (the
  // row's offset goes back to 0), offset -128..127 with Y + offset inside -128..127, interval
  // 0..2040 ms (stored ÷ 8).
  FireFieldEdit EditField(int row, FireField field, std::string_view text);
  // Whether an edit of the field can store anything in the row's record: the record has the
  // event the field writes (the Y offset lives in its table, so it always can).
  bool CanStore(int row, FireField field) const;

  bool ReleaseOn(int row) const;
  std::string ReleasePicture(int row) const { return ReleaseOn(row) ? "CbS_E" : "CbS_D"; }
  void ToggleRelease(int row);

  RgbColour Colour(int row) const;
  void ChooseColour(int row, RgbColour colour);

 private:
  using RowTexts = std::array<std::string, kFireFieldCount>;

  FirePageViewState MakeView() const override;
  void ShowGun(int gun);
  FireFieldEdit StoreField(int row, FireField field, std::string_view text);

  int MacroOfRow(int row) const { return RecordOfRow(row) - 1; }
  std::string& Text(int row, FireField field);
  // Writes `value` into the record byte that `field` parses from; false when there is none.
  // Where the field's value lies in the row's record: its event's operand, when there is one.
  std::optional<FireRecordValue> EventOf(int row, FireField field) const;
  bool StoreInRecord(int row, FireField field, std::uint8_t value);
  void StoreOffset(int row, int offset);

  WorkingCopies& copies_;
  FireColoursEditor& colours_;
  std::function<void(int, int)> on_offset_stored_;

  int selected_gun_ = 1;
  int hovered_gun_ = 0;  // none
  bool suppress_ = false;
  std::array<RowTexts, kMaxGunRows> rows_{};
};

}  // namespace zelt
