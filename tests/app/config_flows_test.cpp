// The configuration flows against the virtual mouse in virtual time: command sequences, bytes
// written, messages shown and timer states, in both storage modes.

#include "app/config_flows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/library_macro_assignment.h"
#include "config/profile_files.h"
#include "support/app_rig.h"
#include "util/file_io.h"

namespace zelt {
namespace {

using test_support::AppRig;
using test_support::Byte;
using test_support::ParseFaults;
using test_support::SettingsWithMode;

// These are single command bytes. The sequences below compare them with `Commands()`, which lists
// each command the virtual mouse received, in order.
constexpr auto kBegin = Byte(Command::BeginSessionCmd);
constexpr auto kEnd = Byte(Command::EndSessionCmd);
constexpr auto kIdentify = Byte(Command::IdentifyCmd);
constexpr auto kReload = Byte(Command::SystemReloadCmd);
constexpr auto kDriverState = Byte(Command::DriverStateCmd);
constexpr auto kDriverId = Byte(Command::DriverIdCmd);

// `WriteFileAtomic` returns a `Status`. An `ASSERT` inside a void helper returns only from the
// helper, so the calling test goes on after a failed write, but gtest has already recorded the
// failure.
void WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  const Status written = WriteFileAtomic(path, bytes);
  ASSERT_TRUE(written) << written.error().Text();
}

// An image whose macro slot 5 holds a named macro played by button 6 of key mode 1, and whose
// fire area holds a record: bytes a partial read must never disturb.
DataBuf ImageWithMacroAndFireArea() {
  // Starting from image 1 keeps every region the test does not touch at its built-in value.
  DataBuf image = BuiltinImage(1);
  // Each name character takes two bytes with the zero byte first, so these four bytes at 0x600
  // give "Ma". A full read reports that name as slot index 4, which is slot 5.
  const std::uint8_t name[] = {0, 'M', 0, 'a'};
  std::copy(std::begin(name), std::end(name), image.begin() + 0x600);
  // The five-byte record at 0x620 ends in a check byte. The line after the copy overwrites that
  // byte, so the 0x00 copied here is only a placeholder.
  const std::uint8_t record[] = {0x00, 0x03, 0x81, 0x01, 0x00};
  std::copy(std::begin(record), std::end(record), image.begin() + 0x620);
  // The check byte is the sum of record bytes 1 to 3 XORed with 0x5A: 0x03 + 0x81 + 0x01 = 0x85,
  // and 0x85 ^ 0x5A = 0xDF. Byte 0 is not summed.
  image[0x620 + 4] = static_cast<std::uint8_t>((0x03 + 0x81 + 0x01) ^ 0x5A);
  // These are fire-area bytes 0x500 to 0x502. The fire-page tests find the third one, 0xA1, at
  // index 2 of both fire copies.
  image[0x500] = 1;
  image[0x501] = 0x02;
  image[0x502] = 0xA1;
  // Button 6 of key mode 1 plays slot 5 ("060621"); the profile checksum follows.
  image[0x4F] = 0x06;
  // The code "060621" is stored one byte per pair of digits, in the order written.
  image[0x50] = 0x06;
  image[0x51] = 0x21;
  // The profile check byte is the sum of the 54 bytes from 0x40 to 0x75, wrapped to 8 bits by the
  // cast, then XORed with 0x5A and stored at 0x76. It must be recomputed because bytes 0x4F to
  // 0x51 changed above.
  std::uint8_t sum = 0;
  for (int i = 0x40; i < 0x76; ++i) sum = static_cast<std::uint8_t>(sum + image[i]);
  image[0x76] = sum ^ 0x5A;
  return image;
}

// `Start` alone fills the editors from image 1 and arms only the startup timer. It sends nothing
// to the mouse; the mouse is first contacted in `ReadDevInfo`.
TEST(ConfigFlowsTest, StartShowsImageOneUnderTheOverlaysWithoutTalkingToTheMouse) {
  AppRig app;
  app.Start();
  EXPECT_TRUE(app.Commands().empty());
  EXPECT_EQ(app.state.data_buf, BuiltinImage(1));
  EXPECT_EQ(app.state.editors.buttons.code(1, 1), "010100");
  EXPECT_EQ(app.state.editors.dpi.count(), 7);
  EXPECT_TRUE(app.ui.overlays);
  EXPECT_TRUE(app.state.startup_timer_running);
  EXPECT_FALSE(app.state.presence_timer_running);
  EXPECT_EQ(app.state.connection, ConnectionState::kSearching);
}

// The connect check is `ReadDevInfo(false)`, a partial read. It opens the session with begin and
// identify and closes it with reload and end. It then swaps the startup timer for the presence
// timer and uncovers the editor.
TEST(ConfigFlowsTest, ConnectCheckReadsTheParametersAndEndsTheFlow) {
  AppRig app;
  app.Start();
  EXPECT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone);
  const auto commands = app.Commands();
  ASSERT_GE(commands.size(), 4u);
  EXPECT_EQ(std::vector<std::uint8_t>(commands.begin(), commands.begin() + 2),
            (std::vector<std::uint8_t>{kBegin, kIdentify}));
  EXPECT_EQ(std::vector<std::uint8_t>(commands.end() - 2, commands.end()),
            (std::vector<std::uint8_t>{kReload, kEnd}));
  EXPECT_EQ(app.state.connection, ConnectionState::kConnected);
  EXPECT_FALSE(app.ui.overlays);
  EXPECT_FALSE(app.state.startup_timer_running);
  EXPECT_TRUE(app.state.presence_timer_running);
  // Image 1's two code bytes read as 0xFF 0xFF, which is the "255:255" pair the codes test
  // accepts.
  EXPECT_EQ(app.state.codes_read, (std::array<std::uint8_t, 2>{0xFF, 0xFF}));
  // A partial read leaves the rest of DataBuf as the read's fill.
  EXPECT_EQ(app.state.data_buf[0x0FE], BuiltinImage(1)[0x0FE]);
  // The partial read covers addresses 0 to 0xFE, 255 bytes, the same span as the {0, 255}
  // parameter write of an apply. From 0xFF up to 0x7FF, `DataBuf` holds 0xFF.
  EXPECT_EQ(app.state.data_buf[0x0FF], 0xFF);
  EXPECT_EQ(app.state.data_buf[0x7FF], 0xFF);
}

