// The flows of EEPROM mode: the configuration lives in the mouse's 2048-byte memory, read and
// written in block transfers inside a command session.

#include <string>

#include "app/editor_models.h"
#include "app/page_navigation.h"
#include "app/storage_flows.h"
#include "config/builtin_images.h"
#include "config/profile_files.h"
#include "device/device_memory.h"
#include "util/file_io.h"

namespace zelt {
namespace {

// The vendor and product codes in the mouse's memory; false when they could not be read.
bool ReadCodes(FlowContext& c, std::array<std::uint8_t, 2>& codes) {
  return c.Check(
      ReadMemoryQuiet(c.link, c.ui, regions::kCodes.offset, regions::kCodes.length, codes));
}

// The mouse's codes are not ones this program may configure: the handle stays open, nothing is
// read, "Str107" is shown.
FlowOutcome RefuseCodes(FlowContext& c) {
  c.SetTimer(PresenceTimer::kPresence, false);
  const FlowOutcome outcome = c.CloseSessionAfter(FlowOutcome::kCodesRefused);
  c.ui.ShowMessageBox("Str107");
  c.WatchFromNowOn();
  c.state.connection = ConnectionState::kRefused;
  return outcome;
}

// The mouse is not ready or its memory type is unknown: its handle is dropped, "Str020" shown.
FlowOutcome DropUnreadyMouse(FlowContext& c) {
  const FlowOutcome outcome = c.CloseSessionAfter(FlowOutcome::kNotReady);
  c.link.CloseDevice();
  c.ui.ShowMessageBox("Str020");
  c.SetTimer(PresenceTimer::kPresence, true);
  c.state.connection = ConnectionState::kNoDevice;
  return outcome;
}

class EepromFlows final : public StorageFlows {
 public:
  explicit EepromFlows(FlowContext& context) : c_(context) {}

  FlowOutcome Connect(bool full_read) override {
    const SessionStart session = OpenSession(c_.link);
    if (!session.usable()) return FlowOutcome::kSessionRefused;
    if (!session.memory_readable()) return DropUnreadyMouse(c_);
    std::array<std::uint8_t, 2> codes{};
    if (!ReadCodes(c_, codes)) return CodesUnread();
    c_.state.codes_read = codes;
    c_.ShowEditors();
    if (!c_.state.CodesAccepted(codes)) return RefuseCodes(c_);
    return BtnRead(full_read);
  }

  FlowOutcome Apply() override {
    c_.BeginFlow();
    AppState& state = c_.state;
    WorkingCopies& copies = state.copies;
    state.editors.WriteTo(copies);
    c_.PutAimKeyCodes();
    WriteSectionChecksum(copies.section_a);
    WriteSectionChecksum(copies.profile);
    WriteSectionChecksum(copies.fire_key);
    // The fire page and the fire editor edit the working records: an apply writes them, so
    // edits that were never confirmed are not lost.
    if (state.fire_area_loaded) PutFireRecords(copies);
    PutParameterRegions(copies, state.data_buf);
    PutMacroAndFireRegions(copies, state.data_buf);
    c_.ApplyPointerSettings();
    c_.ui.ShowProgress();

    FlowOutcome outcome = FlowOutcome::kDone;
    const SessionStart session = OpenSession(c_.link);
    if (!session.usable()) {
      outcome = FlowOutcome::kSessionRefused;
    } else {
      // Writing needs the ready flag only; the memory type may be unknown.
      outcome = session.ready ? c_.WriteOutcome(WriteConfiguration()) : FlowOutcome::kNotReady;
      outcome = c_.CloseSessionAfter(outcome);
    }
    c_.EndFlow();
    return outcome;
  }

  FlowOutcome Reset(int default_number) override {
    c_.ui.CloseMenus();
    c_.SetTimer(PresenceTimer::kPresence, false);
    c_.ui.ShowProgress();
    const std::filesystem::path path = c_.state.macro_folder / ResetFileName(default_number);
    const auto kind = InspectPath(path);
    DataBuf image = c_.state.data_buf;
    std::size_t known = kImageSize;
    if (kind == PathKind::kMissing) {
      image = BuiltinImage(1);  // whichever default was asked for
    } else if (!kind) {
      return ResetFileError(kind.error());
    } else {
      auto read = ReadImageFile(path, image);
      // A reset file that is there but cannot be read is not quietly replaced by image 1.
      if (!read) return ResetFileError(read.error());
      known = *read;
    }
    c_.state.data_buf = image;
    c_.state.read_failed = false;  // the image is the file's (or image 1), not a failed read
    c_.state.models->buttons.Reload([this] { c_.state.editors.buttons.ClearCodes(); });
    // Before the write, so the slot names that a verified write makes known stay known.
    AfterWholeImage();
    const FlowOutcome outcome = MemoToDataBufOnClick(known);
    c_.EndFlow();
    return outcome;
  }

