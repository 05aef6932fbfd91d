// The flows of driver-only mode: the configuration lives in the filter driver and in the
// driver-mode files; the mouse is told only the state record, inside a driver session.

#include <string>

#include "app/editor_models.h"
#include "app/storage_flows.h"
#include "config/builtin_images.h"
#include "config/profile_files.h"
#include "device/filter_driver.h"
#include "util/file_io.h"

namespace zelt {
namespace {

constexpr std::uint8_t kDriverIdentifyP1 = 0x5A;
constexpr std::uint8_t kDriverIdentifyP2 = 0xD9;

LightingFamily FamilyOfIdentifyByte(std::uint8_t byte3) {
  if (byte3 < 0x40) return LightingFamily::kSynchronous;
  if (byte3 < 0x80) return LightingFamily::kBreathing;
  if (byte3 < 0xC0) return LightingFamily::kTwoColour;
  return LightingFamily::kFlowing;
}

const Error kNoDriver{"filter driver", "not open"};

// Where the sections of a driver-mode file end (the fire key block is the last of them).
constexpr std::size_t kDriverFileSectionsEnd = kDriverFireKeyAddress + kDriverFireKeyBlockSize;

class DriverFlows final : public StorageFlows {
 public:
  explicit DriverFlows(FlowContext& context) : c_(context) {}

  // The driver-only connect.
  FlowOutcome Connect(bool /*full_read*/) override {
    AppState& state = c_.state;
    DeviceLink& link = c_.link;
    state.driver_macros.Clear();
    Report reply{};
    if (!OpenDriverSession(kDriverIdentifyP2, &reply)) return ConnectFailed();
    const LightingFamily family = FamilyOfIdentifyByte(reply[3]);
    state.models->lighting.TakeKind(family);

    auto record = ReadDriverStateRecord(state.macro_folder);
    if (!record) return StateFileUnreadable(record.error());
    // Without a state file or default file 1: image 1's settings, as the editor shows them
    // without a mouse.
    state.driver_state = record->value_or(DriverStateFromImage(BuiltinImage(1)));
    const auto& state_bytes = state.driver_state.bytes;
    (void)link.SendCommand(Command::DriverStateCmd, state_bytes[0], state_bytes[1], state_bytes[2],
                           state_bytes[3]);
    if (!link.SendCommand(Command::EndSessionCmd)) return ConnectFailed();

    c_.SetTimer(PresenceTimer::kPresence, false);
    c_.ui.ShowOverlays();
    Report id_reply{};
    if (!link.SendCommand(Command::DriverIdCmd, id_reply)) {
      c_.ui.HideProgress();
      return ConnectFailed();
    }
    const auto driver_id = static_cast<std::uint16_t>(id_reply[1] << 8 | id_reply[2]);
    if (!link.OpenDriverDevice(driver_id)) {
      c_.ui.HideProgress();
      return ConnectFailed();
    }

    c_.ui.ShowProgress();
    Status read = ReadSections();
    c_.ui.HideProgress();
    if (read) {
      c_.ReloadEditors([&] {
        state.editors.ReadDriverFrom(state.copies, state.driver_state, family);
        read = state.driver_macros.ReadFromDriver(*link.driver(), state.Codes());
        // The library may have changed since the driver got these macros (before this connect,
        // or in another program): the list follows it by name at once, as after every library
        // save, so the next apply writes the library's macros.
        state.driver_macros.RefreshDriverWriteMacro(state.macro_library);
        c_.RefreshCaptionsAndAim();
      });
      c_.RefreshPointerSettings();
    }
    // Requests that fail are not shown in the window; the editor stays covered and nothing of it
    // is written back.
    c_.Check(read);
    state.read_failed = !read;
    c_.EndFlow();
    state.connection = read ? ConnectionState::kConnected : ConnectionState::kReadFailed;
    return read ? FlowOutcome::kDone : FlowOutcome::kDriverFailed;
  }