// Each case's `codes` string is handed to `ParseFaults` as "codes=…". The settings' pair is what
// the read codes are compared with. 255:255 is accepted with the default pair, 3:7 only when the
// settings hold exactly 3 and 7, and 3:8 against 3:7 shows that both codes must match.
TEST(ConfigFlowsTest, VendorAndProductCodesAreCheckedAgainstImageOneAndTheReservedPair) {
  struct Case {
    const char* codes;
    int rev_manu, rev_pro;
    bool accepted;
  };
  const Case cases[] = {
      {"255:255", 0, 0, true}, {"3:7", 0, 0, false}, {"3:7", 3, 7, true},
      {"0:0", 0, 0, true},     {"3:7", 3, 8, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.codes);
    Settings settings;
    settings.rev_manu_id = static_cast<std::uint8_t>(c.rev_manu);
    settings.rev_pro_id = static_cast<std::uint8_t>(c.rev_pro);
    AppRig app(ParseFaults(std::string("codes=") + c.codes), BuiltinImage(1), settings);
    app.Start();
    const FlowOutcome outcome = app.flows.ReadDevInfo(false);
    if (c.accepted) {
      EXPECT_EQ(outcome, FlowOutcome::kDone);
      EXPECT_EQ(app.state.connection, ConnectionState::kConnected);
      EXPECT_TRUE(app.ui.messages.empty());
    } else {
      // A refusal is an outcome of its own: a boxed Str107, the state `kRefused`, and no
      // `kNotReady` or handle release.
      EXPECT_EQ(outcome, FlowOutcome::kCodesRefused);
      EXPECT_EQ(app.state.connection, ConnectionState::kRefused);
      EXPECT_EQ(app.ui.messages, std::vector<std::string>{"box:Str107"});
      // The handle stays open and nothing beyond the two code bytes was read.
      EXPECT_TRUE(app.link.has_device());
      const auto commands = app.Commands();
      EXPECT_EQ(std::vector<std::uint8_t>(commands.end() - 2, commands.end()),
                (std::vector<std::uint8_t>{kReload, kEnd}));
      // The timers switch exactly as after an accepted connect, so presence polling goes on for a
      // refused mouse.
      EXPECT_FALSE(app.state.startup_timer_running);
      EXPECT_TRUE(app.state.presence_timer_running);
      // `DataBuf` still equals image 1, so the refusal came before any parameter bytes were read
      // into it.
      EXPECT_EQ(app.state.data_buf, BuiltinImage(1));
    }
  }
}

// Both faults end in `kNotReady`. The session is still closed with reload and end, then the handle
// is let go and a boxed Str020 is shown. The presence timer keeps running so the mouse can be
// found again.
TEST(ConfigFlowsTest, UnreadyMouseIsDroppedWithStr020) {
  for (const char* fault : {"notready", "memtype=0"}) {
    SCOPED_TRACE(fault);
    AppRig app(ParseFaults(fault));
    app.Start();
    EXPECT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kNotReady);
    EXPECT_EQ(app.Commands(), (std::vector<std::uint8_t>{kBegin, kIdentify, kReload, kEnd}));
    EXPECT_FALSE(app.link.has_device());
    EXPECT_EQ(app.ui.messages, std::vector<std::string>{"box:Str020"});
    EXPECT_TRUE(app.state.presence_timer_running);
  }
}

// A session that fails leaves the state at `kSearching` with no message. Neither reload nor end is
// sent. The begin=0x00 case shows that a bad begin reply alone is not a session failure in this
// mode.
TEST(ConfigFlowsTest, SessionFailuresEndTheConnectCheckSilently) {
  for (const char* fault : {"error=1:9", "silent=3", "begin=0x00"}) {
    SCOPED_TRACE(fault);
    AppRig app(ParseFaults(fault));
    app.Start();
    const FlowOutcome outcome = app.flows.ReadDevInfo(false);
    if (std::string(fault) == "begin=0x00") {
      // EEPROM flows do not look at the begin-session reply byte.
      EXPECT_EQ(outcome, FlowOutcome::kDone);
      continue;
    }
    EXPECT_EQ(outcome, FlowOutcome::kSessionRefused);
    EXPECT_TRUE(app.ui.messages.empty());
    EXPECT_EQ(app.state.connection, ConnectionState::kSearching);
    const auto commands = app.Commands();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), kReload), 0);
    EXPECT_EQ(std::count(commands.begin(), commands.end(), kEnd), 0);
  }
}