  FlowOutcome SaveProfile(const std::filesystem::path& target) override {
    const FlowOutcome connect = Connect(true);
    // A mouse whose codes are refused leaves the image as it was before the save, and that is
    // what the profile then holds, unless that image is itself the remains of a failed read; any
    // other failure leaves the image half read: no file.
    const bool saves_image_as_it_was =
        connect == FlowOutcome::kCodesRefused && !c_.state.read_failed;
    if (connect != FlowOutcome::kDone && !saves_image_as_it_was) return connect;
    const FlowOutcome written = c_.WriteProfileFile(target, c_.state.data_buf);
    return written == FlowOutcome::kDone ? connect : written;
  }

  FlowOutcome LoadProfile(const std::filesystem::path& source) override {
    // One byte past an image tells a file that is too long.
    auto bytes = ReadFileBytes(source, kImageSize + 1);
    if (!bytes) {
      c_.ui.ShowFileError(bytes.error().Text());
      return FlowOutcome::kFileError;
    }
    if (!c_.ProfileMayBeWritten(source, CheckImageProfileFile(*bytes), c_.state.codes_read,
                                "the mouse")) {
      return FlowOutcome::kNotWritten;
    }
    // The first 2048 bytes; a shorter file replaces only as many as it has.
    const std::size_t known = std::min(bytes->size(), kImageSize);
    std::copy_n(bytes->begin(), known, c_.state.data_buf.begin());
    c_.state.read_failed = false;
    AfterWholeImage();
    return MemoToDataBufOnClick(known);
  }

 private:
  // The codes could not be read, so whether this mouse may be configured is not known: nothing
  // is read, the editor stays as it was, silently.
  FlowOutcome CodesUnread() {
    const FlowOutcome outcome = c_.CloseSessionAfter(FlowOutcome::kTransferFailed);
    c_.WatchFromNowOn();
    c_.state.connection = ConnectionState::kReadFailed;
    c_.state.read_failed = true;
    return outcome;
  }

  // `Btn_Read`: the session was opened by the connect check.
  FlowOutcome BtnRead(bool full) {
    AppState& state = c_.state;
    c_.BeginFlow();
    const auto length = static_cast<std::uint16_t>(full ? kImageSize : regions::kParameters.length);
    Status read = ReadMemory(c_.link, c_.ui, 0, length, state.data_buf);
    // A failed chunk stays 0xFF and the checks repair the regions it hit, as the editor has
    // always shown such a read; but the image is marked unread, so nothing of it is written back.
    c_.AdoptRegions(full);
    if (read) {
      state.models->buttons.Reload(
          [&state] { state.editors.buttons.ReadCodesFrom(state.copies.profile); });
      read = state.macro_slots.ReadMouseSlotNames(c_.link, c_.ui, state.Codes());
    }
    c_.Check(read);
    c_.DataBufToUI();
    c_.RefreshPointerSettings();
    state.navigation->ShowMainPage();
    const FlowOutcome outcome =
        c_.CloseSessionAfter(read ? FlowOutcome::kDone : FlowOutcome::kTransferFailed);
    state.read_failed = !read;
    c_.EndFlow();
    state.connection = read ? ConnectionState::kConnected : ConnectionState::kReadFailed;
    return outcome;
  }

  // The parameter block, the fire area when it holds the mouse's or a file's fire macros, and
  // the macro slots the buttons use, each read back and compared. Ends at the first that fails.
  Status WriteConfiguration() {
    AppState& state = c_.state;
    Status written =
        WriteMemoryVerified(c_.link, c_.ui, 0, regions::kParameters.length, state.data_buf);
    if (written && state.fire_area_loaded) {
      written = WriteMemoryVerified(c_.link, c_.ui, regions::kFireArea.offset,
                                    regions::kFireArea.length, state.copies.fire_area);
    }
    if (written) written = state.macro_slots.DownloadMacroSlots(c_.link, c_.ui, state.Codes());
    return written;
  }