  FlowOutcome Apply() override {
    c_.BeginFlow();
    AppState& state = c_.state;
    WorkingCopies& copies = state.copies;
    c_.PutAimKeyCodes();
    WriteSectionChecksum(copies.profile);
    state.editors.WriteDriverTo(copies, state.driver_state);
    WriteSectionChecksum(copies.section_a);

    const FlowOutcome commands = ApplyCommands();
    // A state record that could not be kept stops the apply before anything changed.
    const FlowOutcome written =
        commands == FlowOutcome::kFileError ? commands : WriteSections(/*from_file=*/false);
    c_.EndFlow();
    return written == FlowOutcome::kDone ? commands : written;
  }

  FlowOutcome Reset(int default_number) override {
    return LoadDriverModeFile(c_.state.macro_folder / DriverResetFileName(default_number),
                              FlowOutcome::kFileMissing, /*checked=*/false);
  }

  FlowOutcome SaveProfile(const std::filesystem::path& target) override {
    const FlowOutcome connect = Connect(true);
    if (connect != FlowOutcome::kDone) return connect;
    std::vector<std::uint8_t> bytes(kDriverFileSize, 0);
    if (!c_.Check(ReadDriver(0, bytes))) return FlowOutcome::kDriverFailed;
    std::copy(c_.state.driver_state.bytes.begin(), c_.state.driver_state.bytes.end(),
              bytes.begin() + kDriverStateAddress);
    return c_.WriteProfileFile(target, bytes);
  }

  FlowOutcome LoadProfile(const std::filesystem::path& source) override {
    return LoadDriverModeFile(source, FlowOutcome::kFileError, /*checked=*/true);
  }

 private:
  // Begin answered 0xA6, then identify answered 0xAA: the opening of every driver-only exchange.
  bool BeginDriverSession() {
    Report reply{};
    return c_.link.SendCommand(Command::BeginSessionCmd, reply) &&
           reply[1] == kBeginSessionSignature && c_.link.SendCommand(Command::IdentifyCmd, reply) &&
           reply[1] == kIdentifySignature;
  }

  // That opening, then the identify 0x5A form with the driver flag; the last reply.
  bool OpenDriverSession(std::uint8_t second_identify_p2, Report* last_reply) {
    if (!BeginDriverSession()) return false;
    if (!c_.link.SendCommand(Command::IdentifyCmd, *last_reply, kDriverIdentifyP1,
                             second_identify_p2)) {
      return false;
    }
    return (last_reply->at(2) & kDriverFormFlag) != 0;
  }

  // The failure path: "Str020", the timers, then the recovery sequence that closes a session the
  // driver may still hold open.
  FlowOutcome ConnectFailed() {
    // Nothing was read: what the editor shows is not the driver's, so no apply writes it.
    c_.state.read_failed = true;
    c_.ui.ShowMessageBox("Str020");
    c_.WatchFromNowOn();
    Report reply{};
    if (OpenDriverSession(0, &reply)) {
      (void)c_.link.SendCommand(Command::SystemReloadCmd);
      (void)c_.link.SendCommand(Command::EndSessionCmd);
    }
    return FlowOutcome::kDriverFailed;
  }

  // A state file that is there but cannot be read (a folder, a FIFO, a link loop) is shown and
  // left alone; the session is ended and nothing is read.
  FlowOutcome StateFileUnreadable(const Error& error) {
    c_.state.read_failed = true;
    c_.ui.ShowFileError(error.Text());
    (void)c_.link.SendCommand(Command::EndSessionCmd);
    c_.WatchFromNowOn();
    c_.state.connection = ConnectionState::kReadFailed;
    return FlowOutcome::kFileError;
  }

