/*
 * These tests drive MacroEditor the way a page would, through its click and text handlers, against
 * a MacroLibrary stored in EEPROM record format inside a temporary directory. EditorRig builds the
 * shared setup: it adds macro "M", opens it, optionally fills it with recorded lines, and then
 * resets the change counter. Checks read back the editor's lines, the view state the page draws,
 * or the library's record. Committed compares the library record with a fresh encoding of the
 * editor's lines, which shows that an edit was written through. Row numbers given to the handlers
 * count events only, so row r is lines()[r + 1].
 */
#include "macros/macro_editor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/key_tables.h"
#include "support/run_program.h"

namespace zelt {
namespace {

using test_support::TempDir;
using ::testing::ElementsAre;
using Lines = std::vector<std::string>;

// A mouse-memory library with one macro "M" open in the editor, holding `lines`.
struct EditorRig {
  // Opening the macro by clicking name row 0 must come before CommitRecordedLines, which works on
  // the open macro. Zeroing `changes` at the end leaves each test counting only its own changes.
  explicit EditorRig(const Lines& lines = {}) {
    EXPECT_TRUE(library.Load().ok());
    counted = editor.Subscribe([this] { ++changes; });
    EXPECT_TRUE(library.AddMacro("M").ok());
    editor.LB_PCMacroNameClick(0);
    if (!lines.empty()) {
      EXPECT_TRUE(editor.CommitRecordedLines(lines).ok());
    }
    changes = 0;
  }
  // This decodes record 0 straight from the library, independent of the editor's line list.
  Lines Stored() const {
    return DecodeMacroRecord(library.record(0), MacroRecordFormat::kEeprom,
                             [](std::uint8_t usage) { return std::string(UsageToName(usage)); })
        .lines;
  }
  // The library holds what the editor's lines encode to.
  bool Committed() const {
    auto record = EncodeMacroLines(editor.lines(), editor.attributes(), MacroRecordFormat::kEeprom);
    return record && std::ranges::equal(*record, library.record(0));
  }
  // The first line is not a content row, so it is dropped here. This matches the row numbering the
  // handlers use.
  Lines Events() const { return Lines(editor.lines().begin() + 1, editor.lines().end()); }