// A failed read leaves `kReadFailed` and the overlays up. Every later apply is then refused as
// `kNotRead` before it sends a single command, so bytes that were never read can't be written over
// the mouse's own.
TEST(ConfigFlowsTest, AReadThatFailsKeepsTheEditorCoveredAndIsNeverWrittenBack) {
  struct Case {
    const char* faults;
    FlowOutcome outcome;
  };
  // A lost chunk of the parameter block, the codes unread, the mouse gone half-way.
  for (const Case& c : {Case{"error=5:all", FlowOutcome::kTransferFailed},
                        Case{"vanish=60", FlowOutcome::kTransferFailed}}) {
    AppRig app(ParseFaults(c.faults));
    app.Start();
    EXPECT_EQ(app.flows.ReadDevInfo(false), c.outcome) << c.faults;
    EXPECT_EQ(app.state.connection, ConnectionState::kReadFailed) << c.faults;
    EXPECT_TRUE(app.ui.overlays) << c.faults;
    EXPECT_TRUE(app.ui.messages.empty()) << c.faults;  // the window stays silent

    // The faults are cleared and presence is restored, since "vanish=60" took the mouse away. The
    // log is also cleared, so `Commands()` shows only what the apply sends.
    app.mouse.set_faults({});
    app.mouse.SetPresent(true);
    app.mouse.ClearRequests();
    EXPECT_EQ(app.flows.BtnApplyClick(), FlowOutcome::kNotRead) << c.faults;
    EXPECT_TRUE(app.Commands().empty()) << c.faults;
    EXPECT_EQ(app.mouse.memory(), BuiltinImage(1)) << c.faults;
  }
  // A read that works again uncovers the editor and allows the apply.
  AppRig app(ParseFaults("error=5:all"));
  app.Start();
  ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kTransferFailed);
  app.mouse.set_faults({});
  EXPECT_EQ(app.flows.BtnReadClick(), FlowOutcome::kDone);
  EXPECT_FALSE(app.ui.overlays);
  EXPECT_EQ(app.flows.BtnApplyClick(), FlowOutcome::kDone);
  EXPECT_EQ(app.mouse.memory(), BuiltinImage(1));
}

// After a failed read, Save must read again before it writes. If that read is refused, the
// existing file keeps its three bytes.
TEST(ConfigFlowsTest, ARefusedMouseSavesNothingOverARemainOfAFailedRead) {
  AppRig app(ParseFaults("error=5:all"));
  app.Start();
  ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kTransferFailed);
  DataBuf refused = BuiltinImage(1);
  // Bytes 0x36 and 0x37 are where the two codes are read from. 3:7 does not match the default
  // settings, so Save's read ends in `kCodesRefused`.
  refused[0x36] = 3;
  refused[0x37] = 7;
  app.mouse.set_memory(refused);
  app.mouse.set_faults({});
  const auto path = app.folder.path() / "kept.bin";
  WriteBytes(path, std::vector<std::uint8_t>{'o', 'l', 'd'});
  app.ui.profile_path = path;
  EXPECT_EQ(app.flows.BtnSaveClick(), FlowOutcome::kCodesRefused);
  EXPECT_EQ(ReadFileBytes(path, 100).value_or({}), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
}

// `ReadDevInfo(true)` is the full read. It takes the whole image into `DataBuf` and fills the fire
// copies from 0x500 onward. It rebuilds the slot names from the macro pages and the button codes
// from the profile.
TEST(ConfigFlowsTest, FullReadAdoptsMacroPagesAndFireAreaAndRebuildsTheSlots) {
  const DataBuf image = ImageWithMacroAndFireArea();
  AppRig app({}, image);
  app.Start();
  ASSERT_EQ(app.flows.ReadDevInfo(true), FlowOutcome::kDone);
  EXPECT_EQ(app.state.data_buf, image);
  EXPECT_EQ(app.state.copies.fire_area[2], 0xA1);
  EXPECT_EQ(app.state.copies.fire_records[2], 0xA1);
  EXPECT_EQ(app.state.macro_slots.slot_names()[4], "Ma");
  EXPECT_EQ(app.state.editors.buttons.code(1, 6), "060621");
}

// The mouse turns not-ready after a good connect. The apply then only opens and closes the
// session, and unlike the connect check it shows no message and keeps the handle.
TEST(ConfigFlowsTest, ApplyWithReadyFlagClearOnlyOpensAndClosesTheSession) {
  AppRig app;
  app.Start();
  ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone);
  VirtualMouseFaults faults = app.mouse.faults();
  faults.not_ready = true;
  app.mouse.set_faults(faults);
  app.mouse.ClearRequests();
  EXPECT_EQ(app.flows.BtnApplyClick(), FlowOutcome::kNotReady);
  EXPECT_EQ(app.Commands(), (std::vector<std::uint8_t>{kBegin, kIdentify, kReload, kEnd}));
  EXPECT_TRUE(app.ui.messages.empty());
}

// During an apply, "memtype=0" does not stop the write. Only the 255-byte parameter block at 0
// goes out.
TEST(ConfigFlowsTest, ApplyWithUnknownMemoryTypeStillWritesTheParameters) {
  AppRig app(ParseFaults("memtype=0"));
  app.Start();
  EXPECT_EQ(app.flows.BtnApplyClick(), FlowOutcome::kDone);
  EXPECT_EQ(app.WriteAddresses(), (std::vector<std::pair<int, int>>{{0, 255}}));
}

