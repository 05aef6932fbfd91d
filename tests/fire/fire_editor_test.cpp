#include "fire/fire_editor.h"

#include <gtest/gtest.h>

#include <functional>

#include "fire/fire_record.h"
#include "util/hex.h"

namespace zelt {
namespace {

struct FireEditorFixture : ::testing::Test {
  FireEditorFixture() : counted(editor.Subscribe([this] { ++changes; })) {}

  void PutRecord(int macro, std::string_view hex) {
    const auto bytes = *ParseHexBytes(hex);
    FireRecordSpan record = FireRecordOf(copies.fire_records, macro);
    std::copy(bytes.begin(), bytes.end(), record.begin());
    WriteFireRecordChecksum(record);
  }
  std::string RecordHex(int macro) {
    return FormatUpperHexBytes(FireRecordOf(std::as_const(copies.fire_records), macro));
  }

  WorkingCopies copies;
  FireEditor editor{copies};
  int changes = 0;
  FireEditor::Subscription counted;
};

TEST_F(FireEditorFixture, SelectingShowsRawBytesLinesRowsAndReleaseMode) {
  PutRecord(1, "01 0C FD 02 A1 FA 05 FB F0 FE 0C 21 FC");
  editor.Unlock();
  EXPECT_TRUE(editor.shown());
  editor.SelectRecord(1);
  EXPECT_EQ(editor.raw_text(), "010CFD02A1FA05FBF0FE0C21FC" + RecordHex(1).substr(26, 2));
  EXPECT_TRUE(editor.stop_on_release());
  const auto rows = editor.Rows();
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0].text, "Rep-Start  2");  // the count byte as stored
  EXPECT_EQ(rows[1].text, "LeftKey");
  EXPECT_EQ(rows[3].text, "X-Axis  -16");
  EXPECT_EQ(rows[4].text, "96 ms");
  EXPECT_EQ(rows[6].text, "Rep-Stop");
  EXPECT_EQ(FireEditor::RecordNames().back(), "Fire Macro10");

  editor.SelectRecord(2);  // empty
  EXPECT_TRUE(editor.lines().empty());
  EXPECT_EQ(editor.raw_text(), "");
}

TEST_F(FireEditorFixture, InsertsBuildTheRecordAndItsPointerType) {
  editor.SelectRecord(0);
  ASSERT_TRUE(editor.Insert(-1, FireInsertChoice::kDelayAfter, 5000 / 5).ok());
  ASSERT_TRUE(editor.Insert(0, FireInsertChoice::kYBefore, -3).ok());
  ASSERT_TRUE(editor.Insert(1, FireInsertChoice::kRepeatEndAfter, 0).ok());
  ASSERT_TRUE(editor.Insert(0, FireInsertChoice::kRepeatStartBefore, 4).ok());
  ASSERT_TRUE(editor.SetStopOnRelease(true).ok());
  EXPECT_EQ(editor.lines(),
            (std::vector<std::string>{"00", "7 FD04", "6 FAFD", "0 1000", "8 00FC"}));
  // 01, L = 8, FD 04 FA FD FE 7D FC, checksum.
  EXPECT_EQ(editor.raw_text().substr(0, 18), "0108FD04FAFDFE7DFC");
  EXPECT_EQ(copies.fire_codes[0], 0x0E);
  EXPECT_EQ(editor.selected_row(), 0);
  EXPECT_TRUE(FireRecordChecksumValid(FireRecordOf(std::as_const(copies.fire_records), 0)));

  EXPECT_FALSE(editor.Insert(0, FireInsertChoice::kXAfter, 128).ok());
  EXPECT_FALSE(editor.Insert(9, FireInsertChoice::kXAfter, 1).ok());
}