  // Members are built in declaration order. `dir` must come before `library`, which uses its path,
  // and `library` before `editor`, which refers to it.
  TempDir dir;
  MacroLibrary library{MacroRecordFormat::kEeprom, dir.path()};
  MacroEditor editor{library, [](std::uint8_t usage) { return std::string(UsageToName(usage)); }};
  int changes = 0;
  MacroEditor::Subscription counted;
};

// An option counts as on only when its value is exactly 1.
bool On(const ControlState& option) { return option.value == 1; }

TEST(MacroFieldRules, HoldTypedTextToTheField) {
  struct Case {
    NumericFieldRule rule;
    std::string typed;
    std::string shown;
  };
  // Typed text is corrected rather than refused. Non-digits are dropped, including a minus that is
  // not leading ("1-2" becomes "12"). Leading zeros go, and empty text becomes the rule's lowest
  // allowed value. Numbers are clamped, for example 5000 to 2040 and -200 to -128. A lone "-"
  // stays so a negative axis value can still be typed. A fourteen-digit entry clamps to 127
  // instead of overflowing.
  const Case cases[] = {
      {kDelayFieldRule, "", "0"},        {kDelayFieldRule, "5000", "2040"},
      {kDelayFieldRule, "1a2", "12"},    {kDelayFieldRule, "-5", "5"},
      {kDelayFieldRule, "007", "7"},     {kRepeatCountFieldRule, "", "1"},
      {kRepeatCountFieldRule, "0", "1"}, {kRepeatCountFieldRule, "999", "255"},
      {kAxisFieldRule, "-", "-"},        {kAxisFieldRule, "", "0"},
      {kAxisFieldRule, "-200", "-128"},  {kAxisFieldRule, "128", "127"},
      {kAxisFieldRule, "1-2", "12"},     {kAxisFieldRule, "99999999999999", "127"},
      {kRepeatStartFieldRule, "0", "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.rule.Typed(c.typed), c.shown) << c.typed;
}

// A text is taken as it is only when the field would show the same number: nothing dropped, not
// empty, not brought to a limit.
TEST(MacroFieldRules, TakeOnlyWhatTheyWouldNotCorrect) {
  struct Case {
    NumericFieldRule rule;
    std::string typed;
    bool taken;
  };
  // "007" is taken because it shows the same number, 7, even though the shown text differs. "+5",
  // "5-" and a lone "-" are not taken, because the field would change them.
  const Case cases[] = {
      {kDelayFieldRule, "0", true},
      {kDelayFieldRule, "2040", true},
      {kDelayFieldRule, "007", true},
      {kDelayFieldRule, "2041", false},
      {kDelayFieldRule, "", false},
      {kDelayFieldRule, "-5", false},
      {kDelayFieldRule, "1a2", false},
      {kDelayFieldRule, "+5", false},
      {kAxisFieldRule, "-128", true},
      {kAxisFieldRule, "127", true},
      {kAxisFieldRule, "-129", false},
      {kAxisFieldRule, "abc", false},
      {kAxisFieldRule, "-", false},
      {kAxisFieldRule, "5-", false},
      {kRepeatCountFieldRule, "1", true},
      {kRepeatCountFieldRule, "0", false},
      {kRepeatCountFieldRule, "256", false},
      {kRepeatStartFieldRule, "0", true},
      {kAxisFieldRule, "99999999999999", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.rule.Takes(c.typed), c.taken) << c.typed;
  EXPECT_EQ(kAxisFieldRule.RangeText(), "-128..127");
}

TEST(MacroInputDialog, NameDialogKeepsSixteenCharactersAndEmptyOkDoesNothing) {
  // Text longer than 16 characters is cut to 16. Confirming an empty name yields nothing but still
  // closes the dialog.
  auto dialog = MacroInputDialog::NameDialog();
  EXPECT_EQ(dialog.title_id(), "Str510");
  dialog.SetText(std::string(20, 'n'));
  EXPECT_EQ(dialog.text(), std::string(16, 'n'));
  dialog.Clear();
  EXPECT_EQ(dialog.Confirm(), std::nullopt);
  EXPECT_FALSE(dialog.open());
}

TEST(MacroEditor, DeletingAPressAlsoDeletesItsRelease) {
  // Row 0 is the press "1 A". Deleting it also removes the matching "2 A" release, so only the
  // delay is left and row 0 stays selected.
  EditorRig rig({"00", "1 A CODE:8204", "0 50", "2 A CODE:0204"});
  rig.editor.LB_macroClick(0);
  ASSERT_TRUE(rig.editor.Btn_DelClick().ok());
  EXPECT_THAT(rig.Events(), ElementsAre("0 50"));
  EXPECT_EQ(rig.editor.selected_row(), 0u);
  EXPECT_TRUE(rig.Committed());

  EditorRig release({"00", "1 B CODE:8205", "0 50", "2 A CODE:0204", "2 B CODE:0205"});
  // Here "2 A" has no press before it, so only that line goes. The selection moves to row 1.
  release.editor.LB_macroClick(2);  // "2 A": its press is not in the list
  ASSERT_TRUE(release.editor.Btn_DelClick().ok());
  EXPECT_THAT(release.Events(), ElementsAre("1 B CODE:8205", "0 50", "2 B CODE:0205"));
  EXPECT_EQ(release.editor.selected_row(), 1u);
  // "2 B" is matched with the press "1 B" two rows up, and both are removed.
  release.editor.LB_macroClick(2);  // "2 B" finds its press, nearest first
  ASSERT_TRUE(release.editor.Btn_DelClick().ok());
  EXPECT_THAT(release.Events(), ElementsAre("0 50"));
  EXPECT_EQ(release.editor.selected_row(), 0u);
}

TEST(MacroEditor, InsertsBeforeAndAfterTheSelectedRowAndSelectsTheNewRow) {
  // The default insert operation puts a delay before the selected row, and the new row takes the
  // selection (row 0, now lines()[1]). The X "back" insert goes after row 2 and selects row 3. The
  // Y "front" insert goes before row 3 and keeps row 3 selected, as the new row.
  EditorRig rig({"00", "1 A CODE:8204", "0 50", "2 A CODE:0204"});
  rig.editor.LB_macroClick(0);
  rig.editor.Btn_InsertClick();
  EXPECT_TRUE(rig.editor.view().insert_group.shown);
  EXPECT_FALSE(rig.editor.view().delay_group.shown);
  // While the insert panel is open the delay group is hidden and Start is disabled.
  EXPECT_FALSE(rig.editor.view().start.enabled);
  rig.editor.SetInsertDelayText("100");
  ASSERT_TRUE(rig.editor.Btn_OKClick().ok());
  EXPECT_EQ(rig.editor.lines()[1], "0 100");
  EXPECT_EQ(rig.editor.selected_row(), 0u);
  EXPECT_FALSE(rig.editor.insert_panel_open());

  rig.editor.LB_macroClick(2);
  rig.editor.Btn_InsertClick();
  rig.editor.CB_InsertChange(static_cast<int>(InsertOperation::kXBack));
  EXPECT_TRUE(rig.editor.view().x_axis.shown);
  // An axis insert still shows the delay picture in the insert group.
  EXPECT_EQ(rig.editor.view().insert_group.picture, "InsertDelayBase");
  rig.editor.SetXAxisText("-5");
  ASSERT_TRUE(rig.editor.Btn_OKClick().ok());
  EXPECT_EQ(rig.editor.lines()[4], "4 FBFB");
  EXPECT_EQ(rig.editor.selected_row(), 3u);

  rig.editor.Btn_InsertClick();
  rig.editor.CB_InsertChange(static_cast<int>(InsertOperation::kYFront));
  rig.editor.SetYAxisText("0");
  ASSERT_TRUE(rig.editor.Btn_OKClick().ok());
  EXPECT_EQ(rig.editor.lines()[4], "5 FA00");
  EXPECT_EQ(rig.editor.ContentRows()[3].text, "Y-Axis  0");
  EXPECT_TRUE(rig.Committed());
}

TEST(MacroEditor, CancelAfterAnInsertRecordingRestoresTheStoredMacro) {
  EditorRig rig({"00", "1 A CODE:8204", "2 A CODE:0204"});
  const Lines stored = rig.editor.lines();
  // The top row and selected row set before the insert are what Cancel brings back. The later
  // SetTopRow(0) is undone as well.
  rig.editor.SetTopRow(1);
  rig.editor.LB_macroClick(1);
  rig.editor.Btn_InsertClick();
  rig.editor.CB_InsertChange(static_cast<int>(InsertOperation::kKeyFront));
  EXPECT_EQ(rig.editor.view().ok.caption_id, "Str421");
  EXPECT_EQ(rig.editor.view().insert_group.picture, "InsertKeyBase");
  // With row 1 ("2 A") selected and a "front" insert, recorded lines go in at lines()[2], just
  // before that row. Each batch is inserted after the previous one, so press and release stay in
  // order.
  ASSERT_EQ(rig.editor.InsertRecordingLine(), 2u);
  rig.editor.InsertRecordedLines(Lines{"1 B CODE:8205"});
  rig.editor.InsertRecordedLines(Lines{"2 B CODE:0205"});
  EXPECT_THAT(rig.Events(),
              ElementsAre("1 A CODE:8204", "1 B CODE:8205", "2 B CODE:0205", "2 A CODE:0204"));
  rig.editor.SetTopRow(0);
  // Cancel drops the inserted lines, restores the stored ones, and shows the delay group again.
  rig.editor.Btn_CancelClick();
  EXPECT_EQ(rig.editor.lines(), stored);
  EXPECT_EQ(rig.editor.selected_row(), 1u);
  EXPECT_EQ(rig.editor.top_row(), 1u);
  EXPECT_TRUE(rig.editor.view().delay_group.shown);
}

TEST(MacroEditor, RepeatOptionsReachTheRecordOnlyAtTheNextEncode) {
  EditorRig rig({"00", "1 A CODE:8204", "2 A CODE:0204"});
  const std::vector<std::uint8_t> before(rig.library.record(0).begin(),
                                         rig.library.record(0).end());
  // Choosing endless repeat only changes the view. The record stays byte-for-byte as it was until
  // the next encode.
  rig.editor.IB_CircleAllClick();
  EXPECT_TRUE(On(rig.editor.view().repeat_endless));
  EXPECT_TRUE(std::ranges::equal(rig.library.record(0), before));
  rig.editor.IB_CircleTimesClick();  // turns endless off
  EXPECT_FALSE(On(rig.editor.view().repeat_endless));
  EXPECT_TRUE(rig.editor.view().repeat_times.enabled);
  // A repeat count of 0 is shown as 1, the lowest count the field takes.
  rig.editor.SetCircleTimesText("0");
  EXPECT_EQ(rig.editor.view().repeat_times.text, "1");

  rig.editor.IB_ReleaseStopClick();  // the stop mode is written into the record at once
  EXPECT_EQ(rig.library.record(0)[0], kStopOnRelease);

  rig.editor.LB_macroClick(0);
  // Editing a key line opens the key dialog instead of the text dialog. Pressing 0x42 there turns
  // the line into a B press.
  rig.editor.Btn_EditClick();
  ASSERT_NE(rig.editor.key_dialog(), nullptr);
  rig.editor.key_dialog()->KeyPressed(0x42);  // B
  ASSERT_TRUE(rig.editor.EditDialogOk().ok());
  EXPECT_EQ(rig.editor.lines()[1], "1 B CODE:8205");
  // The OK encodes the record again, which brings in the count mode chosen before, with a count of
  // 1.
  EXPECT_EQ(ReadMacroRepeat(rig.library.record(0), MacroRecordFormat::kEeprom),
            (MacroRepeat{MacroRepeatKind::kCount, 1}));

  // Reopening reads the options back from the record.
  rig.editor.IB_CircleTimesClick();
  rig.editor.IB_ReleaseContiueClick();
  // Clicking the macro name again reopens the macro, and the options shown now come from the
  // record, not from the view.
  rig.editor.LB_PCMacroNameClick(0);
  EXPECT_TRUE(On(rig.editor.view().repeat_count));
  EXPECT_TRUE(On(rig.editor.view().release_continue));
}

TEST(MacroEditor, EditsDelayAndMoveLinesThroughTheirDialogs) {
  EditorRig rig({"00", "0 50", "3 FB05"});
  rig.editor.LB_macroClick(0);
  rig.editor.Btn_EditClick();
  ASSERT_NE(rig.editor.edit_dialog(), nullptr);
  EXPECT_EQ(rig.editor.edit_dialog()->title_id(), "Str521");
  // 9999 is over the delay limit, so the line is stored as "0 2040".
  rig.editor.edit_dialog()->SetText("9999");
  ASSERT_TRUE(rig.editor.EditDialogOk().ok());
  EXPECT_EQ(rig.editor.lines()[1], "0 2040");

  rig.editor.LB_macroClick(1);
  rig.editor.Btn_EditClick();
  // A negative value turns the "3 FB05" line into a "4" line, "4 FBFF". Row 1 stays selected.
  rig.editor.edit_dialog()->SetText("-1");
  ASSERT_TRUE(rig.editor.EditDialogOk().ok());
  EXPECT_EQ(rig.editor.lines()[2], "4 FBFF");
  EXPECT_EQ(rig.editor.selected_row(), 1u);
}

// The text an edit dialog needs to make a line gives that very line back through the dialog.
TEST(MacroEditor, EditDialogTextMakesTheLineItWasTakenFrom) {
  // The table covers delay and axis lines at both ends of their ranges, including "3 FB7F", "4
  // FB80" and "0 2040". Each line must come back unchanged after a full edit-dialog round trip.
  const Lines lines = {"00", "0 100", "3 FB7F", "4 FB80", "5 FA00", "6 FAFF", "0 2040"};
  EditorRig rig(lines);
  for (std::size_t row = 0; row + 1 < lines.size(); ++row) {
    const std::string& line = lines[row + 1];
    rig.editor.LB_macroClick(row);
    rig.editor.Btn_EditClick();
    ASSERT_NE(rig.editor.edit_dialog(), nullptr) << line;
    const auto text = EditDialogTextOf(line);
    ASSERT_TRUE(text) << line;
    EXPECT_TRUE(rig.editor.edit_dialog()->rule()->Takes(*text)) << line << ": " << *text;
    rig.editor.edit_dialog()->SetText(*text);
    ASSERT_TRUE(rig.editor.EditDialogOk().ok()) << line;
    EXPECT_EQ(rig.editor.lines()[row + 1], line);
  }
  EXPECT_EQ(EditDialogTextOf("0 3000"), "3000");
  EXPECT_EQ(EditDialogTextOf("4 FBFB"), "-5");
  // For the "7" lines the text is one above the stored byte, wrapping at 256: 0x03 gives "4" and
  // 0xFF gives "0". Key lines and the short "3 F" give no text.
  EXPECT_EQ(EditDialogTextOf("7 FD03"), "4");
  EXPECT_EQ(EditDialogTextOf("7 FDFF"), "0");
  EXPECT_EQ(EditDialogTextOf("1 A CODE:8204"), std::nullopt);
  EXPECT_EQ(EditDialogTextOf("3 F"), std::nullopt);
}

TEST(MacroEditor, RefusesALineOperationThatOverfillsTheRecordOrBreaksALine) {
  Lines full{"00"};
  // The record is too full for even the default delay insert. Neither the editor's lines nor the
  // stored record change.
  for (int i = 0; i < 110; ++i) full.push_back("3 FB01");  // 220 event bytes
  EditorRig rig(full);
  rig.editor.LB_macroClick(0);
  rig.editor.Btn_InsertClick();
  LibraryChange change = rig.editor.Btn_OKClick();
  EXPECT_EQ(change.refusal, MacroRefusal::kMacroTooLong);
  EXPECT_EQ(rig.editor.lines(), full);
  EXPECT_EQ(rig.Stored().size(), full.size());
  // A refused ReplaceLine also leaves the lines as they were.
  EXPECT_EQ(rig.editor.ReplaceLine(0, "3 FB80").refusal, MacroRefusal::kBadLine);
  EXPECT_EQ(rig.editor.lines(), full);
}

TEST(MacroEditor, NewRenameAndDeleteFollowTheNameRules) {
  EditorRig rig;
  rig.editor.Btn_NewMacroClick();
  ASSERT_NE(rig.editor.name_dialog(), nullptr);
  rig.editor.name_dialog()->SetText("M");
  // A refused name closes the dialog too, so nothing stays pending. Btn_NewClick opens the same
  // name dialog as Btn_NewMacroClick.
  EXPECT_EQ(rig.editor.NameDialogOk().refusal, MacroRefusal::kDuplicateName);
  EXPECT_EQ(rig.editor.name_dialog(), nullptr);  // nothing stays pending
  rig.editor.Btn_NewClick();
  rig.editor.name_dialog()->SetText("N");
  ASSERT_TRUE(rig.editor.NameDialogOk().ok());
  EXPECT_EQ(rig.editor.selected_macro(), 1u);

  rig.editor.Btn_NewNameClick();
  // Renaming to the macro's own current name still counts as a duplicate.
  rig.editor.name_dialog()->SetText("N");  // its own name is in the list
  EXPECT_EQ(rig.editor.NameDialogOk().refusal, MacroRefusal::kDuplicateName);
  rig.editor.Btn_NewNameClick();
  rig.editor.name_dialog()->SetText("P");
  ASSERT_TRUE(rig.editor.NameDialogOk().ok());
  EXPECT_THAT(rig.editor.names(), ElementsAre("M", "P"));

  // Deleting the selected macro at index 1 moves the selection to index 0. Deleting the last macro
  // clears the selection, and a further delete is refused.
  ASSERT_TRUE(rig.editor.Btn_DelPCMacroClick().ok());
  EXPECT_EQ(rig.editor.selected_macro(), 0u);
  ASSERT_TRUE(rig.editor.Btn_DelPCMacroClick().ok());
  EXPECT_TRUE(rig.editor.names().empty());
  EXPECT_EQ(rig.editor.selected_macro(), std::nullopt);
  EXPECT_EQ(rig.editor.Btn_DelPCMacroClick().refusal, MacroRefusal::kNothingSelected);
}

TEST(MacroEditor, ImportsAndExportsThroughTheSelection) {
  EditorRig rig({"00", "3 FB01"});
  const auto exported = rig.editor.Btn_ExportOneClick();
  ASSERT_TRUE(exported);
  // One exported macro is 256 bytes. Changing byte 1 gives the copy a name distinct from "M", so
  // the import no longer clashes.
  EXPECT_EQ(exported->size(), 256u);
  EXPECT_EQ(rig.editor.Btn_ImportOneClick(*exported).refusal, MacroRefusal::kDuplicateName);
  auto renamed = *exported;
  renamed[1] = 'N';
  ASSERT_TRUE(rig.editor.Btn_ImportOneClick(renamed).ok());
  EXPECT_THAT(rig.editor.names(), ElementsAre("M", "N"));
  EXPECT_EQ(rig.editor.selected_macro(), 1u);
  // The imported macro becomes the selected one at index 1, and the editor then shows no lines.
  EXPECT_TRUE(rig.editor.lines().empty());

  const auto all = rig.editor.Btn_ExportClick();
  // Exporting all macros gives 25600 bytes, which is 100 entries of 256 bytes. Importing the
  // 256-byte file through Btn_ImportClick replaces only entry 0, keeps entry 1, and clears the
  // selection.
  EXPECT_EQ(all.size(), 25600u);
  ASSERT_TRUE(rig.editor.Btn_ImportClick(renamed).ok());  // entry 0 replaced, entry 1 kept
  EXPECT_THAT(rig.editor.names(), ElementsAre("N", "N"));
  EXPECT_EQ(rig.editor.selected_macro(), std::nullopt);
}

TEST(MacroEditor, OpeningAMacroSetsTheDelayModeItWasRecordedWith) {
  // Every delay in the macro is 48, so opening it selects the fixed-delay mode with 48 in the
  // field.
  EditorRig rig({"00", "0 48", "3 FB01", "0 48", "3 FB01", "0 48", "3 FB01", "0 48"});
  rig.editor.LB_PCMacroNameClick(0);
  EXPECT_TRUE(On(rig.editor.view().fixed_delay));
  EXPECT_TRUE(rig.editor.view().delay.enabled);
  EXPECT_EQ(rig.editor.view().delay.text, "48");
  EXPECT_EQ(rig.editor.RecordingDelay().fixed_delay_ms, 48u);
  rig.editor.IB_NoDelayClick();
  EXPECT_FALSE(rig.editor.view().delay.enabled);
  EXPECT_EQ(rig.editor.RecordingDelay().mode, MacroDelayMode::kNone);
}

TEST(MacroEditor, RaisesTheChangeCallbackOnlyOnRealChange) {
  EditorRig rig({"00", "0 50"});
  // Setting the field to the value it already holds, or clearing an already empty row selection,
  // raises no callback. Typing "40" raises one, and opening the content panel raises another.
  rig.editor.SetDelayText("32");  // the field's default
  rig.editor.LB_macroClick(std::nullopt);
  EXPECT_EQ(rig.changes, 0);
  rig.editor.SetDelayText("40");
  EXPECT_EQ(rig.changes, 1);
  rig.editor.LB_macroRightClick(0);
  EXPECT_TRUE(rig.editor.view().content_panel.shown);
  EXPECT_EQ(rig.changes, 2);
}

// Lists give their row, options their state, and Btn_OK the caption of the insert operation.
TEST(MacroEditor, TheViewGivesRowsOptionsAndCaptions) {
  EditorRig rig({"00", "0 50"});
  // Row 0 selected with endless repeat makes the list and option states easy to check. The OK
  // caption comes from the current insert operation.
  rig.editor.LB_macroClick(0);
  rig.editor.IB_CircleAllClick();
  const MacroPageViewState& view = rig.editor.view();
  EXPECT_EQ(view.name_list.selected, 0);
  EXPECT_EQ(view.content_list.selected, 0);
  EXPECT_EQ(view.repeat_endless.value, 1);
  EXPECT_EQ(view.repeat_count.value, 0);
  EXPECT_EQ(view.ok.caption_id, "Str420");
  EXPECT_EQ(FindControl(view, "no such control"), nullptr);
  rig.editor.LB_macroClick(std::nullopt);
  EXPECT_FALSE(rig.editor.view().content_list.selected.has_value());

  // Each control is named once, by the names the window's widgets carry.
  std::vector<std::string> names;
  // Each control is visited once. The expected names are the widget names as they stand, including
  // "IB_ReleaseContiue".
  ForEachControl(rig.editor.view(),
                 [&](std::string_view name, const ControlState&) { names.emplace_back(name); });
  EXPECT_THAT(
      names, ::testing::UnorderedElementsAre(
                 "LB_PCMacroName", "LB_macro", "Btn_New", "Btn_Start", "Btn_Delete", "Pnl_PCMacro",
                 "Btn_NewMacro", "Btn_NewName", "Btn_DelPCMacro", "Btn_ImportOne", "Btn_Import",
                 "Btn_ExportOne", "Btn_Export", "Pnl_DevContent", "Btn_Del", "Btn_Insert",
                 "Btn_Edit", "Gb_Delay", "Edt_Delay", "IB_ReleaseStop", "IB_ReleaseContiue",
                 "IB_CircleTimes", "IB_CircleAll", "Edt_Circle_Times", "Gb_Insert", "CB_Insert",
                 "Edt_InsertDelay", "Btn_InsertStart", "edt_XAxisValue", "edt_YAxisValue", "Btn_OK",
                 "Btn_Cancel", "IB_RecDelay", "IB_DelayTime", "IB_NoDelay", "IB_InsertRecDelay",
                 "IB_InsertDelayTime", "IB_InsertNoDelay"));
}

TEST(MacroEditor, ClosingTheMenusHidesBothPanelsAndKeepsTheSelection) {
  EditorRig rig({"00", "0 50"});
  // Right-clicking a name opens the name panel. ClosePanels hides it together with the new-macro
  // panel.
  rig.editor.LB_PCMacroNameRightClick(0);
  EXPECT_TRUE(rig.editor.view().name_panel.shown);
  rig.editor.ClosePanels();
  EXPECT_FALSE(rig.editor.view().name_panel.shown);
  EXPECT_FALSE(rig.editor.view().panel_new_macro.shown);

  rig.editor.LB_macroRightClick(0);
  EXPECT_TRUE(rig.editor.view().content_panel.shown);
  rig.changes = 0;
  // Closing the open content panel raises one change and keeps both the macro and the row
  // selected. A second close, with nothing open, raises none.
  rig.editor.ClosePanels();
  EXPECT_FALSE(rig.editor.view().content_panel.shown);
  EXPECT_EQ(rig.changes, 1);  // the page shows the change
  EXPECT_EQ(rig.editor.selected_macro(), 0u);
  EXPECT_EQ(rig.editor.selected_row(), 0u);
  rig.editor.ClosePanels();  // nothing open: no change to show
  EXPECT_EQ(rig.changes, 1);
}

}  // namespace
}  // namespace zelt