// The partial read left 0xFF placeholders from 0xFF on. The apply writes only {0, 255}, so the
// mouse's fire area and the slot 5 macro keep their bytes, and memory still equals the image.
TEST(ConfigFlowsTest, PartialReadThenApplyWritesOnlyTheParameterBlock) {
  const DataBuf image = ImageWithMacroAndFireArea();
  AppRig app({}, image);
  app.Start();
  ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone);
  app.mouse.ClearRequests();
  ASSERT_EQ(app.flows.BtnApplyClick(), FlowOutcome::kDone);
  // Button 6 plays slot 5, whose page was never read: the slot in the mouse keeps its macro.
  EXPECT_EQ(app.WriteAddresses(), (std::vector<std::pair<int, int>>{{0, 255}}));
  EXPECT_EQ(app.mouse.memory(), image);
}

// Marking the fire area as loaded adds a 256-byte write at 0x500 after the parameter block. The
// bytes match the mouse's, so its memory is unchanged. Only the first two writes are pinned here.
TEST(ConfigFlowsTest, ApplyAfterFullReadWritesUnchangedBytesBack) {
  const DataBuf image = ImageWithMacroAndFireArea();
  AppRig app({}, image);
  app.Start();
  ASSERT_EQ(app.flows.ReadDevInfo(true), FlowOutcome::kDone);
  app.state.fire_area_loaded = true;
  ASSERT_EQ(app.flows.BtnApplyClick(), FlowOutcome::kDone);
  EXPECT_EQ(app.mouse.memory(), image);
  const auto writes = app.WriteAddresses();
  ASSERT_GE(writes.size(), 2u);
  EXPECT_EQ(writes[0], (std::pair<int, int>{0, 255}));
  EXPECT_EQ(writes[1], (std::pair<int, int>{0x500, 256}));
}

// Each edit must reach the mouse through its own bytes, and the apply must recompute the section
// A, profile and fire-key checks.
TEST(ConfigFlowsTest, EditsReachTheMouseWithFreshChecksums) {
  AppRig app;
  app.Start();
  ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone);
  app.state.editors.dpi.SetCount(3);
  app.state.editors.engineer.SetYOffset(0, -10);
  app.state.editors.buttons.SetKeyMode(2);
  ASSERT_EQ(app.flows.BtnApplyClick(), FlowOutcome::kDone);
  const DataBuf memory = app.mouse.memory();
  EXPECT_EQ(memory[0x02], 3);
  EXPECT_EQ(memory[0x30], 2);  // the highest level became current
  // At 0x31 and 0x35, each byte is 0xFF minus the byte before it: 0xFF − 2 = 0xFD, and 0xFF − 0x80
  // = 0x7F.
  EXPECT_EQ(memory[0x31], 0xFD);
  EXPECT_EQ(memory[0x34], 0x80);
  EXPECT_EQ(memory[0x35], 0x7F);
  // A Y offset of −10 is stored as the 8-bit two's complement 0xF6. It is followed by 0xFF − 0xF6
  // = 0x09.
  EXPECT_EQ(memory[0xB0], 0xF6);
  EXPECT_EQ(memory[0xB1], 0x09);
  EXPECT_TRUE(SectionChecksumValid(RegionOf(memory, regions::kSectionA)));
  EXPECT_TRUE(SectionChecksumValid(RegionOf(memory, regions::kProfile)));
  EXPECT_TRUE(SectionChecksumValid(RegionOf(memory, regions::kFireKey)));
}

// Only `flows.Start` runs here, with no connect check, so there is no device. Each of the six main
// buttons shows a plain Str020 without the "box:" prefix and sends nothing. Save does not create
// its file.
TEST(ConfigFlowsTest, ButtonsWithoutDeviceShowStr020AndDoNothingElse) {
  AppRig app;
  app.flows.Start();
  EXPECT_EQ(app.flows.BtnApplyClick(), FlowOutcome::kNoDevice);
  EXPECT_EQ(app.flows.BtnConfirmClick(), FlowOutcome::kNoDevice);
  EXPECT_EQ(app.flows.ResetClick(2), FlowOutcome::kNoDevice);
  EXPECT_EQ(app.flows.BtnReadClick(), FlowOutcome::kNoDevice);
  app.ui.profile_path = app.folder.path() / "p.bin";
  EXPECT_EQ(app.flows.BtnSaveClick(), FlowOutcome::kNoDevice);
  EXPECT_EQ(app.flows.BtnLoadClick(), FlowOutcome::kNoDevice);
  EXPECT_EQ(app.ui.messages, std::vector<std::string>(6, "Str020"));
  EXPECT_EQ(app.flows.BtnDefaultClick(), FlowOutcome::kNoDevice);
  EXPECT_EQ(app.ui.messages.size(), 6u);  // the engineer page's button stays silent
  EXPECT_FALSE(app.ui.window_closed);
  EXPECT_FALSE(std::filesystem::exists(app.folder.path() / "p.bin"));
  EXPECT_TRUE(app.Commands().empty());
}

// Confirm runs the apply, then closes the window and releases the device.
TEST(ConfigFlowsTest, ConfirmAppliesThenClosesTheWindow) {
  AppRig app;
  app.Start();
  ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone);
  EXPECT_EQ(app.flows.BtnConfirmClick(), FlowOutcome::kDone);
  EXPECT_TRUE(app.ui.window_closed);
  EXPECT_FALSE(app.link.has_device());
}

