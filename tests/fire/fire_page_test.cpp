#include "fire/fire_page.h"

#include <gtest/gtest.h>

#include <functional>

#include "fire/fire_record.h"
#include "fire/fire_tables.h"
#include "util/hex.h"

namespace zelt {
namespace {

// The recoil example: repeat 3 times (byte 02), left down, Y 5, X 0, delay 96 ms, left up, end.
constexpr std::string_view kExample = "00 0C FD 02 A1 FA 05 FB 00 FE 0C 21 FC";

struct FirePageFixture : ::testing::Test {
  FirePageFixture() {
    for (int macro = 0; macro < 10; ++macro) PutRecord(macro, kExample);
    counted = page.Subscribe([this] { ++changes; });
    page.SetOffsetStoredCallback(
        [this](int macro, int offset) { offsets_told.emplace_back(macro, offset); });
  }

  void PutRecord(int macro, std::string_view hex) {
    FireRecordSpan record = FireRecordOf(copies.fire_records, macro);
    std::fill(record.begin(), record.end(), 0);
    const auto bytes = *ParseHexBytes(hex);
    std::copy(bytes.begin(), bytes.end(), record.begin());
    WriteFireRecordChecksum(record);
  }

  ConstFireRecordSpan Record(int macro) const { return FireRecordOf(copies.fire_records, macro); }

