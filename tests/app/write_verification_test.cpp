// Every flow that writes the configuration reads back what it wrote. A byte that does not take is
// written again; one that still does not take fails the flow with "Str109", its address named
// in the flow's failure. Also where the read-back sits in the session, and what a write that
// fails part-way in driver-only mode says it left behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/fire_page_flows.h"
#include "config/builtin_images.h"
#include "config/profile_files.h"
#include "macros/macro_name_field.h"
#include "support/app_rig.h"
#include "util/file_io.h"
#include "util/hex.h"

namespace zelt {
namespace {

using test_support::AppRig;
using test_support::Byte;
using test_support::ParseFaults;
using test_support::SettingsWithMode;

// Image 1 with a fire record that has every event the fire page edits.
DataBuf ImageWithFireRecord() {
  DataBuf image = BuiltinImage(1);
  const auto record = *ParseHexBytes("00 0C FD 02 A1 FA 05 FB 00 FE 0C 21 FC 97");
  std::copy(record.begin(), record.end(), image.begin() + 0x500);
  return image;
}

// A 256-byte base macro file: slot 1 named `name`, with an empty record.
std::vector<std::uint8_t> BaseMacroFile(std::string_view name) {
  std::vector<std::uint8_t> file(256, 0);
  const auto field = EncodeMacroName(name).value();
  std::copy(field.begin(), field.end(), file.begin());
  return file;
}

struct WriteCase {
  const char* name;
  const char* stuck;    // the address the mouse keeps; the flow changes its byte
  const char* address;  // the write the failure names
  std::function<FlowOutcome(AppRig&, FirePageFlows&)> run;
};

const std::vector<WriteCase>& WriteCases() {
  static const std::vector<WriteCase> cases = {
      {"apply", "0x02", "write 0x002",
       [](AppRig& app, FirePageFlows&) {
         app.state.editors.dpi.SetCount(5);
         return app.flows.BtnApplyClick();
       }},
      {"apply's fire area", "0x50A", "write 0x50a",
       [](AppRig& app, FirePageFlows& fire) {
         fire.Open();
         app.state.fire_page.EditField(1, FireField::kInterval, "1000");
         return app.flows.BtnApplyClick();
       }},
      {"fire confirm", "0x503", "write 0x503",
       [](AppRig& app, FirePageFlows& fire) {
         fire.Open();
         app.state.fire_page.EditField(1, FireField::kCount, "5");
         return fire.Confirm(6);
       }},
      {"fire import", "0x5F0", "write 0x5f0",
       [](AppRig& app, FirePageFlows& fire) {
         fire.Open();
         const auto file = app.folder.path() / "fire.bin";
         const DataBuf memory = app.mouse.memory();
         std::vector<std::uint8_t> image(memory.begin() + 0x500, memory.begin() + 0x600);
         image[0xF0] = 0x77;
         EXPECT_TRUE(WriteFileAtomic(file, image));
         return app.flows.ImportFireMacro(file);
       }},
      {"import base", "0x101", "write 0x101",
       [](AppRig& app, FirePageFlows&) {
         return app.flows.ImportBaseMacro(BaseMacroImport::FromBytes(BaseMacroFile("Burst")));
       }},
      {"load profile", "0x02", "write 0x002",
       [](AppRig& app, FirePageFlows&) {
         DataBuf file = BuiltinImage(1);
         file[0x02] = 3;
         WriteSectionChecksum(RegionOf(file, regions::kSectionA));
         app.ui.profile_path = app.folder.path() / "p.bin";
         EXPECT_TRUE(WriteFileAtomic(*app.ui.profile_path, file));
         return app.flows.BtnLoadClick();
       }},
  };
  return cases;
}

TEST(WriteVerification, AByteTheMouseDoesNotKeepFailsTheFlowWithStr109AndItsAddress) {
  for (const WriteCase& c : WriteCases()) {
    AppRig app(ParseFaults(std::string("stuck=") + c.stuck), ImageWithFireRecord());
    FirePageFlows fire(app.state, app.flows, app.ui);
    app.Start();
    ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone) << c.name;
    const std::uint8_t kept = app.mouse.memory()[*ParseNumber(c.stuck)];
    EXPECT_EQ(c.run(app, fire), FlowOutcome::kVerifyFailed) << c.name;
    EXPECT_EQ(app.ui.messages, std::vector<std::string>{"Str109"}) << c.name;
    ASSERT_TRUE(app.flows.failure().has_value()) << c.name;
    EXPECT_EQ(app.flows.failure()->call, c.address) << c.name;
    EXPECT_EQ(app.mouse.memory()[*ParseNumber(c.stuck)], kept) << c.name;
    // The session was closed all the same, and the editor is not covered.
    const auto commands = app.Commands();
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(commands[commands.size() - 2], Byte(Command::SystemReloadCmd)) << c.name;
    EXPECT_EQ(commands.back(), Byte(Command::EndSessionCmd)) << c.name;
    EXPECT_FALSE(app.ui.overlays) << c.name;
  }
}

TEST(WriteVerification, AByteThatTakesWhenWrittenAgainLetsTheFlowSucceed) {
  for (const WriteCase& c : WriteCases()) {
    AppRig app(ParseFaults(std::string("stuck=") + c.stuck + ":1"), ImageWithFireRecord());
    FirePageFlows fire(app.state, app.flows, app.ui);
    app.Start();
    ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone) << c.name;
    EXPECT_EQ(c.run(app, fire), FlowOutcome::kDone) << c.name;
    EXPECT_TRUE(app.ui.messages.empty()) << c.name;
    // The one-byte rewrite of the address that did not take.
    const auto address = static_cast<int>(*ParseNumber(c.stuck));
    const auto writes = app.WriteAddresses();
    EXPECT_NE(std::find(writes.begin(), writes.end(), std::pair(address, 1)), writes.end())
        << c.name;
  }
}