// Cfg2's file is missing, so reset 2 writes image 1, not image 2, and verifies it. Byte 0x700 is
// cleared, the fire area counts as loaded, and the editors show image 1's seven levels.
TEST(ConfigFlowsTest, ResetWithoutItsFileWritesImageOneVerified) {
  DataBuf changed = BuiltinImage(2);
  changed[0x700] = 0x55;  // a macro page byte a reset must clear
  AppRig app({}, changed);
  app.Start();
  ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone);
  EXPECT_EQ(app.flows.ResetClick(2), FlowOutcome::kDone);
  EXPECT_EQ(app.mouse.memory(), BuiltinImage(1));
  EXPECT_TRUE(app.state.fire_area_loaded);
  EXPECT_EQ(app.state.editors.dpi.count(), 7);
  EXPECT_TRUE(app.state.presence_timer_running);
}

// The "stuck=0x10:all" fault makes byte 0x10 keep 0x55 through every write, so the reset's verify
// fails with a plain Str109. The presence timer keeps running and the editor is not covered.
TEST(ConfigFlowsTest, ResetThatDoesNotStickShowsStr109) {
  DataBuf changed = BuiltinImage(1);
  changed[0x10] = 0x55;
  AppRig app(ParseFaults("stuck=0x10:all"), changed);
  app.Start();
  ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone);
  EXPECT_EQ(app.flows.ResetClick(1), FlowOutcome::kVerifyFailed);
  EXPECT_EQ(app.ui.messages, std::vector<std::string>{"Str109"});
  EXPECT_EQ(app.mouse.memory()[0x10], 0x55);
  EXPECT_TRUE(app.state.presence_timer_running);
  EXPECT_FALSE(app.ui.overlays);
}

TEST(ConfigFlowsTest, AShortResetFileReplacesOnlyTheBytesItHasAndKeepsTheMousesOwn) {
  // The mouse holds macros past the file's end; the partial read left 0xFF placeholders there.
  DataBuf mouse = BuiltinImage(1);
  mouse[0x100] = 0x42;
  mouse[0x5FF] = 0x24;
  AppRig app({}, mouse);
  app.Start();
  ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone);
  // The file is the first 100 bytes of image 3. Reset writes those bytes as they are, without
  // repairing the check that the five-level change breaks.
  std::vector<std::uint8_t> short_file(BuiltinImage(3).begin(), BuiltinImage(3).begin() + 100);
  short_file[0x02] = 0x05;  // five DPI levels; section A's checksum is then wrong
  WriteBytes(app.folder.path() / "ZELT30qData_Cfg3.bin", short_file);
  EXPECT_EQ(app.flows.ResetClick(3), FlowOutcome::kDone);
  // Bytes from 100 on, including 0x100 and 0x5FF, are the mouse's own. Reset must have read them
  // in place of the partial read's 0xFF placeholders.
  DataBuf expected = mouse;
  std::copy(short_file.begin(), short_file.end(), expected.begin());
  EXPECT_EQ(app.mouse.memory(), expected);
  EXPECT_EQ(app.state.data_buf, expected);

  // When the rest cannot be read, nothing is written and the editor's image is not applied.
  AppRig failing({}, mouse);
  failing.Start();
  ASSERT_EQ(failing.flows.ReadDevInfo(false), FlowOutcome::kDone);
  WriteBytes(failing.folder.path() / "ZELT30qData_Cfg3.bin", short_file);
  failing.mouse.set_faults(ParseFaults("error=5:all"));
  EXPECT_EQ(failing.flows.ResetClick(3), FlowOutcome::kTransferFailed);
  EXPECT_EQ(failing.mouse.memory(), mouse);
  failing.mouse.set_faults({});
  EXPECT_EQ(failing.flows.BtnApplyClick(), FlowOutcome::kNotRead);
  EXPECT_EQ(failing.mouse.memory(), mouse);
}

// `ui.answer` starts out as no, so the first load stops at the question with `kNotWritten` and
// sends no commands. The question lists each check the file fails, one line per check.
TEST(ConfigFlowsTest, LoadedFileGoesOutUnchangedWhileTheEditorShowsRepairValues) {
  AppRig app;
  app.Start();
  ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone);
  DataBuf file = BuiltinImage(1);
  file[0x2F] ^= 0x01;  // section A checksum wrong
  file[0x100] = 0x42;
  const auto path = app.folder.path() / "profile.bin";
  WriteBytes(path, file);
  app.ui.profile_path = path;
  // The check that fails is asked about first; written only on a yes.
  app.mouse.ClearRequests();
  EXPECT_EQ(app.flows.BtnLoadClick(), FlowOutcome::kNotWritten);
  EXPECT_TRUE(app.Commands().empty());
  ASSERT_EQ(app.ui.messages.size(), 1u);
  EXPECT_EQ(app.ui.messages[0], "ask:" + path.string() +
                                    " did not pass the checks of a profile:\n- section A fails "
                                    "its check\nWrite it to the mouse anyway?");
  // On yes, the file goes out byte for byte, including its wrong check and 0x100. The editor and
  // the section A copy take repair values instead, with a level count of 4 rather than the file's
  // bytes.
  app.ui.answer = true;
  EXPECT_EQ(app.flows.BtnLoadClick(), FlowOutcome::kDone);
  EXPECT_EQ(app.mouse.memory(), file);
  EXPECT_EQ(app.state.copies.section_a[0x02], 0x04);  // the repair values' level count
  EXPECT_EQ(app.state.editors.dpi.count(), 4);
  EXPECT_TRUE(app.state.fire_area_loaded);
}