TEST_F(FireEditorFixture, DeletePairsPressAndReleaseAndEditsReplaceValues) {
  PutRecord(0, "00 08 A1 FE 05 21 FB 01 A1");
  editor.SelectRecord(0);
  ASSERT_TRUE(editor.Delete(0).ok());  // the press takes the release after it
  EXPECT_EQ(editor.lines(),
            (std::vector<std::string>{"00", "0 40", "3 FB01", "1 LeftKey CODE:00A1"}));
  ASSERT_TRUE(editor.Edit(1, -2).ok());
  EXPECT_EQ(editor.lines()[2], "4 FBFE");
  ASSERT_TRUE(editor.Edit(0, 2040).ok());
  EXPECT_EQ(editor.lines()[1], "0 2040");
  EXPECT_FALSE(editor.Edit(2, 1).ok());  // a button has no value
  // Each editable row names the dialog and the rule its new value is held to.
  EXPECT_EQ(editor.EditDialogOf(0)->title_id, "Str521");
  EXPECT_EQ(editor.EditDialogOf(0)->rule.max, 2040);
  EXPECT_EQ(editor.EditDialogOf(1)->title_id, "Str523");
  EXPECT_EQ(editor.EditDialogOf(1)->rule.min, -128);
  EXPECT_FALSE(editor.EditDialogOf(2).has_value());
  EXPECT_FALSE(editor.EditDialogOf(3).has_value());  // past the last row

  PutRecord(1, "00 05 A1 FB 01 21");
  editor.SelectRecord(1);
  ASSERT_TRUE(editor.Delete(2).ok());  // the release takes the press before it
  EXPECT_EQ(editor.lines(), (std::vector<std::string>{"00", "3 FB01"}));
  ASSERT_TRUE(editor.Delete(0).ok());
  EXPECT_EQ(RecordHex(1).substr(0, 6), "000000");  // no events: an empty record
}

TEST_F(FireEditorFixture, AnEditPastTwentyOneBytesIsRefusedAndChangesNothing) {
  editor.SelectRecord(0);
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(editor.Insert(i - 1, FireInsertChoice::kXAfter, i).ok());
  ASSERT_TRUE(editor.Insert(9, FireInsertChoice::kRepeatEndAfter, 0).ok());  // 21 bytes
  const auto lines = editor.lines();
  const std::string record = RecordHex(0);
  const Status refused = editor.Insert(0, FireInsertChoice::kDelayBefore, 8);
  ASSERT_FALSE(refused.ok());
  EXPECT_NE(refused.error().Text().find("21 event bytes"), std::string::npos);
  EXPECT_EQ(editor.lines(), lines);
  EXPECT_EQ(RecordHex(0), record);
}

TEST_F(FireEditorFixture, RecordingKeepsLeftButtonsAddsDelaysAndStopsWhenFull) {
  editor.SelectRecord(3);
  editor.SetDelayMode(FireDelayMode::kRecorded);
  editor.RecordingStarted();
  EXPECT_FALSE(editor.DelayGroupEnabled());
  EXPECT_TRUE(editor.LineRecorded("1 LeftKey CODE:00A1", 0));
  EXPECT_TRUE(editor.LineRecorded("1 A CODE:8204", 10));  // not a fire event: passed over
  // A 12 s pause is held to 10200 ms: five 2040 ms lines and no rest.
  EXPECT_TRUE(editor.LineRecorded("2 LeftKey CODE:0021", 12000));
  EXPECT_EQ(editor.lines().size(), 1u + 1 + 5 + 1);
  EXPECT_EQ(editor.lines()[2], "0 2040");
  // Five delays and two buttons are 12 bytes; with a delay before each, one more click fits
  // (18 bytes), and a second press would leave no room for its release: the recorder is told to
  // stop there, and the record ends with the button released.
  int taken = 0;
  for (int i = 0; i < 8; ++i) {
    if (!editor.LineRecorded(i % 2 ? "2 LeftKey CODE:0021" : "1 LeftKey CODE:00A1", 100)) break;
    ++taken;
  }
  EXPECT_EQ(taken, 2);
  EXPECT_EQ(editor.lines().back(), "2 LeftKey CODE:0021");
  editor.RecordingStopped();
  EXPECT_TRUE(editor.DelayGroupEnabled());
  const auto record = FireRecordOf(std::as_const(copies.fire_records), 3);
  EXPECT_EQ(record[1], 19);
  EXPECT_TRUE(FireRecordChecksumValid(record));

  editor.SetDelayMode(FireDelayMode::kFixed);
  editor.SetFixedDelay("3000");
  EXPECT_EQ(editor.fixed_delay_text(), "2040");
  EXPECT_TRUE(editor.FixedDelayEditable());
}

