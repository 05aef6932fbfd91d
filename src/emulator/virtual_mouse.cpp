/*
 * Models the mouse's feature-report protocol behind HidTransport. Open hands out a Handle that
 * forwards SetFeature and GetFeature to HandleSet and HandleGet. Each admitted set-feature is
 * recorded and executed at once, and its result is left in reply_; the get-features that follow
 * return that reply, or a zeroed "not done" report while a busy or silent fault holds. All state
 * sits behind mutex_, and every *Locked helper expects the caller to hold it. Fault counters in
 * faults_ are spent as transfers arrive, and the transfer count and clock decide when the mouse
 * vanishes and returns.
 */
#include "emulator/virtual_mouse.h"

#include <algorithm>

namespace zelt {
namespace {

// Placed in reply byte 7 when an error_replies fault refuses a command; the next constant marks a
// command this model does not know.
constexpr std::uint8_t kStatusFailed = 0x01;
constexpr std::uint8_t kStatusUnknownCommand = 0xEE;

}  // namespace

// Keeps only a reference, so it must not outlive the mouse; it stops working while the mouse is
// out because every call goes through AdmitLocked's presence check.
class VirtualMouse::Handle final : public HidDevice {
 public:
  explicit Handle(VirtualMouse& mouse) : mouse_(mouse) {}
  Status SetFeature(std::span<const std::uint8_t> report) override {
    return mouse_.HandleSet(report);
  }
  Status GetFeature(std::span<std::uint8_t> report) override { return mouse_.HandleGet(report); }