  WorkingCopies copies;
  FireColoursEditor colours;
  FirePage page{copies, colours};
  int changes = 0;
  std::vector<std::pair<int, int>> offsets_told;
  FirePage::Subscription counted;
};

TEST_F(FirePageFixture, SelectingShowsRowsFieldsAndPictures) {
  PutRecord(8, "01 05 FB 81 FA 10");  // record 9: X -127, Y 16, no count or interval
  PutFireYOffset(copies.y_offsets, 8, -7);
  page.SelectGun(7);
  EXPECT_EQ(page.row_count(), 3);
  EXPECT_TRUE(page.RowShown(3));
  EXPECT_EQ(page.RecordOfRow(1), 8);
  EXPECT_EQ(page.RecordOfRow(3), 10);
  EXPECT_EQ(page.FieldText(1, FireField::kCount), "3");
  EXPECT_EQ(page.FieldText(1, FireField::kInterval), "96");
  EXPECT_EQ(page.FieldText(2, FireField::kCount), "0");  // no repeat event
  EXPECT_EQ(page.FieldText(2, FireField::kX), "-127");
  EXPECT_EQ(page.FieldText(2, FireField::kY), "16");
  EXPECT_EQ(page.FieldText(2, FireField::kYOffset), "-7");
  EXPECT_TRUE(page.ReleaseOn(2));
  EXPECT_EQ(page.ReleasePicture(2), "CbS_E");
  // Showing a record makes its pointer entry agree with its release mode.
  EXPECT_EQ(copies.fire_codes[3 * 8], 0x0E);
  EXPECT_EQ(copies.fire_codes[3 * 7], 0x0B);
  EXPECT_FALSE(page.GunModeImageShown(1));
  EXPECT_TRUE(page.GunModeImageShown(3) && page.GunModeImageShown(5));
  EXPECT_EQ(page.GunPicture(7), "Gun7_02");
  EXPECT_EQ(page.GunPicture(1), "Gun1_01");
  page.HoverGun(1, true);
  EXPECT_EQ(page.GunPicture(1), "Gun1_02");
  page.HoverGun(1, false);
  EXPECT_EQ(page.GunPicture(1), "Gun1_01");

  page.SelectGun(6);
  EXPECT_EQ(page.row_count(), 2);
  EXPECT_FALSE(page.RowShown(3));
  EXPECT_TRUE(page.GunModeImageShown(2));
  EXPECT_FALSE(page.GunModeImageShown(3));
}

TEST_F(FirePageFixture, FieldRulesClampAndStoreAtTheParsedPositions) {
  page.SelectGun(1);
  struct Case {
    FireField field;
    const char* typed;
    const char* shown;
    std::size_t position;  // 0: no record byte to look at
    std::uint8_t stored;
  };
  const Case cases[] = {
      {FireField::kCount, "300", "256", 3, 0xFF}, {FireField::kCount, "0", "1", 3, 0x00},
      {FireField::kCount, "", "1", 3, 0x00},      {FireField::kCount, "5", "5", 3, 0x04},
      {FireField::kX, "-200", "-128", 8, 0x80},   {FireField::kX, "128", "127", 8, 0x7F},
      {FireField::kY, "200", "127", 6, 0x7F},     {FireField::kInterval, "1000", "1000", 10, 125},
      {FireField::kInterval, "7", "7", 10, 0},    {FireField::kInterval, "5000", "2040", 10, 0xFF},
  };
  for (const Case& c : cases) {
    const FireFieldEdit edit = page.EditField(1, c.field, c.typed);
    EXPECT_EQ(edit.text, c.shown) << c.typed;
    EXPECT_EQ(page.FieldText(1, c.field), c.shown) << c.typed;
    EXPECT_TRUE(edit.stored) << c.typed;
    EXPECT_EQ(Record(0)[c.position], c.stored) << c.typed;
    EXPECT_TRUE(FireRecordChecksumValid(Record(0))) << c.typed;
  }
}

TEST_F(FirePageFixture, YOffsetIsHeldByTheYStepAndResetByANewY) {
  page.SelectGun(2);
  page.EditField(1, FireField::kY, "100");
  EXPECT_EQ(page.EditField(1, FireField::kYOffset, "50").text, "27");
  EXPECT_EQ(FireYOffset(copies.y_offsets, 1), 27);
  EXPECT_EQ(copies.y_offsets[3], 0xFF - 27);
  EXPECT_EQ(offsets_told.back(), (std::pair<int, int>{1, 27}));

  // A new Y step puts the offset back to 0, in the field and in the table.
  page.EditField(1, FireField::kY, "0");
  EXPECT_EQ(page.FieldText(1, FireField::kYOffset), "0");
  EXPECT_EQ(FireYOffset(copies.y_offsets, 1), 0);
  EXPECT_EQ(page.EditField(1, FireField::kYOffset, "-128").text, "-128");
  EXPECT_EQ(copies.y_offsets[2], 0x80);
  EXPECT_EQ(copies.y_offsets[3], 0x7F);
  // "-" alone waits for its digits; letters never get in.
  EXPECT_EQ(page.EditField(1, FireField::kYOffset, "-").text, "-");
  EXPECT_EQ(copies.y_offsets[2], 0x80);
  EXPECT_EQ(page.EditField(1, FireField::kYOffset, "1a").text, "-");
  EXPECT_EQ(page.EditField(1, FireField::kY, "-5").text, "0");  // Y takes no sign
  EXPECT_FALSE(FirePage::AcceptsCharacter(FireField::kCount, '-'));
  EXPECT_TRUE(FirePage::AcceptsCharacter(FireField::kX, '-'));
}

TEST_F(FirePageFixture, ARecordWithoutTheEventGetsNothingWritten) {
  PutRecord(2, "00 03 A1 21");
  const FireRecord before = [&] {
    FireRecord copy{};
    std::copy(Record(2).begin(), Record(2).end(), copy.begin());
    return copy;
  }();
  page.SelectGun(3);
  for (FireField field : {FireField::kCount, FireField::kX, FireField::kInterval}) {
    const FireFieldEdit edit = page.EditField(1, field, "5");
    EXPECT_FALSE(edit.stored);
    EXPECT_TRUE(edit.no_event);
  }
  EXPECT_TRUE(std::equal(before.begin(), before.end(), Record(2).begin()));
}

TEST_F(FirePageFixture, ReleaseColourAndChangeCallbackOnlyOnRealChange) {
  page.SelectGun(4);
  changes = 0;
  page.EditField(1, FireField::kCount, "3");  // already 3
  EXPECT_EQ(changes, 0);
  page.EditField(1, FireField::kCount, "4");
  EXPECT_EQ(changes, 1);

  page.ToggleRelease(1);
  EXPECT_EQ(Record(3)[0], 1);
  EXPECT_EQ(copies.fire_codes[9], 0x0E);
  EXPECT_EQ(copies.fire_codes[10], 0x05);
  EXPECT_EQ(copies.fire_codes[11], 0x49);
  page.ToggleRelease(1);
  EXPECT_EQ(copies.fire_codes[9], 0x0B);
  EXPECT_TRUE(FireRecordChecksumValid(Record(3)));

  const RgbColour orange{0xFF, 0x80, 0x00};
  changes = 0;
  page.ChooseColour(1, orange);
  EXPECT_EQ(page.Colour(1), orange);
  EXPECT_EQ(colours.colour(3), orange);
  EXPECT_EQ(FireColour(copies.fire_colours, 3), orange);
  page.ChooseColour(1, orange);
  EXPECT_EQ(changes, 1);

  // Rows the gun key does not show take no edits.
  EXPECT_FALSE(page.EditField(2, FireField::kCount, "9").stored);
}

// Showing the gun key again after its records or colours changed elsewhere (a read from the
// mouse, the fire editor) tells the views of every change they show, not only of new field texts.
TEST_F(FirePageFixture, ShowingTheGunKeyAgainTellsOfEveryChangeItShows) {
  const RgbColour teal{0x00, 0x80, 0x80};
  const struct {
    const char* change;
    std::function<void()> elsewhere;
  } cases[] = {
      {"the release mode",
       [&] { PutFireReleaseMode(copies.fire_records, copies.fire_codes, 3, true); }},
      {"the colour", [&] { colours.SetColour(3, teal); }},
  };
  page.SelectGun(4);
  for (const auto& c : cases) {
    changes = 0;
    c.elsewhere();
    page.Refresh();
    EXPECT_EQ(changes, 1) << c.change;
  }
  EXPECT_EQ(page.view().rows[0].release_picture, "CbS_E");
  EXPECT_EQ(page.view().rows[0].colour, teal);
}

TEST_F(FirePageFixture, EditsRaisedWhileAGunKeyIsShownAreIgnored) {
  // A view whose fields echo every text they are given back as an edit: the Y echo would reset
  // the offset, and a stray count would be stored, were they not ignored.
  PutFireYOffset(copies.y_offsets, 4, 9);
  const auto echo = page.Subscribe([this] {
    page.EditField(1, FireField::kY, page.FieldText(1, FireField::kY));
    page.EditField(1, FireField::kCount, "77");
  });
  page.SelectGun(5);
  EXPECT_EQ(FireYOffset(copies.y_offsets, 4), 9);
  EXPECT_EQ(Record(4)[3], 0x02);
}

}  // namespace
}  // namespace zelt
