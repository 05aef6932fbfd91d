/*
 * Keeps the fire page's state for the selected gun key and turns each field edit into a byte in
 * the working fire records or a Y offset table entry. SelectGun reads the gun key's records into
 * per-row field texts; EditField checks typed text against the row's rule and, through StoreField,
 * writes the value where ParseFireRecord finds that field's event, then refreshes the record's
 * checksum. Every change runs inside Change, so listeners get a fresh view state built by
 * MakeView. The suppress_ flag blocks field and release edits while a gun key is being shown.
 */
#include "fire/fire_page.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "fire/fire_record.h"
#include "fire/fire_tables.h"
#include "util/numeric_field.h"

namespace zelt {
namespace {

constexpr int kMaxCount = 256;
// 2040 ms is 255 units of 8 ms, the largest interval a single operand byte holds.
constexpr int kMaxIntervalMs = 2040;
constexpr int kIntervalUnitMs = 8;
constexpr int kMinStep = -128;
constexpr int kMaxStep = 127;
// Gun key 6 shows Img_GunMode1 and 2, gun key 7 Img_GunMode3 to 5: one per row.
constexpr int kGunModeImagesOfGun6 = 2;

std::size_t FieldIndex(FireField field) { return static_cast<std::size_t>(field); }

// The fields of a row, in FireField order: a character a field does not take is refused (the
// view's filter keeps it out), a value is held to the limits at once. The Y offset is further
// held so that Y plus the offset stays within the step limits.
constexpr NumericFieldRule FieldRule(int min, int max, int empty_value, bool allow_minus) {
  return {min,
          max,
          empty_value,
          0,
          allow_minus,
          NumericFieldRule::Strays::kRefused,
          NumericFieldRule::Range::kHeldAtOnce};
}
// Indexed by FireField, so the order here must follow the enum's order.
constexpr std::array<NumericFieldRule, kFireFieldCount> kFieldRules = {
    FieldRule(1, kMaxCount, 1, false),        // kCount
    FieldRule(kMinStep, kMaxStep, 0, true),   // kX
    FieldRule(0, kMaxStep, 0, false),         // kY
    FieldRule(kMinStep, kMaxStep, 0, true),   // kYOffset
    FieldRule(0, kMaxIntervalMs, 0, false)};  // kInterval

const NumericFieldRule& RuleOf(FireField field) { return kFieldRules[FieldIndex(field)]; }

}  // namespace

void ForEachControl(const FirePageViewState& view, const ControlVisitor& visit) {
  // The row fields by FireField; %d is the row.
  static constexpr const char* kFieldNames[kFireFieldCount] = {
      "Edt_FireCnt%d", "Edt_FireX%d", "Edt_FireY%d", "Edt_FireY%dOffset", "Edt_FireTime%d"};
  // The buffer takes the longest name, "Edt_FireY%dOffset" with a one-digit row, with room to
  // spare.
  const auto numbered = [](const char* pattern, int number) {
    char name[32];
    std::snprintf(name, sizeof name, pattern, number);
    return std::string(name);
  };
  for (int gun = 1; gun <= kGunKeyCount; ++gun) {
    ControlState radio;
    radio.value = view.selected_gun == gun ? 1 : 0;
    visit(numbered("rb_Fire%d", gun), radio);
    ControlState picture;
    picture.picture = view.gun_pictures[gun - 1];
    visit(numbered("Img_Fire%d", gun), picture);
  }
  for (int image = 1; image <= kGunModeImages; ++image) {
    ControlState picture;
    picture.shown = view.gun_mode_images[image - 1];
    visit(numbered("Img_GunMode%d", image), picture);
  }
  for (int row = 1; row <= kMaxGunRows; ++row) {
    const FireRowViewState& shown = view.rows[row - 1];
    ControlState control;
    control.shown = shown.shown;
    for (int field = 0; field < kFireFieldCount; ++field) {
      control.text = shown.fields[field];
      visit(numbered(kFieldNames[field], row), control);
    }
    // One ControlState is reused for a row's controls, so the text and the picture are cleared
    // first; otherwise the release switch would carry the last field's text and the swatch the
    // release picture.
    control.text.clear();
    control.picture = shown.release_picture;
    visit(numbered("Img_FireRKFS%d", row), control);
    control.picture.clear();
    control.colour = shown.colour;
    visit(numbered("cs_FireColor%d", row), control);
  }
}

FirePage::FirePage(WorkingCopies& copies, FireColoursEditor& colours)
    : copies_(copies), colours_(colours) {
  // Every field starts at "0" and the view is published once, before any gun key has been shown.
  for (auto& row : rows_) row.fill("0");
  Republish();
}

FirePageViewState FirePage::MakeView() const {
  FirePageViewState view;
  view.selected_gun = selected_gun_;
  for (int gun = 1; gun <= kGunKeyCount; ++gun) view.gun_pictures[gun - 1] = GunPicture(gun);
  for (int image = 1; image <= kGunModeImages; ++image) {
    view.gun_mode_images[image - 1] = GunModeImageShown(image);
  }
  for (int row = 1; row <= kMaxGunRows; ++row) {
    FireRowViewState& shown = view.rows[row - 1];
    shown.shown = RowShown(row);
    shown.fields = rows_[row - 1];
    shown.release_picture = ReleasePicture(row);
    shown.colour = Colour(row);
  }
  return view;
}

void FirePage::SelectGun(int gun) {
  // The view refreshes its fields while the flag still holds, so its echoes store nothing.
  suppress_ = true;
  Change([&] { ShowGun(gun); });
  suppress_ = false;
}

void FirePage::ShowGun(int gun) {
  // Out-of-range keys are held to 1..7: 0 shows gun key 1 and 9 shows gun key 7.
  selected_gun_ = std::clamp(gun, 1, kGunKeyCount);
  // Cleared first so rows the new key does not show, and fields whose record lacks the event, keep
  // "0" rather than the previous key's values.
  for (auto& row : rows_) row.fill("0");
  for (int row = 1; row <= row_count(); ++row) {
    const int macro = MacroOfRow(row);
    const FireRecordValues values = ParseFireRecord(FireRecordOf(copies_.fire_records, macro));
    const auto show = [&](FireField field, const std::optional<FireRecordValue>& value) {
      if (value) Text(row, field) = std::to_string(value->value);
    };
    show(FireField::kCount, values.count);
    show(FireField::kX, values.x);
    show(FireField::kY, values.y);
    show(FireField::kInterval, values.interval);
    // The offset comes from its own table, not the record, so it is shown even for a record with
    // no Y event.
    Text(row, FireField::kYOffset) = std::to_string(FireYOffset(copies_.y_offsets, macro));
    MatchFirePointerType(copies_.fire_records, copies_.fire_codes, macro);
  }
}

bool FirePage::GunModeImageShown(int image) const {
  // Gun key 6 shows images 1 and 2, gun key 7 shows images 3 to 5; every other key shows none.
  if (selected_gun_ == 6) return image >= 1 && image <= kGunModeImagesOfGun6;
  if (selected_gun_ == 7) return image > kGunModeImagesOfGun6 && image <= kGunModeImages;
  return false;
}

std::string FirePage::GunPicture(int gun) const {
  const bool lit = gun == selected_gun_ || gun == hovered_gun_;
  return "Gun" + std::to_string(gun) + (lit ? "_02" : "_01");
}

void FirePage::HoverGun(int gun, bool inside) {
  // Leaving a key clears the hover only when that key is the hovered one: enter 3, enter 4, leave
  // 3 keeps 4 lit.
  const int hovered = inside ? gun : (hovered_gun_ == gun ? 0 : hovered_gun_);
  Change([&] { hovered_gun_ = hovered; });
}

const std::string& FirePage::FieldText(int row, FireField field) const {
  return rows_.at(static_cast<std::size_t>(row - 1)).at(FieldIndex(field));
}

std::string& FirePage::Text(int row, FireField field) {
  return rows_.at(static_cast<std::size_t>(row - 1)).at(FieldIndex(field));
}

bool FirePage::AcceptsCharacter(FireField field, char c) {
  return (c >= '0' && c <= '9') || (c == '-' && RuleOf(field).allow_minus);
}

FireFieldEdit FirePage::EditField(int row, FireField field, std::string_view text) {
  FireFieldEdit edit;
  // A hidden row gives an edit with empty text and nothing stored.
  if (!RowShown(row)) return edit;
  edit.text = FieldText(row, field);
  // While SelectGun runs, the view's own echoes get the current text back and change nothing.
  if (suppress_) return edit;
  return Change([&] { return StoreField(row, field, text); });
}

FireFieldEdit FirePage::StoreField(int row, FireField field, std::string_view text) {
  FireFieldEdit edit;
  edit.text = FieldText(row, field);

  const NumericFieldRule& rule = RuleOf(field);
  if (rule.Refuses(text)) return edit;  // the filter keeps such text out
  const std::string held = rule.Typed(text);
  // A lone "-" is shown so the user can go on typing, but it is not stored and no_event stays
  // false.
  if (held == "-") {
    // A minus sign waiting for its digits.
    Text(row, field) = held;
    edit.text = held;
    return edit;
  }

  long value = FieldValue(held);
  switch (field) {
    case FireField::kCount:
      // The count 1..256 is stored less one, so 256 becomes byte 255 and 1 becomes 0.
      edit.stored = StoreInRecord(row, field, static_cast<std::uint8_t>(value - 1));
      break;
    case FireField::kX:
      // A negative step is stored in two's complement: -5 becomes 251, which ParseFireRecord reads
      // back as -5.
      edit.stored = StoreInRecord(row, field, static_cast<std::uint8_t>(value));
      break;
    case FireField::kY: {
      edit.stored = StoreInRecord(row, field, static_cast<std::uint8_t>(value));
      // A new Y step starts its offset afresh.
      Text(row, FireField::kYOffset) = "0";
      // StoreOffset also calls the offset callback, so the engineer page's field drops back to 0
      // as well.
      StoreOffset(row, 0);
      break;
    }
    case FireField::kYOffset: {
      // Uses the Y text the row shows. With Y 100 and a typed offset of 50, the sum 150 is above
      // 127, so the offset becomes 27.
      const long y = FieldValue(FieldText(row, FireField::kY));
      if (y + value > kMaxStep) value = kMaxStep - y;
      if (y + value < kMinStep) value = -y + kMinStep;
      StoreOffset(row, static_cast<int>(value));
      edit.stored = true;
      break;
    }
    case FireField::kInterval:
      // The stored byte is the whole number of 8 ms units: 100 ms stores 12, while the field still
      // shows "100".
      edit.stored = StoreInRecord(row, field, static_cast<std::uint8_t>(value / kIntervalUnitMs));
      break;
  }
  // The Y offset is always stored; the other fields store only when the record has their event.
  edit.no_event = !edit.stored;
  // Shows the value after it was held to its limits, for example "256" when "300" was typed into
  // the count.
  Text(row, field) = std::to_string(value);
  edit.text = Text(row, field);
  return edit;
}

std::optional<FireRecordValue> FirePage::EventOf(int row, FireField field) const {
  // Looked up afresh each time, so a record rebuilt since the gun key was shown never gets a
  // byte written into the wrong event.
  const FireRecordValues values =
      ParseFireRecord(FireRecordOf(copies_.fire_records, MacroOfRow(row)));
  switch (field) {
    case FireField::kCount:
      return values.count;
    case FireField::kX:
      return values.x;
    case FireField::kY:
      return values.y;
    case FireField::kInterval:
      return values.interval;
    case FireField::kYOffset:
      break;
  }
  return std::nullopt;
}

bool FirePage::CanStore(int row, FireField field) const {
  // The event exists only when the record is not empty and its release mode is 0 or 1, because
  // ParseFireRecord gives no values otherwise.
  return field == FireField::kYOffset || EventOf(row, field).has_value();
}

bool FirePage::StoreInRecord(int row, FireField field, std::uint8_t value) {
  FireRecordSpan record = FireRecordOf(copies_.fire_records, MacroOfRow(row));
  const std::optional<FireRecordValue> target = EventOf(row, field);
  if (!target) return false;
  // The checksum is recomputed after each byte write, so the record's checksum byte keeps matching
  // bytes 1..L.
  record[target->position] = value;
  WriteFireRecordChecksum(record);
  return true;
}

void FirePage::StoreOffset(int row, int offset) {
  const int macro = MacroOfRow(row);
  PutFireYOffset(copies_.y_offsets, macro, offset);
  // The callback gets the macro index 0..9, one less than the record number the row shows.
  if (on_offset_stored_) on_offset_stored_(macro, offset);
}

bool FirePage::ReleaseOn(int row) const {
  if (!RowShown(row)) return false;
  // Only a byte of exactly 1 counts as on; any other value shows "CbS_D".
  return FireRecordOf(copies_.fire_records, MacroOfRow(row))[layout::fire_record::kReleaseMode] ==
         1;
}

void FirePage::ToggleRelease(int row) {
  if (suppress_ || !RowShown(row)) return;
  Change([&] {
    // The new mode is the opposite of ReleaseOn, so a byte other than 0 or 1 is switched to on.
    PutFireReleaseMode(copies_.fire_records, copies_.fire_codes, MacroOfRow(row), !ReleaseOn(row));
  });
}

RgbColour FirePage::Colour(int row) const { return colours_.colour(MacroOfRow(row)); }

void FirePage::ChooseColour(int row, RgbColour colour) {
  if (!RowShown(row)) return;
  const int macro = MacroOfRow(row);
  Change([&] {
    // Both are set: Colour reads the editor, while the working colour table is what gets written
    // to the device.
    colours_.SetColour(macro, colour);
    PutFireColour(copies_.fire_colours, macro, colour);
  });
}

}  // namespace zelt