// Save after a partial read still writes the full image, bytes 0xFF and up included. So it reads
// the rest from the mouse before writing.
TEST(ConfigFlowsTest, ProfileSaveReadsEverythingAndWritesTheImage) {
  const DataBuf image = ImageWithMacroAndFireArea();
  AppRig app({}, image);
  app.Start();
  ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone);
  const auto path = app.folder.path() / "profile.bin";
  app.ui.profile_path = path;
  EXPECT_EQ(app.flows.BtnSaveClick(), FlowOutcome::kDone);
  const auto saved = ReadFileBytes(path, 4096);
  ASSERT_TRUE(saved) << saved.error().Text();
  EXPECT_EQ(*saved, std::vector<std::uint8_t>(image.begin(), image.end()));
}

// An unreadable profile file gives `kFileError` and one message starting with "file:", before any
// command is sent.
TEST(ConfigFlowsTest, ProfileFileThatCannotBeReadIsReportedAndNothingIsWritten) {
  AppRig app;
  app.Start();
  ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone);
  app.mouse.ClearRequests();
  app.ui.profile_path = app.folder.path() / "missing.bin";
  EXPECT_EQ(app.flows.BtnLoadClick(), FlowOutcome::kFileError);
  ASSERT_EQ(app.ui.messages.size(), 1u);
  EXPECT_EQ(app.ui.messages[0].rfind("file:", 0), 0u);
  EXPECT_TRUE(app.Commands().empty());
}

// The partial read leaves the fire copy at 0. The first `OpenFirePage` reads the area and sets
// `fire_area_loaded`; the second finds it set and sends nothing.
TEST(ConfigFlowsTest, FireAreaIsReadOnceWhenTheFirePageFirstOpens) {
  const DataBuf image = ImageWithMacroAndFireArea();
  AppRig app({}, image);
  app.Start();
  ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone);
  EXPECT_EQ(app.state.copies.fire_area[2], 0x00);
  EXPECT_EQ(app.flows.OpenFirePage(), FlowOutcome::kDone);
  EXPECT_TRUE(app.state.fire_area_loaded);
  EXPECT_EQ(app.state.copies.fire_area[2], 0xA1);
  EXPECT_EQ(app.state.copies.fire_records[2], 0xA1);
  app.mouse.ClearRequests();
  EXPECT_EQ(app.flows.OpenFirePage(), FlowOutcome::kDone);
  EXPECT_TRUE(app.Commands().empty());
}

// `EnterNoDevice` throws away edits by reloading image 1, which is why the count goes from 2 back
// to 7. It covers the editor, shows the two notice strings joined by "+", and leaves only the
// presence timer running.
TEST(ConfigFlowsTest, NoDeviceStateShowsImageOneCoveredWithTheNotice) {
  AppRig app;
  app.Start();
  ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone);
  app.state.editors.dpi.SetCount(2);
  app.flows.EnterNoDevice();
  EXPECT_EQ(app.state.editors.dpi.count(), 7);
  EXPECT_TRUE(app.ui.overlays);
  EXPECT_EQ(app.ui.messages, std::vector<std::string>{"Str100+Str101"});
  EXPECT_EQ(app.state.connection, ConnectionState::kNoDevice);
  EXPECT_TRUE(app.state.presence_timer_running);
  EXPECT_FALSE(app.state.startup_timer_running);
}

// ---- Driver-only mode ----

struct DriverRig : AppRig {
  // Mode 1 selects driver-only mode. The rig starts with image 1 in the mouse.
  DriverRig(VirtualMouseFaults faults = {})
      : AppRig(faults, BuiltinImage(1), SettingsWithMode(1)) {}

  // Keeps only the driver's write requests, as (address, length) in the order they were made.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> DriverWrites() const {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> writes;
    for (const auto& request : driver.requests()) {
      if (request.code == kDriverWriteRequest) writes.emplace_back(request.address, request.length);
    }
    return writes;
  }
};

// Connecting in driver mode sends the saved state record between the second identify and end, then
// a driver-id command. The editors follow that record: 0x83 & 0x7F gives current level 3, the same
// masking the apply test checks.
TEST(DriverFlowsTest, ConnectSendsTheStateRecordAndReadsTheDriverSections) {
  DriverRig app;
  DriverStateRecord record;
  record.bytes = {0x83, 0x23, 0x77, 0x05};
  ASSERT_TRUE(WriteDriverStateFile(app.folder.path(), record).ok());
  app.Start();
  EXPECT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone);
  EXPECT_EQ(app.Commands(), (std::vector<std::uint8_t>{kBegin, kIdentify, kIdentify, kDriverState,
                                                       kEnd, kDriverId}));
  EXPECT_EQ(app.mouse.driver_state(), record.bytes);
  EXPECT_TRUE(app.link.has_driver());
  EXPECT_EQ(app.state.editors.dpi.current_level(), 3);
  EXPECT_TRUE(app.state.editors.engineer.smoothing());
  EXPECT_EQ(app.state.connection, ConnectionState::kConnected);
  EXPECT_FALSE(app.ui.overlays);
  // The empty driver memory reads as zeros, which the checks repair.
  EXPECT_EQ(app.state.copies.section_b[0], 0x01);
}