 private:
  VirtualMouse& mouse_;
};

VirtualMouse::VirtualMouse(const DataBuf& memory, VirtualMouseFaults faults)
    : faults_(std::move(faults)) {
  // LoadMemory rather than plain assignment, so a codes fault is applied from the start.
  LoadMemory(memory);
}

void VirtualMouse::LoadMemory(const DataBuf& memory) {
  std::lock_guard lock(mutex_);
  memory_ = memory;
  // The codes fault overrides bytes 0x36 and 0x37 with the vendor and product codes; set_memory
  // does not do this.
  if (faults_.codes) {
    memory_[0x36] = faults_.codes->first;
    memory_[0x37] = faults_.codes->second;
  }
}

VirtualMouse::~VirtualMouse() = default;

Result<std::vector<HidInterfaceInfo>> VirtualMouse::Enumerate() {
  std::lock_guard lock(mutex_);
  // A vanished mouse gets its chance to return before the list is built.
  ComeBackLocked();
  std::vector<HidInterfaceInfo> list;
  // Extra interfaces come first, with fixed IDs; for example, extra=2 lists virtual:other-0, then
  // virtual:other-1, then the mouse.
  for (int i = 0; i < faults_.extra_interfaces; ++i) {
    list.push_back({"virtual:other-" + std::to_string(i), 0x1234, 0x0001, 0x0100, 0});
  }
  if (present_) {
    list.push_back(
        {kPath, kMouseVendorId, kMouseProductId, faults_.version, faults_.feature_length});
  }
  return list;
}

Result<std::unique_ptr<HidDevice>> VirtualMouse::Open(const std::string& path) {
  std::lock_guard lock(mutex_);
  if (path == kPath) {
    ComeBackLocked();
    if (!present_) return Error{"open " + path, "No such device"};
    return std::unique_ptr<HidDevice>(std::make_unique<Handle>(*this));
  }
  // The other interfaces answer nothing; they only exist to be counted.
  struct Inert final : HidDevice {
    Status SetFeature(std::span<const std::uint8_t>) override {
      return Error{"HIDIOCSFEATURE", "not the mouse"};
    }
    Status GetFeature(std::span<std::uint8_t>) override {
      return Error{"HIDIOCGFEATURE", "not the mouse"};
    }
  };
  // This is a prefix test, so any path with this prefix opens an Inert handle, whatever its index.
  if (path.rfind("virtual:other-", 0) == 0)
    return std::unique_ptr<HidDevice>(std::make_unique<Inert>());
  return Error{"open " + path, "No such file or directory"};
}

void VirtualMouse::SetPresent(bool present) {
  std::lock_guard lock(mutex_);
  present_ = present;
}

DataBuf VirtualMouse::memory() const {
  std::lock_guard lock(mutex_);
  return memory_;
}

void VirtualMouse::set_memory(const DataBuf& memory) {
  std::lock_guard lock(mutex_);
  memory_ = memory;
}

VirtualMouseFaults VirtualMouse::faults() const {
  std::lock_guard lock(mutex_);
  return faults_;
}

void VirtualMouse::set_faults(const VirtualMouseFaults& faults) {
  std::lock_guard lock(mutex_);
  faults_ = faults;
}

void VirtualMouse::set_clock(Clock* clock) {
  std::lock_guard lock(mutex_);
  clock_ = clock;
  // Press windows count from this moment, not from the clock's own zero.
  clock_start_ms_ = clock ? clock->NowMs() : 0;
}

std::uint16_t VirtualMouse::ButtonStatusLocked() const {
  std::uint16_t buttons = faults_.buttons;
  if (!clock_) return buttons;
  const std::uint64_t now = clock_->NowMs() - clock_start_ms_;
  for (const auto& press : faults_.button_presses) {
    // This is a half-open window, [from_ms, from_ms + for_ms); the sum is widened to 64 bits so
    // two large 32-bit values cannot wrap.
    if (now >= press.from_ms && now < std::uint64_t{press.from_ms} + press.for_ms)
      buttons |= press.buttons;
  }
  return buttons;
}

std::array<std::uint8_t, 4> VirtualMouse::driver_state() const {
  std::lock_guard lock(mutex_);
  return driver_state_;
}

std::vector<Report> VirtualMouse::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void VirtualMouse::ClearRequests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

std::uint64_t VirtualMouse::transfer_count() const {
  std::lock_guard lock(mutex_);
  return transfers_;
}

bool VirtualMouse::ArriveLocked() {
  // Every transfer is counted before any check, failed ones included; with vanish_after=3 the
  // first three transfers pass and the fourth finds the mouse gone.
  ++transfers_;
  if (faults_.vanish_after != VirtualMouseFaults::kAlways &&
      transfers_ > static_cast<std::uint64_t>(faults_.vanish_after)) {
    VanishLocked();
  }
  return present_;
}

void VirtualMouse::VanishLocked() {
  // Keeps the first vanish time, so repeated vanishes do not push the return later.
  if (!present_) return;
  present_ = false;
  // Without a clock there is no vanish time, so ComeBackLocked never brings the mouse back; only
  // SetPresent can.
  if (clock_) vanished_at_ms_ = clock_->NowMs();
}

void VirtualMouse::ComeBackLocked() {
  // Returns early unless there is a vanish time, a return delay and a clock, and the delay has
  // passed. For example, with back_after_ms=500 and a vanish at 1000, the mouse returns at the
  // first Enumerate or Open from 1500 on; a transfer alone never brings it back.
  if (!vanished_at_ms_ || faults_.back_after_ms == VirtualMouseFaults::kAlways || !clock_ ||
      clock_->NowMs() - *vanished_at_ms_ < static_cast<std::uint64_t>(faults_.back_after_ms)) {
    return;
  }
  // Back for good: the faults that took it away are spent.
  present_ = true;
  vanished_at_ms_.reset();
  faults_.vanish_after = VirtualMouseFaults::kAlways;
  faults_.vanish_at_write = 0;
}

Status VirtualMouse::AdmitLocked(std::size_t length, std::uint8_t report_id, int& failures,
                                 const char* call) {
  // The checks run in this order. A vanished mouse spends no failure counts, but a failure fault
  // is spent even on a report that would then be rejected as malformed.
  if (!ArriveLocked()) return Error{call, "No such device"};
  if (ConsumeFault(failures)) return Error{call, "Broken pipe"};
  // The length must equal feature_length and be at least 8, so the 8-byte copy and reply below
  // stay in range, and the report ID must lead.
  if (length != faults_.feature_length || length < 8 || report_id != kReportId) {
    return Error{call, "Invalid argument"};
  }
  return Ok();
}

Status VirtualMouse::HandleSet(std::span<const std::uint8_t> report) {
  std::lock_guard lock(mutex_);
  // This runs before admission, so the Nth write-data request itself meets a vanished mouse and
  // fails. writes_ only advances while vanish_at_write is set, because of short-circuit
  // evaluation.
  if (report.size() > 1 && report[1] == static_cast<std::uint8_t>(Command::WriteDataCmd) &&
      faults_.vanish_at_write > 0 && ++writes_ == faults_.vanish_at_write) {
    VanishLocked();
  }
  if (Status admitted = AdmitLocked(report.size(), report.empty() ? 0 : report[0],
                                    faults_.set_failures, "HIDIOCSFEATURE");
      !admitted) {
    return admitted;
  }
  Report request;
  // Only the first 8 bytes are kept and executed; the rest of a longer feature report is ignored.
  std::copy_n(report.begin(), 8, request.begin());
  requests_.push_back(request);
  ExecuteLocked(request);
  return Ok();
}

Status VirtualMouse::HandleGet(std::span<std::uint8_t> report) {
  std::lock_guard lock(mutex_);
  if (Status admitted = AdmitLocked(report.size(), report.empty() ? 0 : report[0],
                                    faults_.get_failures, "HIDIOCGFEATURE");
      !admitted) {
    return admitted;
  }
  // Byte 7 of the zeroed report is status 0, meaning not finished; a silent fault keeps it there
  // for good.
  if (never_finishes_ || busy_polls_left_ > 0) {
    if (busy_polls_left_ > 0) --busy_polls_left_;
    std::fill(report.begin(), report.end(), 0);
    report[0] = kReportId;
    return Ok();
  }
  // reply_ is 8 bytes, so the rest of a longer report keeps whatever the caller's buffer held.
  std::copy(reply_.begin(), reply_.end(), report.begin());
  return Ok();
}

// Maps the family to a byte with only its top two bits set; the value after the switch covers any
// family value not listed.
std::uint8_t VirtualMouse::LightingFamilyByteLocked() const {
  switch (ReadLightingFamily(memory_[0x00], memory_[0x01])) {
    case LightingFamily::kSynchronous:
      return 0x00;
    case LightingFamily::kBreathing:
      return 0x40;
    case LightingFamily::kTwoColour:
      return 0x80;
    case LightingFamily::kFlowing:
      return 0xC0;
  }
  return 0xC0;
}

void VirtualMouse::ExecuteLocked(const Report& request) {
  const std::uint8_t command = request[1];
  // Every request replaces the last reply with a done status and rearms busy and silent, so only
  // the latest request can be polled.
  reply_ = {kReportId, 0, 0, 0, 0, 0, 0, kStatusDone};
  busy_polls_left_ = faults_.busy_polls;
  never_finishes_ = faults_.silent_all || faults_.silent_command == command;
  if (never_finishes_) return;
  if (auto it = faults_.error_replies.find(command);
      it != faults_.error_replies.end() && ConsumeFault(it->second)) {
    reply_[7] = kStatusFailed;  // refused: nothing is executed
    return;
  }
  // Bytes 2 to 5 carry address and length little-endian; for example, 0x10 then 0x02 gives 0x0210.
  const auto address = static_cast<std::uint16_t>(request[2] | (request[3] << 8));
  const auto length = static_cast<std::uint16_t>(request[4] | (request[5] << 8));
  switch (static_cast<Command>(command)) {
    case Command::BeginSessionCmd:
      reply_[1] = faults_.begin_reply;
      break;
    case Command::EndSessionCmd:
    case Command::SystemReloadCmd:
      break;
    case Command::IdentifyCmd: {
      // Byte 2 0x5A sets the driver flag unless no_driver_flag is on; if byte 3 is also 0xD9,
      // reply byte 3 carries the lighting family byte instead of identify_byte3.
      const bool driver_form = request[2] == 0x5A;
      reply_[1] = kIdentifySignature;
      reply_[2] =
          static_cast<std::uint8_t>((faults_.not_ready ? 0 : kReadyFlag) |
                                    (driver_form && !faults_.no_driver_flag ? kDriverFormFlag : 0));
      reply_[3] =
          (driver_form && request[3] == 0xD9) ? LightingFamilyByteLocked() : faults_.identify_byte3;
      const std::uint16_t buttons = ButtonStatusLocked();
      // The button word goes out low byte first, in bytes 5 and 6.
      reply_[5] = static_cast<std::uint8_t>(buttons & 0xFF);
      reply_[6] = static_cast<std::uint8_t>(buttons >> 8);
      break;
    }
    case Command::SetReadAddressCmd:
    case Command::SetWriteAddressCmd:
      // Both address commands share one block state, so either restarts the position that reads
      // and writes continue from.
      block_address_ = address;
      block_length_ = length;
      block_position_ = 0;
      break;
    case Command::ReadDataCmd:
      // Bytes past the announced length or past the memory read as 0xFF.
      for (int i = 0; i < 6; ++i) {
        const unsigned offset = block_position_ + i;
        const unsigned at = block_address_ + offset;
        reply_[1 + i] = (offset < block_length_ && at < kImageSize) ? memory_[at] : 0xFF;
      }
      // The position advances by 6 even past the length, and wraps at 16 bits.
      block_position_ = static_cast<std::uint16_t>(block_position_ + 6);
      break;
    case Command::WriteDataCmd:
      // Staging bytes past the announced length are ignored.
      for (int i = 0; i < 6; ++i) {
        const unsigned offset = block_position_ + i;
        const unsigned at = block_address_ + offset;
        if (offset >= block_length_ || at >= kImageSize) continue;
        // A stuck address loses the byte and spends one use per lost write; the bytes around it
        // are still written.
        if (auto it = faults_.stuck.find(static_cast<std::uint16_t>(at));
            it != faults_.stuck.end() && ConsumeFault(it->second)) {
          continue;
        }
        memory_[at] = request[2 + i];
      }
      block_position_ = static_cast<std::uint16_t>(block_position_ + 6);
      break;
    case Command::DriverStateCmd:
      // Reply stays the plain done status; only bytes 2 to 5 are stored.
      std::copy_n(request.begin() + 2, 4, driver_state_.begin());
      break;
    case Command::DriverIdCmd:
      // The driver ID goes out high byte first, unlike the little-endian address fields.
      reply_[1] = static_cast<std::uint8_t>(faults_.driver_id >> 8);
      reply_[2] = static_cast<std::uint8_t>(faults_.driver_id & 0xFF);
      break;
    default:
      // An unknown command is still recorded in requests_ and counted as a transfer.
      reply_[7] = kStatusUnknownCommand;
      break;
  }
}

}  // namespace zelt
