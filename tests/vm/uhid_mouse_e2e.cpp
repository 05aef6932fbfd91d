// End-to-end check of the hidraw transport against a real kernel. The virtual mouse is put behind
// /dev/uhid, so the kernel builds a HID device with a hidraw node for it; the HidrawTransport and
// DeviceLink the programs use then find it through sysfs and talk to it with the feature ioctls,
// and every report crosses the kernel on its way to the model and back.
//
// Needs write access to /dev/uhid and the hid, uhid and hid-generic drivers; tests/vm/run.sh runs
// it as init's child inside a throwaway virtual machine. Prints one line per check and a closing
// "N passed, M failed" line; exits 0 only when every check passed.

#include <fcntl.h>
#include <linux/uhid.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/app_session.h"
#include "config/builtin_images.h"
#include "device/clock.h"
#include "device/device_link.h"
#include "device/device_memory.h"
#include "device/linux/hidraw_transport.h"
#include "emulator/virtual_mouse.h"
#include "support/mouse_descriptor.h"

namespace zelt {
namespace {

using namespace std::chrono_literals;

using test_support::kMouseReportDescriptor;

// Gives the text for an errno value through the standard generic error category.
std::string ErrnoText(int err) { return std::generic_category().message(err); }

std::string Hex(std::uint32_t value, int digits) {
  char text[16];
  // The * takes the width from digits and the 0 pads with zeros, so Hex(0x3C, 4) gives "003C"; 16
  // bytes hold any 32-bit value in hex.
  std::snprintf(text, sizeof text, "%0*X", digits, value);
  return text;
}

// The checks and their tally.
// A flow UI that shows nothing and answers no dialog.
class SilentUi final : public FlowUi {
 public:
  // Every choice comes back empty and every question as no, so nothing waits on a person.
  std::optional<std::filesystem::path> ChooseProfileToSave() override { return std::nullopt; }
  std::optional<std::filesystem::path> ChooseProfileToLoad() override { return std::nullopt; }
  bool AskYesNo(std::string_view) override { return false; }
};

class Checks {
 public:
  // Counts the outcome and prints one PASS or FAIL line, adding ": detail" only when a detail is
  // given. It returns ok so a caller can stop after a failed prerequisite.
  bool Check(const std::string& name, bool ok, const std::string& detail = {}) {
    (ok ? passed_ : failed_)++;
    std::printf("%s %s%s%s\n", ok ? "PASS" : "FAIL", name.c_str(), detail.empty() ? "" : ": ",
                detail.c_str());
    // Flushed at once, so each line is written out before a later step can hang or the run is cut
    // off.
    std::fflush(stdout);
    return ok;
  }
  void Note(const std::string& text) {
    std::printf("     %s\n", text.c_str());
    std::fflush(stdout);
  }
  int Finish() const {
    std::printf("%d passed, %d failed\n", passed_, failed_);
    std::fflush(stdout);
    // The exit status is 0 only when there were no failures.
    return failed_ == 0 ? 0 : 1;
  }

 private:
  int passed_ = 0;
  int failed_ = 0;
};

// One HID device created through /dev/uhid. A thread answers the kernel's feature requests by
// handing the report bytes to a HidDevice (the virtual mouse) and its verdict back.
class UhidDevice {
 public:
  UhidDevice() = default;
  // The serving thread is stopped before the descriptor closes, so it never polls or reads a
  // closed one.
  ~UhidDevice() {
    StopServing();
    if (fd_ >= 0) ::close(fd_);  // closing also destroys a device still present
  }
  UhidDevice(const UhidDevice&) = delete;
  UhidDevice& operator=(const UhidDevice&) = delete;

  bool Open(std::string& error) {
    fd_ = ::open("/dev/uhid", O_RDWR | O_CLOEXEC);
    if (fd_ < 0) {
      error = "open /dev/uhid: " + ErrnoText(errno);
      return false;
    }
    return true;
  }

  // Starts answering requests before the device exists, since the kernel may ask while it binds
  // the driver.
  void Serve(HidDevice& model) {
    // model_ and serving_ are set before the thread starts, so the thread sees both from its first
    // pass.
    model_ = &model;
    serving_ = true;
    thread_ = std::thread([this] { ServeLoop(); });
  }