// Without a state file, the record sent is the one taken from image 1.
TEST(DriverFlowsTest, ConnectWithoutAnyStateFileSendsImageOnesRecord) {
  DriverRig app;
  app.Start();
  EXPECT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone);
  EXPECT_EQ(app.mouse.driver_state(), (std::array<std::uint8_t, 4>{0x81, 0x42, 0x00, 0x04}));
}

// The "nodriverflag" fault makes the connect fail. A recovery then runs the same begin, identify,
// identify, and again stops before the state command and end.
TEST(DriverFlowsTest, ConnectFailureShowsStr020AndRunsTheRecoverySequence) {
  DriverRig app(ParseFaults("nodriverflag"));
  app.Start();
  EXPECT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDriverFailed);
  EXPECT_EQ(app.ui.messages, std::vector<std::string>{"box:Str020"});
  // The connect's three commands, then the recovery's three; the missing flag stops both.
  EXPECT_EQ(app.Commands(), (std::vector<std::uint8_t>{kBegin, kIdentify, kIdentify, kBegin,
                                                       kIdentify, kIdentify}));
  EXPECT_TRUE(app.state.presence_timer_running);
  EXPECT_FALSE(app.state.startup_timer_running);
}

// With a begin reply of 0xA5, the apply sends nothing after begin and reports `kSessionRefused`.
// The driver's five section writes still happen. The 0x100 write has length 0 and is still listed,
// ahead of the profile at 0x040.
TEST(DriverFlowsTest, ApplyWithBeginAnsweredA5SendsNothingMoreButWritesTheDriver) {
  DriverRig app;
  app.Start();
  ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone);
  VirtualMouseFaults faults = app.mouse.faults();
  faults.begin_reply = 0xA5;
  app.mouse.set_faults(faults);
  app.mouse.ClearRequests();
  // The state record never reached the mouse: the driver holds the sections, but the apply as a
  // whole did not happen.
  EXPECT_EQ(app.flows.BtnApplyClick(), FlowOutcome::kSessionRefused);
  EXPECT_EQ(app.Commands(), (std::vector<std::uint8_t>{kBegin}));
  // The connect only read; these are the apply's writes, all five of them, the macro records
  // before the profile whose codes point at them.
  EXPECT_EQ(app.DriverWrites(),
            (std::vector<std::pair<std::uint32_t, std::uint32_t>>{
                {0x030, 8}, {0x000, 48}, {0x0F0, 13}, {0x100, 0}, {0x040, 55}}));
}

// Level 2 shows in the low seven bits of both the record's first byte and driver byte 0x30. Byte
// 0x31 is 0xFF minus byte 0x30. The record sent, the state file and `state.driver_state` all
// agree.
TEST(DriverFlowsTest, ApplySendsTheStateRecordAndKeepsItInTheStateFile) {
  DriverRig app;
  app.Start();
  ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone);
  app.state.editors.dpi.SetCurrentLevel(2);
  app.mouse.ClearRequests();
  EXPECT_EQ(app.flows.BtnApplyClick(), FlowOutcome::kDone);
  EXPECT_EQ(app.Commands(),
            (std::vector<std::uint8_t>{kBegin, kIdentify, kIdentify, kDriverState, kEnd}));
  const auto state = ReadDriverStateRecord(app.folder.path());
  ASSERT_TRUE(state.ok() && state->has_value());
  EXPECT_EQ((*state)->bytes[0] & 0x7F, 2);
  EXPECT_EQ(app.mouse.driver_state(), (*state)->bytes);
  const auto memory = app.driver.memory();
  ASSERT_GE(memory.size(), 0x31u);
  EXPECT_EQ(memory[0x30] & 0x7F, 2);
  EXPECT_EQ(memory[0x31], 0xFF - memory[0x30]);
}

// The library macro "DA" is assigned to main-page button 5, giving code "060120". After the macro
// is edited, a second read brings back the old record. The next apply must still write the
// library's current lines.
TEST(DriverFlowsTest, TheMacroListReadFromTheDriverFollowsTheLibraryByName) {
  DriverRig app;
  app.MakeFirstLibraryMacro("DA", {"00", "3 FB05"});
  app.Start();
  ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone);
  ASSERT_EQ(AssignLibraryMacro(app.state, {ButtonView::kMainPage, 1, 5}, 0).code, "060120");
  ASSERT_EQ(app.flows.BtnApplyClick(), FlowOutcome::kDone);

  // The macro changes, then the driver is read again before the next apply (Read, a reconnect,
  // or another program's run): the list read back still carries the old record.
  ASSERT_TRUE(app.state.macro_editor.CommitRecordedLines({"00", "3 FB07"}).ok());
  ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone);
  ASSERT_EQ(app.flows.BtnApplyClick(), FlowOutcome::kDone);
  const auto memory = app.driver.memory();
  ASSERT_GE(memory.size(), 0x100u + 2048);
  // Bytes 0x123 and 0x124 hold FB 07 from the edited line, not the FB 05 of the record read back.
  EXPECT_EQ(memory[0x123], 0xFB);
  EXPECT_EQ(memory[0x124], 0x07);
}