  // `MemoToDataBuf_OnClick`: adopts the image and writes it whole with verification. `known` is
  // how many bytes from the start came from a file: the rest is read from the mouse first, so a
  // short file never writes placeholders over the mouse's own bytes.
  FlowOutcome MemoToDataBufOnClick(std::size_t known) {
    AppState& state = c_.state;
    const bool complete = known >= kImageSize;
    if (complete) c_.AdoptImage(true);
    c_.BeginFlow();
    FlowOutcome outcome = FlowOutcome::kDone;
    bool tail_read = false;
    const SessionStart session = OpenSession(c_.link);
    if (!session.usable()) {
      outcome = FlowOutcome::kSessionRefused;
    } else {
      if (!session.memory_readable()) {
        outcome = FlowOutcome::kNotReady;
      } else if (!complete && !ReadTail(known)) {
        outcome = FlowOutcome::kTransferFailed;
      } else {
        tail_read = true;
        if (!complete) c_.AdoptImage(true);
        outcome = WriteVerified();
      }
      outcome = c_.CloseSessionAfter(outcome);
    }
    if (!complete && !tail_read) {
      // The editor shows the file's bytes; the rest of the image is not the mouse's.
      c_.AdoptImage(true);
      state.read_failed = true;
    }
    c_.EndFlow();
    return outcome;
  }

  bool ReadTail(std::size_t known) {
    const auto from = static_cast<std::uint16_t>(known);
    return c_.Check(ReadMemory(c_.link, c_.ui, from, static_cast<std::uint16_t>(kImageSize - known),
                               std::span(c_.state.data_buf).subspan(known)));
  }

  FlowOutcome WriteVerified() {
    const FlowOutcome outcome =
        c_.WriteOutcome(WriteImageVerified(c_.link, c_.ui, c_.state.data_buf));
    if (outcome == FlowOutcome::kDone) {
      // The mouse holds the image now, so its slot names are the image's: the captions name the
      // macros the mouse will play.
      c_.state.macro_slots.MouseHoldsTheseSlots();
      c_.RefreshCaptionsAndAim();
      c_.ShowEditors();
    }
    return outcome;
  }

  FlowOutcome ResetFileError(const Error& error) {
    c_.ui.HideProgress();
    c_.ui.ShowFileError(error.Text());
    c_.SetTimer(PresenceTimer::kPresence, true);
    return FlowOutcome::kFileError;
  }

  // A reset or a profile load replaces the whole image: its fire area is written by the next
  // apply, and the slot names read from the mouse no longer apply.
  void AfterWholeImage() {
    AppState& state = c_.state;
    state.fire_area_loaded = true;
    state.macro_slots.ClearMouseSlotNames();
    state.macro_slots.ClearSlotNames();
  }

  FlowContext& c_;
};

}  // namespace

std::unique_ptr<StorageFlows> MakeEepromFlows(FlowContext& context) {
  return std::make_unique<EepromFlows>(context);
}

FlowOutcome ReadFireArea(FlowContext& c) {
  c.BeginFlow();
  FlowOutcome outcome = FlowOutcome::kDone;
  const SessionStart session = OpenSession(c.link);
  if (!session.usable()) {
    outcome = FlowOutcome::kSessionRefused;
  } else if (session.memory_readable()) {
    std::array<std::uint8_t, 2> codes{};
    if (!ReadCodes(c, codes)) {
      outcome = FlowOutcome::kTransferFailed;
    } else if (c.state.CodesAccepted(codes)) {
      // Read aside, so a failed read leaves the copy as it was.
      std::array<std::uint8_t, regions::kFireArea.length> area{};
      if (c.Check(ReadMemory(c.link, c.ui, regions::kFireArea.offset, regions::kFireArea.length,
                             area))) {
        c.state.copies.fire_area = area;
        CopyFireRecords(c.state.copies);
      } else {
        outcome = FlowOutcome::kTransferFailed;
      }
    } else {
      outcome = RefuseCodes(c);
    }
  } else {
    outcome = DropUnreadyMouse(c);
  }
  // The session is closed whatever happened above (a refusal closed it once already).
  outcome = c.CloseSessionAfter(outcome);
  // A fire area that could not be read is not the mouse's: the next opening reads it again, and
  // no apply writes it.
  if (outcome != FlowOutcome::kDone) c.state.fire_area_loaded = false;
  c.EndFlow();
  return outcome;
}

}  // namespace zelt
