// zeltctl commands that talk to the mouse memory directly: devices, peek, poke, dump, write-image.

#include <cstdio>
#include <optional>
#include <string>

#include "cli/cli.h"
#include "config/config_image.h"
#include "device/device_memory.h"
#include "util/file_io.h"
#include "util/hex.h"

namespace zelt::cli {
namespace {

// Only addresses below kImageSize are accepted, so 0x800 is refused.
std::optional<std::uint16_t> ParseAddress(const std::string& text) {
  auto value = ParseNumber(text);
  if (!value || *value >= kImageSize) return std::nullopt;
  return static_cast<std::uint16_t>(*value);
}

// How many bytes lie from `address` to the end of the memory. Lengths are compared with this
// rather than added to the address, so no length, however large, can wrap around the check.
std::size_t RoomFrom(std::uint16_t address) { return kImageSize - address; }

// At least three hex digits are printed, so 0x7f shows as "0x07f"; eight bytes hold the longest
// text, "0x7ff" and its terminator.
std::string AddressText(std::uint16_t address) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%03x", address);
  return text;
}

// A failed command's session is closed as a flow closes it; `reason` is what failed, and a
// session that would not close either is named after it.
std::string AfterClosingSession(AppSession& device, std::string reason) {
  // The close is tried even after a failure, and its own error is appended to the first reason.
  if (Status closed = CloseSession(device.link()); !closed) {
    reason += "; the session did not close either: " + closed.error().Text();
  }
  return reason;
}

// Opens the mouse and the command bracket; true when transfers may follow (the caller then
// closes the session). Prints the reason and sets `code` otherwise.
bool StartSession(AppSession& device, int& code) {
  // code is set first, so every false return below carries the device exit code.
  code = kExitDevice;
  // The device is held before it is opened, so no other program's transfer can fall inside this
  // command.
  if (Status held = device.HoldDevice(); !held) {
    Fail(kExitDevice, held.error().Text());
    return false;
  }
  if (Status opened = device.link().OpenMouse(); !opened) {
    Fail(kExitDevice, "no ZELT507K mouse found: " + opened.error().Text());
    return false;
  }
  // The start is checked in order: begin, identify, signature, readiness. Only the last check
  // closes the session before returning.
  SessionStart start = OpenSession(device.link());
  if (!start.begun) {
    Fail(kExitDevice, "session refused: the mouse did not complete begin-session");
    return false;
  }
  if (!start.identified) {
    Fail(kExitDevice, "session refused: the mouse did not complete identify");
    return false;
  }
  if (!start.signature_ok) {
    Fail(kExitDevice, "session refused: the mouse did not identify itself");
    return false;
  }
  // A memory type of 0 is treated as unknown, even when the mouse reports ready.
  if (!start.ready || start.memory_type == 0) {
    Fail(kExitDevice,
         AfterClosingSession(
             device, start.ready ? "mouse not ready: unknown memory type" : "mouse not ready"));
    return false;
  }
  return true;
}

bool EndSession(AppSession& device, int& code) {
  // On failure the exit code is stored through `code` and false returned, so callers only need to
  // return code.
  if (Status closed = CloseSession(device.link()); !closed) {
    code = Fail(kExitDevice,
                "the mouse did not complete the end of the session: " + closed.error().Text());
    return false;
  }
  return true;
}

// A transfer that failed: the session is closed as a flow closes it, and the reason printed.
int TransferFailed(AppSession& device, const Error& error) {
  return Fail(kExitDevice, AfterClosingSession(device, error.Text()));
}

void PrintHexDump(std::uint16_t address, std::span<const std::uint8_t> bytes) {
  for (std::size_t i = 0; i < bytes.size(); i += 16) {
    auto line = bytes.subspan(i, std::min<std::size_t>(16, bytes.size() - i));
    std::printf("%04zx: %s\n", address + i, FormatHexBytes(line).c_str());
  }
}

int Devices(Context& context, std::span<const std::string> args) {
  if (!args.empty()) return Fail(kExitUsage, "devices takes no arguments");
  int code = kExitOk;
  AppSession* device = Session(context, code);
  if (!device) return code;
  // Every HID interface is listed, and the ones matching the mouse's ids and version are marked.
  auto interfaces = device->transport().Enumerate();
  if (!interfaces) {
    return Fail(kExitDevice, "cannot list HID interfaces: " + interfaces.error().Text());
  }
  if (interfaces->empty()) std::printf("no HID interfaces\n");
  for (const auto& info : *interfaces) {
    const bool is_mouse = InterfaceMatches(info, kMouseVendorId, kMouseProductId, kMouseVersion);
    std::printf("%s  %04x:%04x  version %04x  feature report %u bytes%s\n", info.path.c_str(),
                info.vendor_id, info.product_id, info.version, info.feature_length,
                is_mouse ? "  ZELT507K" : "");
  }
  return kExitOk;
}

int Peek(Context& context, std::span<const std::string> args) {
  if (args.size() != 2) return Fail(kExitUsage, "usage: peek ADDRESS LENGTH");
  auto address = ParseAddress(args[0]);
  if (!address) return Fail(kExitUsage, "ADDRESS must be a number from 0 to 0x7ff");
  // The room left sets the upper bound; at 0x7f0 it is 16.
  const std::size_t room = RoomFrom(*address);
  auto length = ParseNumber(args[1]);
  // A length of 0, or one past the end of memory, is refused before the mouse is opened.
  if (!length || *length == 0 || *length > room) {
    return Fail(kExitUsage, "LENGTH must be a number from 1 to " + std::to_string(room) +
                                " at address " + AddressText(*address) +
                                ", to stay inside the 2048-byte memory");
  }
  int code = kExitOk;
  AppSession* device = Session(context, code);
  if (!device || !StartSession(*device, code)) return code;
  // The length is at most room, which is at most kImageSize, so it fits the 16-bit count below.
  std::vector<std::uint8_t> bytes(*length);
  if (Status read = ReadMemoryQuiet(device->link(), context.ui, *address,
                                    static_cast<std::uint16_t>(*length), bytes);
      !read) {
    return TransferFailed(*device, read.error());
  }
  // The dump is printed only after the session has ended without error.
  if (!EndSession(*device, code)) return code;
  PrintHexDump(*address, bytes);
  return kExitOk;
}

int Poke(Context& context, std::span<const std::string> args) {
  if (args.size() != 2) return Fail(kExitUsage, "usage: poke ADDRESS HEXBYTES");
  // Both arguments are parsed before either is checked, and a bad address is reported first.
  auto address = ParseAddress(args[0]);
  auto bytes = ParseHexBytes(args[1]);
  if (!address) return Fail(kExitUsage, "ADDRESS must be a number from 0 to 0x7ff");
  if (!bytes || bytes->empty()) {
    return Fail(kExitUsage, "HEXBYTES must be pairs of hexadecimal digits, e.g. \"a1fe03\"");
  }
  // Compared with the room rather than added to the address: at 0x7fe, three bytes are refused
  // because the room is 2.
  if (bytes->size() > RoomFrom(*address)) {
    return Fail(kExitUsage, "HEXBYTES must hold from 1 to " + std::to_string(RoomFrom(*address)) +
                                " bytes at address " + AddressText(*address) +
                                ", to stay inside the 2048-byte memory (" +
                                std::to_string(bytes->size()) + " given)");
  }
  int code = kExitOk;
  AppSession* device = Session(context, code);
  if (!device || !StartSession(*device, code)) return code;
  Status written = WriteMemory(device->link(), context.ui, *address,
                               static_cast<std::uint16_t>(bytes->size()), *bytes);
  // The bar is ended whether the write succeeded or not, before any message is printed.
  context.ui.HideProgress();
  if (!written) return TransferFailed(*device, written.error());
  if (!EndSession(*device, code)) return code;
  std::printf("wrote %zu byte%s at 0x%03x\n", bytes->size(), bytes->size() == 1 ? "" : "s",
              *address);
  return kExitOk;
}

int Dump(Context& context, std::span<const std::string> args) {
  if (args.size() != 1) return Fail(kExitUsage, "usage: dump FILE");
  // Refused before the mouse is read: a target that cannot be replaced by a file.
  auto target = InspectPath(args[0]);
  if (!target) return Fail(kExitFile, target.error().Text());
  // Folders and other non-regular targets are refused; any other kind goes ahead to the read.
  if (*target == PathKind::kDirectory || *target == PathKind::kOther) {
    return Fail(kExitFile, "will not replace " + args[0] + ": not a regular file" +
                               (*target == PathKind::kDirectory ? " (a folder)" : ""));
  }
  int code = kExitOk;
  AppSession* device = Session(context, code);
  if (!device || !StartSession(*device, code)) return code;
  DataBuf image;
  // The whole memory is read, starting at address 0.
  Status read = ReadMemory(device->link(), context.ui, 0, kImageSize, image);
  context.ui.HideProgress();
  if (!read) return TransferFailed(*device, read.error());
  if (!EndSession(*device, code)) return code;
  // The file is written only after the session has ended cleanly.
  if (Status written = WriteFileAtomic(args[0], image); !written) {
    return Fail(kExitFile, written.error().Text());
  }
  return kExitOk;
}

int WriteImage(Context& context, std::span<const std::string> args) {
  if (args.size() != 1) return Fail(kExitUsage, "usage: write-image FILE");
  // One byte past an image is enough to tell a file that is too long, whatever its size.
  auto bytes = ReadFileBytes(args[0], kImageSize + 1);
  if (!bytes) return Fail(kExitFile, bytes.error().Text());
  // A file that reached the limit is reported as "more than" the image size, because its true
  // length was never read.
  if (bytes->size() != kImageSize) {
    const std::string held = bytes->size() > kImageSize ? "more than " + std::to_string(kImageSize)
                                                        : std::to_string(bytes->size());
    return Fail(kExitFile, args[0] + " holds " + held + " bytes; an image has exactly " +
                               std::to_string(kImageSize));
  }
  DataBuf image;
  // The sizes are equal here, so the copy fills the DataBuf exactly.
  std::copy(bytes->begin(), bytes->end(), image.begin());
  int code = kExitOk;
  AppSession* device = Session(context, code);
  if (!device || !StartSession(*device, code)) return code;
  const Status written = WriteImageVerified(device->link(), context.ui, image);
  context.ui.HideProgress();
  // A write that did not take still ends the session normally, then reports the failure after it.
  const bool not_taken = !written && written.error().kind == ErrorKind::kNotTaken;
  // Every other failure closes the session through TransferFailed.
  if (!written && !not_taken) {
    return TransferFailed(*device, Error{"the write is incomplete", written.error().Text()});
  }
  if (!EndSession(*device, code)) return code;
  if (written) return kExitOk;
  // The flows tell a lasting difference with the language's "Fail" message; so does this.
  context.ui.ShowMessage("Str109");
  return Fail(kExitDevice, written.error().Text());
}

// Command table, in the same form as the desktop commands.
constexpr Command kCommands[] = {
    {"devices", "", "list the HID interfaces and mark the mouse", Devices},
    {"peek", "ADDRESS LENGTH", "read LENGTH bytes of mouse memory and print them in hex", Peek},
    {"poke", "ADDRESS HEXBYTES", "write bytes to mouse memory (no read-back)", Poke},
    {"dump", "FILE", "read the whole 2048-byte memory into FILE", Dump},
    {"write-image", "FILE", "write a 2048-byte image, read it back and repair differences",
     WriteImage},
};

}  // namespace

std::span<const Command> DeviceCommands() { return kCommands; }

}  // namespace zelt::cli