// `ui.answer` is set because short files are asked about for their size. An empty file leaves
// driver memory and the state record as they were. A 48-byte section A with a fresh check replaces
// exactly the first 48 bytes.
TEST(DriverFlowsTest, AShortDriverModeFileKeepsTheDriversOwnSectionsBeyondIt) {
  DriverRig app;
  app.Start();
  ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone);
  app.state.editors.dpi.SetCount(5);
  ASSERT_EQ(app.flows.BtnApplyClick(), FlowOutcome::kDone);
  const auto driver_before = app.driver.memory();
  const auto state_before = app.state.driver_state.bytes;

  // An empty file changes nothing; a file of section A alone changes only section A. Both are
  // asked about (their size), and written on the yes.
  const auto path = app.folder.path() / "short.bin";
  app.ui.profile_path = path;
  app.ui.answer = true;
  WriteBytes(path, std::vector<std::uint8_t>{});
  EXPECT_EQ(app.flows.BtnLoadClick(), FlowOutcome::kDone);
  EXPECT_EQ(app.driver.memory(), driver_before);
  EXPECT_EQ(app.state.driver_state.bytes, state_before);

  std::vector<std::uint8_t> section_a(driver_before.begin(), driver_before.begin() + 48);
  section_a[0x02] = 3;  // three DPI levels
  WriteSectionChecksum(section_a);
  WriteBytes(path, section_a);
  EXPECT_EQ(app.flows.BtnLoadClick(), FlowOutcome::kDone);
  auto expected = driver_before;
  std::copy(section_a.begin(), section_a.end(), expected.begin());
  EXPECT_EQ(app.driver.memory(), expected);
  EXPECT_EQ(app.state.editors.dpi.count(), 3);
}

// The saved file is exactly `kDriverFileSize` bytes. A load restores sections A, B and the
// profile, bytes 0xF2 to 0xFC, the state record and the editors. The macro area is left alone, as
// the foreign 0x99 at 0x150 shows.
TEST(DriverFlowsTest, ProfileRoundTripRestoresSectionsAndStateButNotMacroRecords) {
  DriverRig app;
  app.Start();
  ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone);
  app.state.editors.dpi.SetCount(5);
  app.state.editors.dpi.SetCurrentLevel(1);
  app.state.editors.fire_key.SetContinuous(true);
  ASSERT_EQ(app.flows.BtnApplyClick(), FlowOutcome::kDone);
  const auto driver_before = app.driver.memory();
  const auto state_before = app.state.driver_state;

  const auto path = app.folder.path() / "driver-profile.bin";
  app.ui.profile_path = path;
  ASSERT_EQ(app.flows.BtnSaveClick(), FlowOutcome::kDone);
  const auto saved = ReadFileBytes(path, kDriverFileReadLimit);
  ASSERT_TRUE(saved) << saved.error().Text();
  EXPECT_EQ(saved->size(), kDriverFileSize);

  // Change everything, including a macro record the load must leave alone.
  app.state.editors.dpi.SetCount(2);
  app.state.editors.fire_key.SetContinuous(false);
  app.state.editors.dpi.SetCurrentLevel(0);
  ASSERT_EQ(app.flows.BtnApplyClick(), FlowOutcome::kDone);
  auto memory = app.driver.memory();
  // The resize makes sure index 0x150 exists before the foreign byte is placed there.
  memory.resize(std::max<std::size_t>(memory.size(), 0x200));
  memory[0x150] = 0x99;
  app.driver.set_memory(memory);

  ASSERT_EQ(app.flows.BtnLoadClick(), FlowOutcome::kDone);
  const auto after = app.driver.memory();
  for (const Region region : {regions::kSectionA, regions::kSectionB, regions::kProfile}) {
    EXPECT_TRUE(std::equal(after.begin() + region.offset,
                           after.begin() + region.offset + region.length,
                           driver_before.begin() + region.offset))
        << region.offset;
  }
  EXPECT_TRUE(std::equal(after.begin() + 0xF2, after.begin() + 0xFD, driver_before.begin() + 0xF2));
  EXPECT_EQ(after[0x150], 0x99);
  EXPECT_EQ(app.state.driver_state.bytes, state_before.bytes);
  EXPECT_EQ(app.state.editors.dpi.count(), 5);
  EXPECT_TRUE(app.state.editors.fire_key.continuous());
}

// In driver mode, a reset without its driver-mode file is `kFileMissing`. It sends no command,
// makes no driver request, shows no message and does not cover the editor.
TEST(DriverFlowsTest, ResetWithoutDriverModeFileDoesNothing) {
  DriverRig app;
  app.Start();
  ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone);
  app.mouse.ClearRequests();
  const std::size_t driver_requests = app.driver.requests().size();
  EXPECT_EQ(app.flows.ResetClick(1), FlowOutcome::kFileMissing);
  EXPECT_TRUE(app.ui.messages.empty());
  EXPECT_TRUE(app.Commands().empty());
  EXPECT_EQ(app.driver.requests().size(), driver_requests);
  EXPECT_FALSE(app.ui.overlays);
}

// In driver mode, importing a base macro is not offered. A 1024-byte file is refused as
// `kNotOffered`, and the macro pages are unchanged.
TEST(DriverFlowsTest, ImportBaseMacroIsNotOfferedAndChangesNothing) {
  DriverRig app;
  app.Start();
  ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone);
  app.mouse.ClearRequests();
  const auto pages = app.state.copies.macro_pages_a;
  EXPECT_FALSE(app.flows.BaseMacroImportOffered());
  const std::vector<std::uint8_t> file(1024, 0x41);
  EXPECT_EQ(app.flows.ImportBaseMacro(BaseMacroImport::FromBytes(file)), FlowOutcome::kNotOffered);
  EXPECT_EQ(app.state.copies.macro_pages_a, pages);
  EXPECT_TRUE(app.Commands().empty());
}

}  // namespace
}  // namespace zelt