TEST_F(FireEditorFixture, TheInsertPanelInsertsAtTheSelectedRowAndHoldsTheListsMeanwhile) {
  PutRecord(0, "00 05 A1 FE 0C 21");
  editor.Unlock();
  editor.SelectRecord(0);
  editor.SelectRow(1);  // the 96 ms delay
  editor.OpenInsert();
  ASSERT_TRUE(editor.insert_open());
  EXPECT_EQ(editor.insert_choice(), FireInsertChoice::kDelayBefore);
  EXPECT_FALSE(editor.ListsEnabled());
  EXPECT_FALSE(editor.RecordEnabled());
  editor.SelectRecord(1);  // the lists wait
  editor.SelectRow(0);
  EXPECT_EQ(editor.selected_record(), 0);
  EXPECT_EQ(editor.selected_row(), 1);

  // Which field each choice reads, and its caption.
  const std::pair<FireInsertChoice, FireInsertField> fields[] = {
      {FireInsertChoice::kDelayAfter, FireInsertField::kDelay},
      {FireInsertChoice::kRepeatStartBefore, FireInsertField::kRepeat},
      {FireInsertChoice::kRepeatEndAfter, FireInsertField::kNone},
      {FireInsertChoice::kXBefore, FireInsertField::kX},
      {FireInsertChoice::kYAfter, FireInsertField::kY},
  };
  for (const auto& [choice, field] : fields) EXPECT_EQ(FireEditor::InsertFieldOf(choice), field);
  EXPECT_EQ(FireEditor::InsertFieldText(FireInsertField::kY).caption_id, "Str445");

  // A refused value leaves the panel open; a good one goes in after the row and closes it.
  editor.SetInsertChoice(FireInsertChoice::kYAfter);
  EXPECT_FALSE(editor.InsertOk(200).ok());
  EXPECT_TRUE(editor.insert_open());
  ASSERT_TRUE(editor.InsertOk(-2).ok());
  EXPECT_FALSE(editor.insert_open());
  EXPECT_EQ(editor.lines(), (std::vector<std::string>{"00", "1 LeftKey CODE:00A1", "0 96", "6 FAFE",
                                                      "2 LeftKey CODE:0021"}));
  EXPECT_EQ(editor.selected_row(), 2);

  // Cancel inserts nothing; Hide closes the panel too.
  editor.OpenInsert();
  editor.CancelInsert();
  EXPECT_FALSE(editor.insert_open());
  EXPECT_EQ(editor.lines().size(), 5u);
  editor.OpenInsert();
  editor.Hide();
  EXPECT_FALSE(editor.insert_open());
}

// Every listener repaints the whole editor, so an edit that leaves what it shows as it was must
// not tell them: a repaint moves the lists' scroll positions and resets typed text.
TEST_F(FireEditorFixture, AnEditThatChangesNothingShowsNothingNew) {
  PutRecord(0, "01 05 A1 FE 0C 21");
  editor.Unlock();
  editor.SelectRecord(0);
  const struct {
    const char* edit;
    std::function<void()> run;
    std::function<void()> then = [] {};  // sets up the next case, told or not
  } cases[] = {
      {"select the record already shown", [&] { editor.SelectRecord(0); }},
      {"select a record out of range", [&] { editor.SelectRecord(10); }},
      {"unlock again", [&] { editor.Unlock(); }},
      {"the release mode it has", [&] { (void)editor.SetStopOnRelease(true); }},
      {"the lines it has", [&] { (void)editor.SetLines(editor.lines()); }},
      {"a refused insert", [&] { (void)editor.Insert(0, FireInsertChoice::kXAfter, 128); }},
      {"a refused delete", [&] { (void)editor.Delete(7); }},
      {"the delay mode it has", [&] { editor.SetDelayMode(FireDelayMode::kRecorded); }},
      {"a fixed delay while not editable", [&] { editor.SetFixedDelay("70"); }},
      {"cancel with no insert panel", [&] { editor.CancelInsert(); }},
      {"a stop with no recording", [&] { editor.RecordingStopped(); },
       [&] { editor.SelectRow(1); }},
      {"select the row already selected", [&] { editor.SelectRow(1); }},
      {"a delay edited to its own value", [&] { (void)editor.Edit(1, 96); }},
  };
  for (const auto& c : cases) {
    changes = 0;
    c.run();
    EXPECT_EQ(changes, 0) << c.edit;
    c.then();
  }
  // A real change is still told, once.
  changes = 0;
  ASSERT_TRUE(editor.Edit(1, 100).ok());
  EXPECT_EQ(changes, 1);
}

TEST_F(FireEditorFixture, AnotherRecordCannotBeChosenWhileRecording) {
  PutRecord(1, "00 03 A1 21");
  editor.SelectRecord(0);
  editor.RecordingStarted();
  editor.SelectRecord(1);
  EXPECT_EQ(editor.selected_record(), 0);
  EXPECT_TRUE(editor.LineRecorded("1 LeftKey CODE:00A1", 0));
  editor.RecordingStopped();
  // The record chosen before the recording took the click; the other one is as it was.
  EXPECT_EQ(RecordHex(0).substr(0, 6), "0002A1");
  EXPECT_EQ(RecordHex(1).substr(0, 8), "0003A121");
}

}  // namespace
}  // namespace zelt