  // The command part of the driver apply: the state record to the mouse, and to the state file
  // when the driver flag answered. Done, or what kept it from being done.
  FlowOutcome ApplyCommands() {
    DeviceLink& link = c_.link;
    if (!BeginDriverSession()) return FlowOutcome::kSessionRefused;
    FlowOutcome outcome = FlowOutcome::kSessionRefused;
    if (link.SendCommand(Command::IdentifyCmd, kDriverIdentifyP1, kDriverIdentifyP2)) {
      // The record reaches the next connect through the file, so the file comes first: a record
      // that cannot be kept is not sent, and the flow stops before anything changed.
      if (Status saved = WriteDriverStateFile(c_.state.macro_folder, c_.state.driver_state);
          !saved) {
        c_.ui.ShowFileError(saved.error().Text() +
                            " (nothing was written to the mouse or the filter driver)");
        outcome = FlowOutcome::kFileError;
      } else {
        const auto& bytes = c_.state.driver_state.bytes;
        outcome = link.SendCommand(Command::DriverStateCmd, bytes[0], bytes[1], bytes[2], bytes[3])
                      ? FlowOutcome::kDone
                      : FlowOutcome::kSessionRefused;
      }
    }
    const Status ended = link.SendCommand(Command::EndSessionCmd);
    if (outcome == FlowOutcome::kDone && !c_.Check(ended)) {
      outcome = FlowOutcome::kSessionNotClosed;
    }
    return outcome;
  }

  // The configuration into the driver, each part read back and compared: sections B and A, then
  // from a driver-mode file the profile and the fire key block, else the fire key block, the
  // macro records and the profile, so that no code reaches the driver before the element it
  // plays. Ends at the first part that fails; its error says which parts the driver took.
  FlowOutcome WriteSections(bool from_file) {
    DriverHandle* driver = c_.link.driver();
    if (!driver) return c_.WriteOutcome(kNoDriver, FlowOutcome::kDriverFailed);
    const WorkingCopies& copies = c_.state.copies;
    std::array<std::uint8_t, kDriverFireKeyBlockSize> fire_key_block{};
    std::copy(copies.fire_key.begin(), copies.fire_key.end(),
              fire_key_block.begin() + kDriverFireKeyLead);
    const std::vector<std::uint8_t> macros = c_.state.driver_macros.Bytes();
    struct Part {
      const char* name;
      std::uint32_t address;
      std::span<const std::uint8_t> bytes;
    };
    const Part section_b{"section B", regions::kSectionB.offset, copies.section_b};
    const Part section_a{"section A", regions::kSectionA.offset, copies.section_a};
    const Part fire_key{"fire key", kDriverFireKeyAddress, fire_key_block};
    const Part profile{"profile", regions::kProfile.offset, copies.profile};
    const Part macro_records{"macro records", kDriverMacroBase, macros};
    const std::vector<Part> parts =
        from_file ? std::vector<Part>{section_b, section_a, profile, fire_key}
                  : std::vector<Part>{section_b, section_a, fire_key, macro_records, profile};
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const Status written = DriverWriteVerified(*driver, parts[i].address, parts[i].bytes);
      if (written) continue;
      std::string took;
      std::string left;
      for (std::size_t j = 0; j < parts.size(); ++j) {
        if (j == i) continue;
        std::string& list = j < i ? took : left;
        list += (list.empty() ? "" : ", ") + std::string(parts[j].name);
      }
      const Error& error = written.error();
      return c_.WriteOutcome(
          Error{parts[i].name,
                error.Text() + "; the filter driver took " + (took.empty() ? "nothing" : took) +
                    (left.empty() ? "" : "; not written: " + left),
                error.kind},
          FlowOutcome::kDriverFailed);
    }
    return FlowOutcome::kDone;
  }

  // Sections A, B and the profile, each followed by its check, then the fire key block. Ends at
  // the first request that fails.
  Status ReadSections() {
    WorkingCopies& copies = c_.state.copies;
    if (Status read = ReadDriver(regions::kSectionA.offset, copies.section_a); !read) return read;
    CheckParameterASection(copies.section_a);
    if (Status read = ReadDriver(regions::kSectionB.offset, copies.section_b); !read) return read;
    CheckParameterBSection(copies.section_b);
    if (Status read = ReadDriver(regions::kProfile.offset, copies.profile); !read) return read;
    CheckProfileSection(copies.profile);
    std::array<std::uint8_t, kDriverFireKeyBlockSize> fire_key_block{};
    if (Status read = ReadDriver(kDriverFireKeyAddress, fire_key_block); !read) return read;
    std::copy(fire_key_block.begin() + kDriverFireKeyLead, fire_key_block.end(),
              copies.fire_key.begin());
    return Ok();
  }