TEST(WriteVerification, AConfirmThatDidNotTakeKeepsTheWindowOpen) {
  AppRig app(ParseFaults("stuck=0x02"));
  app.Start();
  ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone);
  app.state.editors.dpi.SetCount(5);
  EXPECT_EQ(app.flows.BtnConfirmClick(), FlowOutcome::kVerifyFailed);
  EXPECT_EQ(app.ui.messages, std::vector<std::string>{"Str109"});
  EXPECT_FALSE(app.ui.window_closed);
  EXPECT_TRUE(app.link.has_device());
}

// The apply's commands are the same as before, each write followed by the read of its range, all
// inside the session.
TEST(WriteVerification, TheApplyReadsEachWriteBackInsideTheSession) {
  AppRig app;
  app.Start();
  ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone);
  app.mouse.ClearRequests();
  ASSERT_EQ(app.flows.BtnApplyClick(), FlowOutcome::kDone);
  std::vector<std::uint8_t> expected = {Byte(Command::BeginSessionCmd), Byte(Command::IdentifyCmd),
                                        Byte(Command::SetWriteAddressCmd)};
  expected.insert(expected.end(), 43, Byte(Command::WriteDataCmd));
  expected.push_back(Byte(Command::SetReadAddressCmd));
  expected.insert(expected.end(), 43, Byte(Command::ReadDataCmd));
  expected.push_back(Byte(Command::SystemReloadCmd));
  expected.push_back(Byte(Command::EndSessionCmd));
  EXPECT_EQ(app.Commands(), expected);
  const auto requests = app.mouse.requests();
  EXPECT_EQ(requests[2], (Report{4, 6, 0x00, 0x00, 0xFF, 0x00, 0, 0}));
  EXPECT_EQ(requests[46], (Report{4, 4, 0x00, 0x00, 0xFF, 0x00, 0, 0}));
}

// Import Base with a file shorter than the four pages writes what the file has; the mouse's other
// slots stay, and the editor shows them as the mouse holds them.
TEST(ImportBaseMacro, AShortFileReplacesOnlyTheBytesItHas) {
  DataBuf mouse = BuiltinImage(1);
  for (int slot = 2; slot <= 4; ++slot) {
    const auto field = EncodeMacroName("Slot " + std::to_string(slot)).value();
    std::copy(field.begin(), field.end(), mouse.begin() + 0x100 * slot);
  }
  AppRig app({}, mouse);
  app.Start();
  ASSERT_EQ(app.flows.ReadDevInfo(false), FlowOutcome::kDone);  // a partial read: no pages
  app.mouse.ClearRequests();
  EXPECT_EQ(app.flows.ImportBaseMacro(BaseMacroImport::FromBytes(BaseMacroFile("Burst"))),
            FlowOutcome::kDone);
  EXPECT_EQ(app.WriteAddresses(), (std::vector<std::pair<int, int>>{{0x100, 256}}));
  DataBuf expected = mouse;
  const auto file = BaseMacroFile("Burst");
  std::copy(file.begin(), file.end(), expected.begin() + 0x100);
  EXPECT_EQ(app.mouse.memory(), expected);
  EXPECT_EQ(app.state.macro_slots.slot_names()[0], "Burst");
  EXPECT_EQ(app.state.macro_slots.slot_names()[2], "Slot 3");

  // An empty file writes nothing.
  app.mouse.ClearRequests();
  EXPECT_EQ(app.flows.ImportBaseMacro(BaseMacroImport::FromBytes({})), FlowOutcome::kDone);
  EXPECT_TRUE(app.WriteAddresses().empty());
  EXPECT_EQ(app.mouse.memory(), expected);
}