  void StopServing() {
    // The loop re-checks serving_ after each poll of at most 50 ms, so join waits about that long
    // plus any answer in progress.
    serving_ = false;
    if (thread_.joinable()) thread_.join();
  }

  bool Create(std::string& error) {
    // uhid_event is large, so it is built on the heap and zeroed; every field not set below
    // reaches the kernel as zero.
    auto event = std::make_unique<uhid_event>();
    std::memset(event.get(), 0, sizeof(uhid_event));
    event->type = UHID_CREATE2;
    auto& create = event->u.create2;
    const char name[] = "ZELT507K virtual mouse";
    // sizeof name includes the terminating zero, and both strings are shorter than the fixed name
    // and phys fields of uhid_create2_req.
    std::memcpy(create.name, name, sizeof name);
    const char phys[] = "uhid-e2e/input0";
    std::memcpy(create.phys, phys, sizeof phys);
    // rd_size tells the kernel how much of rd_data is the report descriptor, which it parses to
    // build the HID device.
    create.rd_size = static_cast<decltype(create.rd_size)>(kMouseReportDescriptor.size());
    create.bus = BUS_USB;
    create.vendor = kMouseVendorId;
    create.product = kMouseProductId;
    create.version = kMouseVersion;
    create.country = 0;
    std::memcpy(create.rd_data, kMouseReportDescriptor.data(), kMouseReportDescriptor.size());
    return Write(*event, "UHID_CREATE2", error);
  }

  // Destroy removes the HID device and its hidraw node but keeps the /dev/uhid descriptor open, so
  // the same object can Create again later, as the presence checks do.
  bool Destroy(std::string& error) {
    uhid_event event;
    std::memset(&event, 0, sizeof event);
    event.type = UHID_DESTROY;
    return Write(event, "UHID_DESTROY", error);
  }

  unsigned set_reports() const { return set_reports_; }
  unsigned get_reports() const { return get_reports_; }
  unsigned refused() const { return refused_; }
  const std::string& serve_error() const { return serve_error_; }

 private:
  // Retries only on EINTR; a uhid event goes as one write of the whole struct, so anything shorter
  // counts as a failure.
  bool Write(const uhid_event& event, const char* what, std::string& error) {
    ssize_t written;
    do {
      written = ::write(fd_, &event, sizeof event);
    } while (written < 0 && errno == EINTR);
    if (written != static_cast<ssize_t>(sizeof event)) {
      error =
          std::string("write ") + what + ": " + (written < 0 ? ErrnoText(errno) : "short write");
      return false;
    }
    return true;
  }