  // A read request to the driver the connect opened; an error when none is open.
  Status ReadDriver(std::uint32_t address, std::span<std::uint8_t> bytes) {
    DriverHandle* driver = c_.link.driver();
    return driver ? DriverRead(*driver, address, bytes) : Status(kNoDriver);
  }

  // `TLDefaultDriverParameter`: a driver-mode file's sections and state record into the driver,
  // the state to the mouse, then a fresh connect. `when_missing` is what a missing file gives; a
  // `checked` file (the user's profile) that fails its checks is written only when the user says
  // so.
  FlowOutcome LoadDriverModeFile(const std::filesystem::path& path, FlowOutcome when_missing,
                                 bool checked) {
    const auto kind = InspectPath(path);
    if (kind == PathKind::kMissing) {
      if (when_missing == FlowOutcome::kFileError) {
        c_.ui.ShowFileError("cannot open " + path.string() + ": No such file or directory");
      }
      return when_missing;
    }
    // One byte past what a reader uses tells a file that is too long.
    auto bytes = kind ? ReadFileBytes(path, kDriverFileReadLimit + 1) : kind.error();
    if (!bytes) {
      c_.ui.ShowFileError(bytes.error().Text());
      return FlowOutcome::kFileError;
    }
    if (checked && !c_.ProfileMayBeWritten(path, CheckDriverModeFile(*bytes), std::nullopt,
                                           "the filter driver")) {
      return FlowOutcome::kNotWritten;
    }
    bytes->resize(std::min(bytes->size(), kDriverFileReadLimit));
    c_.BeginFlow();
    const FlowOutcome outcome = PutDriverModeFile(std::move(*bytes));
    c_.EndFlow();
    return outcome;
  }

  FlowOutcome PutDriverModeFile(std::vector<std::uint8_t> bytes) {
    // A short file holds only the first of the sections; the others stay the driver's own (and
    // the state record the current one), never the zeros past the file's end.
    if (bytes.size() < kDriverFileSectionsEnd) {
      std::vector<std::uint8_t> own(kDriverFileSectionsEnd, 0);
      if (!c_.Check(ReadDriver(0, own))) return FlowOutcome::kDriverFailed;
      const auto& record = c_.state.driver_state.bytes;
      std::copy(record.begin(), record.end(), own.begin() + kDriverStateAddress);
      std::copy(bytes.begin(), bytes.end(), own.begin());
      bytes = std::move(own);
    }
    const DriverModeSections sections = ParseDriverModeFile(bytes);
    WorkingCopies& copies = c_.state.copies;
    copies.section_a = sections.section_a;
    copies.section_b = sections.section_b;
    copies.profile = sections.profile;
    copies.fire_key = sections.fire_key;
    c_.state.driver_state = sections.state;
    // Until the connect below reads the driver back, the editor does not show what it holds.
    c_.state.read_failed = true;
    // The state record first: one that cannot be kept stops the load before the driver changed,
    // and the connect shows what the driver still holds.
    const FlowOutcome commands = ApplyCommands();
    if (commands == FlowOutcome::kFileError) {
      (void)Connect(true);
      return commands;
    }
    if (const FlowOutcome written = WriteSections(/*from_file=*/true);
        written != FlowOutcome::kDone) {
      return written;
    }
    const FlowOutcome connect = Connect(true);
    return connect == FlowOutcome::kDone ? commands : connect;
  }

  FlowContext& c_;
};

}  // namespace

std::unique_ptr<StorageFlows> MakeDriverFlows(FlowContext& context) {
  return std::make_unique<DriverFlows>(context);
}

}  // namespace zelt