// ---- Driver-only mode ----

struct DriverRig : AppRig {
  explicit DriverRig(VirtualMouseFaults faults = {})
      : AppRig(faults, BuiltinImage(1), SettingsWithMode(1)) {
    Start();
    EXPECT_EQ(flows.ReadDevInfo(false), FlowOutcome::kDone);
  }
};

TEST(DriverWriteVerification, ADriverByteThatDoesNotTakeFailsTheApplyAndSaysWhatTheDriverTook) {
  DriverRig app(ParseFaults("driverstuck=0x02"));
  app.state.editors.dpi.SetCount(5);
  EXPECT_EQ(app.flows.BtnApplyClick(), FlowOutcome::kVerifyFailed);
  EXPECT_EQ(app.ui.messages, std::vector<std::string>{"Str109"});
  ASSERT_TRUE(app.flows.failure().has_value());
  EXPECT_EQ(app.flows.failure()->Text(),
            "section A: filter driver write 0x0002: the filter driver keeps 0x00 where 0x05 was "
            "written, after 3 rewrites (1 byte did not take); the filter driver took section B; "
            "not written: fire key, macro records, profile");
}

TEST(DriverWriteVerification, AFailingDriverNamesWhatItTookAndNeverGetsACodeBeforeItsElement) {
  const std::size_t connect_requests = DriverRig().driver.requests().size();
  // Each part is a write and its read-back, except the empty macro list's write of length 0.
  const std::size_t requests_before_part[] = {0, 2, 4, 6, 7};
  const char* took[] = {"nothing", "section B", "section B, section A",
                        "section B, section A, fire key",
                        "section B, section A, fire key, macro records"};
  for (std::size_t taken = 0; taken < std::size(took); ++taken) {
    DriverRig app(ParseFaults("driverfail=" +
                              std::to_string(connect_requests + requests_before_part[taken])));
    app.state.editors.dpi.SetCount(5);
    EXPECT_EQ(app.flows.BtnApplyClick(), FlowOutcome::kDriverFailed) << taken;
    ASSERT_TRUE(app.flows.failure().has_value());
    EXPECT_NE(
        app.flows.failure()->Text().find(std::string("the filter driver took ") + took[taken]),
        std::string::npos)
        << app.flows.failure()->Text();
    // The profile, which holds the codes that play the macro records, comes last.
    const auto requests = app.driver.requests();
    const bool profile_written =
        std::any_of(requests.begin(), requests.end(), [](const auto& request) {
          return request.code == kDriverWriteRequest && request.address == regions::kProfile.offset;
        });
    EXPECT_EQ(profile_written, taken == 4) << taken;
  }
}

TEST(DriverWriteVerification, AStateFileThatCannotBeWrittenChangesNothing) {
  DriverRig app;
  const auto driver_before = app.driver.memory();
  const auto state_before = app.mouse.driver_state();
  // The state file's place is taken by a folder: it cannot be replaced.
  std::filesystem::remove(app.folder.path() / kStateFileName);
  std::filesystem::create_directory(app.folder.path() / kStateFileName);
  app.state.editors.dpi.SetCount(5);
  app.state.editors.dpi.SetCurrentLevel(1);
  app.mouse.ClearRequests();
  EXPECT_EQ(app.flows.BtnApplyClick(), FlowOutcome::kFileError);
  ASSERT_EQ(app.ui.messages.size(), 1u);
  EXPECT_NE(app.ui.messages[0].find("nothing was written to the mouse or the filter driver"),
            std::string::npos)
      << app.ui.messages[0];
  EXPECT_EQ(app.driver.memory(), driver_before);
  EXPECT_EQ(app.mouse.driver_state(), state_before);
  EXPECT_EQ(app.Commands(),
            (std::vector<std::uint8_t>{Byte(Command::BeginSessionCmd), Byte(Command::IdentifyCmd),
                                       Byte(Command::IdentifyCmd), Byte(Command::EndSessionCmd)}));
}

}  // namespace
}  // namespace zelt