  // Runs on the serving thread. It waits up to 50 ms for an event and answers feature get and set
  // requests through the model. It stops on a poll or read error, leaving the reason in
  // serve_error_.
  void ServeLoop() {
    auto event = std::make_unique<uhid_event>();
    auto reply = std::make_unique<uhid_event>();
    while (serving_) {
      pollfd ready{fd_, POLLIN, 0};
      const int polled = ::poll(&ready, 1, 50);
      if (polled < 0 && errno != EINTR) {
        serve_error_ = "poll /dev/uhid: " + ErrnoText(errno);
        return;
      }
      // A timeout or an interrupted poll goes round again and re-checks serving_.
      if (polled <= 0) continue;
      const ssize_t got = ::read(fd_, event.get(), sizeof(uhid_event));
      if (got < 0) {
        if (errno == EINTR || errno == EAGAIN) continue;
        serve_error_ = "read /dev/uhid: " + ErrnoText(errno);
        return;
      }
      // Too short to hold even the type field, so the event is ignored.
      if (got < static_cast<ssize_t>(sizeof event->type)) continue;
      // The reply is cleared each time so no bytes of an earlier reply are sent with this one.
      std::memset(reply.get(), 0, sizeof(uhid_event));
      std::string error;
      switch (event->type) {
        case UHID_GET_REPORT: {
          // The request id is echoed in the reply so the kernel can match it to the ioctl that is
          // waiting.
          const std::uint32_t id = event->u.get_report.id;
          const std::uint8_t number = event->u.get_report.rnum;
          const bool feature = event->u.get_report.rtype == UHID_FEATURE_REPORT;
          Report report{};
          // The report number goes in byte 0 of the buffer handed to the model's GetFeature.
          report[0] = number;
          // Requests that are not for a feature report are refused without asking the model.
          const bool ok = feature && model_->GetFeature(report).ok();
          ++get_reports_;
          if (!ok) ++refused_;
          reply->type = UHID_GET_REPORT_REPLY;
          reply->u.get_report_reply.id = id;
          // EIO makes the caller's ioctl fail with an I/O error, which the refusal check in Run
          // looks for.
          reply->u.get_report_reply.err = ok ? 0 : EIO;
          // A refused reply carries no data.
          reply->u.get_report_reply.size = ok ? static_cast<std::uint16_t>(report.size()) : 0;
          if (ok) std::memcpy(reply->u.get_report_reply.data, report.data(), report.size());
          if (!Write(*reply, "UHID_GET_REPORT_REPLY", error)) serve_error_ = error;
          break;
        }
        case UHID_SET_REPORT: {
          const std::uint32_t id = event->u.set_report.id;
          const bool feature = event->u.set_report.rtype == UHID_FEATURE_REPORT;
          // The kernel's size is clamped to the data array so the copy never reads past it.
          const std::size_t size = std::min<std::size_t>(event->u.set_report.size, UHID_DATA_MAX);
          std::vector<std::uint8_t> bytes(event->u.set_report.data,
                                          event->u.set_report.data + size);
          const bool ok = feature && model_->SetFeature(bytes).ok();
          ++set_reports_;
          if (!ok) ++refused_;
          reply->type = UHID_SET_REPORT_REPLY;
          reply->u.set_report_reply.id = id;
          reply->u.set_report_reply.err = ok ? 0 : EIO;
          if (!Write(*reply, "UHID_SET_REPORT_REPLY", error)) serve_error_ = error;
          break;
        }
        default:
          break;  // start, stop, open, close and output reports need no answer
      }
    }
  }

  int fd_ = -1;
  HidDevice* model_ = nullptr;
  std::thread thread_;
  std::atomic<bool> serving_{false};
  // The counters are atomic because the serving thread counts while the main thread may read them.
  std::atomic<unsigned> set_reports_{0};
  std::atomic<unsigned> get_reports_{0};
  std::atomic<unsigned> refused_{0};
  std::string serve_error_;  // written by the serving thread, read after it has stopped
};

// Matches on vendor and product only, so any interface with the mouse's ids counts.
bool IsMouse(const HidInterfaceInfo& info) {
  return info.vendor_id == kMouseVendorId && info.product_id == kMouseProductId;
}

// A failed enumeration is treated the same as the mouse being absent, and the first matching
// interface wins.
std::optional<HidInterfaceInfo> FindMouse(HidrawTransport& transport) {
  auto interfaces = transport.Enumerate();
  if (!interfaces) return std::nullopt;
  for (const auto& info : *interfaces) {
    if (IsMouse(info)) return info;
  }
  return std::nullopt;
}

std::string Describe(const HidInterfaceInfo& info) {
  return info.path + " " + Hex(info.vendor_id, 4) + ":" + Hex(info.product_id, 4) + " release " +
         Hex(info.version, 4) + ", feature length " + std::to_string(info.feature_length);
}

// Each byte becomes two upper-case hex digits separated by spaces, so {0x0A, 0xFF} gives "0A FF".
std::string Bytes(std::span<const std::uint8_t> bytes) {
  std::string text;
  for (auto byte : bytes) text += (text.empty() ? "" : " ") + Hex(byte, 2);
  return text;
}

// Waits until the mouse is listed (`present`) or no longer listed.
bool AwaitMouse(HidrawTransport& transport, bool present) {
  const auto start = std::chrono::steady_clock::now();
  // Polls every 20 ms and gives up after 30 s.
  while (std::chrono::steady_clock::now() - start < 30s) {
    const auto found = FindMouse(transport);
    std::error_code ec;
    // Presence needs both a listing and an existing node, since the node follows the listing once
    // hidraw has bound; for absence, either one missing is enough.
    if (present == (found && std::filesystem::exists(found->path, ec))) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

// Waits up to five seconds for the session's device monitor to say something, and hands it over.
bool AwaitNotice(AppSession& session) {
  const std::optional<int> monitor_fd = session.device_monitor_fd();
  if (!monitor_fd) return false;
  pollfd event{*monitor_fd, POLLIN, 0};
  // Exactly one ready descriptor within 5000 ms counts as a notice; a timeout or a poll error
  // returns false.
  if (::poll(&event, 1, 5000) != 1) return false;
  session.TakeDeviceNotices();
  // After the notices are taken, the watch must ask for a tick at once, which shows the notice
  // reached it.
  return session.watch().NextTickMs() == 0u;
}

// The window's presence watch on the real stack: it finds the mouse when it arrives, reads it,
// and notices when it goes; either by counting hidraw interfaces, or from the kernel's own device
// events (no udev daemon runs here).
void CheckPresenceWatch(Checks& checks, UhidDevice& uhid, HidrawTransport& transport,
                        VirtualMouse& mouse, const DataBuf& memory, bool notices) {
  const std::string how = notices ? "presence watch by device events: " : "presence watch: ";
  SilentUi ui;
  SessionOptions options;
  options.transport = &transport;
  options.settings = Settings();
  options.settings->rev_manu_id = memory[0x36];  // the model's codes are the reserved pair
  options.settings->rev_pro_id = memory[0x37];
  options.macro_folder = ".";
  auto made = AppSession::Create(options, ui);
  if (!checks.Check(how + "the session is made", made.ok(), made ? "" : made.error().Text())) {
    return;
  }
  AppSession& session = **made;
  DeviceLink& link = session.link();
  AppState& state = session.state();
  ConfigFlows& flows = session.flows();
  PresenceWatch& watch = session.watch();
  // Putting the given image back in the model undoes the pattern Run wrote earlier, so the read
  // check below can compare against memory.
  mouse.set_memory(memory);
  if (notices) {
    const Status listening = session.ListenForDevices();
    if (!checks.Check(how + "the device monitor listens", listening.ok(),
                      listening ? "" : listening.error().Text())) {
      return;
    }
  }

  flows.Start();
  // One tick before any device exists sets the starting state.
  watch.DevTimerTimer();
  // Either state counts as not connected at the start.
  const bool searching = state.connection == ConnectionState::kSearching ||
                         state.connection == ConnectionState::kNoDevice;
  checks.Check(how + "no mouse at start", searching && !link.has_device(),
               ConnectionStateName(state.connection));
  if (notices) {
    checks.Check(how + "idle: no tick is asked for", watch.NextTickMs() == std::nullopt);
  }

  std::string error;
  // If Create succeeds but the wait times out, error stays empty and the check fails with no
  // detail.
  const bool created = uhid.Create(error) && AwaitMouse(transport, true);
  checks.Check(how + "mouse plugged in", created, error);
  if (notices) checks.Check(how + "the arrival is announced", AwaitNotice(session));
  // A tick after the arrival lets the watch see the rise and open the mouse.
  watch.DevTimerTimer();
  // Compares the first 0xFF bytes the session read against the image the model holds.
  const bool read = std::equal(memory.begin(), memory.begin() + 0xFF, state.data_buf.begin());
  checks.Check(how + "a rise opens the mouse and reads its configuration",
               state.connection == ConnectionState::kConnected && read && link.has_device(),
               std::string(ConnectionStateName(state.connection)) + ", remembered count " +
                   std::to_string(watch.remembered_count()));

  // The same pattern in reverse: destroy the device, then wait until it is no longer listed.
  const bool destroyed = uhid.Destroy(error) && AwaitMouse(transport, false);
  checks.Check(how + "mouse unplugged", destroyed, error);
  if (notices) checks.Check(how + "the removal is announced", AwaitNotice(session));
  watch.DevTimerTimer();
  // Besides the dropped connection, the check requires the presence timer to be running.
  checks.Check(how + "a drop finds the mouse gone",
               state.connection == ConnectionState::kNoDevice && !link.has_device() &&
                   state.presence_timer_running,
               ConnectionStateName(state.connection));
}

int Run() {
  Checks checks;
  SteadyClock clock;
  SilentUi ui;
  HidrawTransport transport;
  DeviceLink link(transport, nullptr, clock);

  // Codes other than 0xFF, which is also what a failed read leaves behind.
  DataBuf memory = BuiltinImage(1);
  memory[0x36] = 0x3C;
  memory[0x37] = 0xC3;
  VirtualMouse mouse(memory);
  // Opens the model at the virtual mouse's own path, giving the HidDevice that the uhid thread
  // answers through.
  auto model = mouse.Open(VirtualMouse::kPath);
  if (!model) {
    checks.Check("virtual mouse opens", false, model.error().Text());
    return checks.Finish();
  }

  // Counted before the mouse exists, so later counts can be compared with baseline + 1 and back; a
  // failed count shows as -1.
  const int baseline = link.CountDevices().value_or(-1);
  checks.Note("interfaces present before the mouse: " + std::to_string(baseline));

  UhidDevice uhid;
  std::string error;
  if (!checks.Check("open /dev/uhid", uhid.Open(error), error)) return checks.Finish();
  uhid.Serve(**model);
  if (!checks.Check("create uhid device 2E7A:08A0 release 0104", uhid.Create(error), error)) {
    return checks.Finish();
  }

  // The kernel adds the device from a worker; the node follows once hidraw has bound.
  const auto start = std::chrono::steady_clock::now();
  std::optional<HidInterfaceInfo> found;
  while (std::chrono::steady_clock::now() - start < 30s) {
    found = FindMouse(transport);
    std::error_code ec;
    if (found && std::filesystem::exists(found->path, ec)) break;
    // A match whose node is not there yet is dropped, so a timeout leaves nothing found.
    found.reset();
    std::this_thread::sleep_for(20ms);
  }
  const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  if (!checks.Check("hidraw node appears", found.has_value(),
                    found ? found->path + " after " + std::to_string(waited.count()) + " ms"
                          : "none within 30 s")) {
    return checks.Finish();
  }

  checks.Check("enumeration reports the mouse's identity and feature length",
               found->version == kMouseVersion && found->feature_length == kMouseFeatureLength,
               Describe(*found));

  const Status opened = link.OpenMouse();
  checks.Check("OpenDevice opens the mouse", opened && link.feature_length() == kMouseFeatureLength,
               opened ? "" : opened.error().Text());

  // OpenSession runs the begin and identify exchange over the link; identify_reply is printed to
  // show what came back.
  const SessionStart session = OpenSession(link);
  checks.Check("session opens (begin, identify with signature)", session.usable(),
               "reply " + Bytes(session.identify_reply));

  std::array<std::uint8_t, 2> codes{};
  // Reads back the two bytes at 0x36 that were set to 0x3C and 0xC3 above.
  const bool read = ReadMemoryQuiet(link, ui, 0x36, 2, codes).ok();
  const DataBuf before = mouse.memory();
  checks.Check(
      "ReadMemoryQuiet(0x36, 2) returns the model's codes",
      read && codes[0] == before[0x36] && codes[1] == before[0x37],
      "read " + Bytes(codes) + ", model holds " + Bytes(std::span(before).subspan(0x36, 2)));

  DataBuf pattern;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // The pattern differs from the built-in image, so a write that does nothing shows up as
    // mismatches. Byte 0 is 0x5A and byte 1 is 0x7F. Since 37 × 256 is a multiple of 256, byte
    // i+256 is byte i plus 11.
    pattern[i] = static_cast<std::uint8_t>((i * 37 + (i >> 8) * 11 + 0x5A) & 0xFF);
  }
  const auto write_start = std::chrono::steady_clock::now();
  const Status written = WriteImageVerified(link, ui, pattern);
  const auto write_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - write_start)
                            .count();
  const DataBuf after = mouse.memory();
  const auto mismatches = static_cast<std::size_t>(std::count_if(
      pattern.begin(), pattern.end(),
      [&, i = std::size_t{0}](std::uint8_t byte) mutable { return after[i++] != byte; }));
  checks.Check("WriteImageVerified stores a pattern image in the model",
               written.ok() && mismatches == 0,
               std::to_string(mismatches) + " bytes differ, " + std::to_string(write_ms) + " ms" +
                   (written ? "" : ", " + written.error().Text()));

  checks.Check("session closes (reload, end)", CloseSession(link).ok());

  const int counted = link.CountDevices().value_or(-1);
  checks.Check("CountDevices counts the interface", counted == baseline + 1,
               std::to_string(counted) + " counted, " + std::to_string(baseline + 1) + " expected");

  // A second handle, held across the removal, shows the error text a caller would log.
  auto opened_again = transport.Open(found->path);
  checks.Check("a second handle opens", opened_again.ok(),
               opened_again ? "" : opened_again.error().Text());
  // Owned here so the second handle stays open across the device's removal below.
  std::unique_ptr<HidDevice> held = opened_again ? std::move(*opened_again) : nullptr;

  // A transfer the model refuses comes back from the kernel as an I/O error on that ioctl alone.
  if (held) {
    VirtualMouseFaults faults = mouse.faults();
    // With one failure each, the first set and the first get are refused and the second of each
    // goes through.
    faults.set_failures = 1;
    faults.get_failures = 1;
    mouse.set_faults(faults);
    Report request{kReportId, static_cast<std::uint8_t>(Command::IdentifyCmd), 0, 0, 0, 0, 0, 0};
    const Status first_set = held->SetFeature(request);
    const bool refused_set = !first_set;
    const std::string set_error = first_set ? "" : first_set.error().Text();
    const bool sent = held->SetFeature(request).ok();
    Report reply{};
    reply[0] = kReportId;
    const Status first_get = held->GetFeature(reply);
    const bool refused_get = !first_get;
    const std::string get_error = first_get ? "" : first_get.error().Text();
    // Byte 0 is set back to the report id before the second get, so the request does not depend on
    // what the first get left in the buffer.
    reply[0] = kReportId;
    const bool fetched = held->GetFeature(reply).ok();
    // The second get must bring the identify signature in byte 1 and a done status in byte 7.
    checks.Check("a refused report fails its ioctl with EIO, the next one goes through",
                 refused_set && refused_get && sent && fetched &&
                     set_error.ends_with("Input/output error") &&
                     get_error.ends_with("Input/output error") && reply[1] == kIdentifySignature &&
                     reply[7] == kStatusDone,
                 set_error + "; " + get_error + "; then " + Bytes(reply));
  }

  checks.Check("destroy uhid device", uhid.Destroy(error), error);

  // The link still holds the handle from OpenMouse, but the device is gone, so the command fails.
  checks.Check("an exchange after removal fails", !link.SendCommand(Command::IdentifyCmd));
  if (held) {
    Report probe{kReportId, static_cast<std::uint8_t>(Command::IdentifyCmd), 0, 0, 0, 0, 0, 0};
    const Status sent = held->SetFeature(probe);
    const Status fetched = held->GetFeature(probe);
    const std::string reason = fetched ? "" : fetched.error().Text();
    // Only the get's error text is shown, and the check needs it to be non-empty.
    checks.Check("a held handle reports the removal", !sent && !fetched && !reason.empty(), reason);
  }

  std::optional<HidInterfaceInfo> left;
  const auto gone_start = std::chrono::steady_clock::now();
  // Enumeration may lag behind the destroy, so it is polled for up to 5 s.
  do {
    left = FindMouse(transport);
    if (!left) break;
    std::this_thread::sleep_for(20ms);
  } while (std::chrono::steady_clock::now() - gone_start < 5s);
  checks.Check("enumeration no longer lists the mouse", !left, left ? Describe(*left) : "");
  const int counted_after = link.CountDevices().value_or(-1);
  checks.Check(
      "CountDevices drops back", counted_after == baseline,
      std::to_string(counted_after) + " counted, " + std::to_string(baseline) + " expected");

  // Both handles on the removed device are closed before the presence checks make new sessions on
  // the same transport.
  held.reset();
  link.CloseDevice();
  // Runs once with the watch counting interfaces on its timer, then again with the session
  // listening for the kernel's device events.
  CheckPresenceWatch(checks, uhid, transport, mouse, memory, /*notices=*/false);
  CheckPresenceWatch(checks, uhid, transport, mouse, memory, /*notices=*/true);
  // Stopped before the counters and serve_error_ are read, since the serving thread writes them.
  uhid.StopServing();
  checks.Note("the kernel asked " + std::to_string(uhid.set_reports()) + " set and " +
              std::to_string(uhid.get_reports()) + " get feature requests, " +
              std::to_string(uhid.refused()) + " refused by the model");
  checks.Check("the uhid side served without error", uhid.serve_error().empty(),
               uhid.serve_error());
  return checks.Finish();
}

}  // namespace
}  // namespace zelt

int main() { return zelt::Run(); }
