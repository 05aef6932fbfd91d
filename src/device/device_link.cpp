/*
 * Finds and opens the mouse's HID interface (and, when one exists, a filter-driver interface) and
 * runs command exchanges on it. An exchange sends an 8-byte feature report, then polls feature
 * reads until byte 7 carries a nonzero status, resending the request until status 0xCC comes or
 * the rhythm's attempts run out. Every public exchange first takes a Hold, which acquires the
 * ownership object on the first nested hold and releases it on the last, then locks mutex_ for the
 * whole exchange. report_ is one buffer shared by all exchanges and is only touched under mutex_.
 */
#include "device/device_link.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "device/device_ownership.h"
#include "util/hex.h"

namespace zelt {

// The pauses, poll count and attempt count of one kind of exchange, in milliseconds.
struct ExchangeRhythm {
  std::uint32_t pause_before_set;
  std::uint32_t pause_after_set;
  std::uint32_t pause_before_read;
  std::uint32_t pause_after_busy_read;  // when the status byte is still 0
  // Polls made after one successful send, and sends of the request tried in all; a zero pause
  // skips the clock call altogether.
  int reads_per_attempt;
  int attempts;
};

namespace {

// Worst-case sleeping when no status ever comes: commands 5 × (10 + 5 × 10) = 300 ms, data writes
// 5 × (10 + 5 × 5) = 175 ms, data reads 5 × (5 + 5 × 5) = 150 ms, key status 10 × (5 + 10 × 5) =
// 550 ms.
constexpr ExchangeRhythm kCommandRhythm{0, 10, 0, 10, 5, 5};
constexpr ExchangeRhythm kWriteDataRhythm{0, 10, 0, 5, 5, 5};
constexpr ExchangeRhythm kReadDataRhythm{0, 5, 0, 5, 5, 5};
constexpr ExchangeRhythm kKeyStatusRhythm{5, 0, 5, 0, 10, 10};

constexpr std::uint8_t Byte(Command command) { return static_cast<std::uint8_t>(command); }

std::string HexWord(std::uint16_t value) { return HexText(value, 4); }

}  // namespace

bool InterfaceMatches(const HidInterfaceInfo& info, std::uint16_t vendor_id,
                      std::uint16_t product_id, std::uint16_t version) {
  // An interface with the right ids but another feature length is not taken as the mouse.
  return info.feature_length == kMouseFeatureLength && info.vendor_id == vendor_id &&
         info.product_id == product_id && info.version == version;
}

std::uint8_t MemoryTypeCode(std::uint8_t identify_byte3) {
  switch (identify_byte3) {
    case 0x35:
      return 0x90;
    case 0x75:
      return 0x99;
    case 0xFD:
      return 0x98;
    default:
      return 0;
  }
}

// The transport and clock are kept by reference and must outlive the link.
DeviceLink::DeviceLink(HidTransport& transport, FilterDriverTransport* driver_transport,
                       Clock& clock)
    : transport_(transport), driver_transport_(driver_transport), clock_(clock) {}

DeviceLink::~DeviceLink() = default;

void DeviceLink::SetMessagePump(std::function<void()> pump) {
  // Locked because ReadDataCmd copies the pump under this same lock.
  std::lock_guard lock(mutex_);
  message_pump_ = std::move(pump);
}

// Ends this hold's own share before adopting the other's, so holds_ keeps counting live Hold
// objects; a self-move changes nothing.
DeviceLink::Hold& DeviceLink::Hold::operator=(Hold&& other) noexcept {
  if (this != &other) {
    if (link_) link_->EndHold();
    link_ = std::exchange(other.link_, nullptr);
  }
  return *this;
}

DeviceLink::Hold::~Hold() {
  if (link_) link_->EndHold();
}

void DeviceLink::SetOwnership(DeviceOwnership* ownership) {
  std::lock_guard lock(hold_mutex_);
  ownership_ = ownership;
}

// Ownership is acquired only on the step from 0 to 1 holds; when that fails holds_ stays as it
// was, so no Release follows. Nested holds only raise the count.
Result<DeviceLink::Hold> DeviceLink::HoldDevice() {
  std::lock_guard lock(hold_mutex_);
  if (holds_ == 0 && ownership_) {
    if (Status acquired = ownership_->Acquire(); !acquired) return acquired.error();
  }
  ++holds_;
  return Hold(this);
}

void DeviceLink::EndHold() {
  std::lock_guard lock(hold_mutex_);
  if (--holds_ == 0 && ownership_) ownership_->Release();
}

// Counts every enumerated interface that opens, whatever its ids; no hold is taken.
Result<int> DeviceLink::CountDevices() {
  std::lock_guard lock(mutex_);
  auto interfaces = transport_.Enumerate();
  if (!interfaces) return interfaces.error();
  int count = 0;
  for (const auto& info : *interfaces) {
    if (transport_.Open(info.path)) ++count;  // closed again at once
  }
  return count;
}

Status DeviceLink::OpenDevice(std::uint16_t vendor_id, std::uint16_t product_id,
                              std::uint16_t version) {
  std::lock_guard lock(mutex_);
  auto interfaces = transport_.Enumerate();
  if (!interfaces) return interfaces.error();
  std::unique_ptr<HidDevice> taken;
  const HidInterfaceInfo* taken_info = nullptr;
  std::optional<Error> open_error;  // why a matching interface could not be opened
  // Every interface is opened, matching or not; one that is not kept closes when its result leaves
  // scope at the end of the iteration.
  for (const auto& info : *interfaces) {
    auto device = transport_.Open(info.path);
    const bool matches = InterfaceMatches(info, vendor_id, product_id, version);
    if (!device) {
      if (matches) open_error = device.error();
      continue;
    }
    if (matches) {
      taken = std::move(*device);  // a later match replaces (and closes) an earlier one
      taken_info = &info;
    }
  }
  // An open error counts only when no matching interface opened, and it is the last failing
  // match's; on any failure the already open device stays in place.
  if (!taken) {
    if (open_error) return *open_error;
    return Error{"open mouse", "no interface " + HexWord(vendor_id) + ":" + HexWord(product_id) +
                                   " version " + HexWord(version) + " with 8-byte feature reports"};
  }
  device_ = std::move(taken);
  vendor_id_ = taken_info->vendor_id;
  product_id_ = taken_info->product_id;
  version_ = taken_info->version;
  feature_length_ = taken_info->feature_length;
  return Ok();
}

Status DeviceLink::OpenMouse() {
  return OpenDevice(kMouseVendorId, kMouseProductId, kMouseVersion);
}

Status DeviceLink::OpenDriverDevice(std::uint16_t driver_id) {
  std::lock_guard lock(mutex_);
  const Error not_found{"open filter driver", "no interface for driver id " + HexWord(driver_id)};
  if (!driver_transport_) return not_found;
  driver_transport_->Prepare(driver_id);
  auto paths = driver_transport_->Enumerate();
  if (!paths) return paths.error();
  for (const auto& path : *paths) {
    // The first path with the right id is used; if it fails to open, that error returns without
    // trying later paths.
    if (DriverIdFromPath(path) != driver_id) continue;
    auto handle = driver_transport_->Open(path);
    if (!handle) return handle.error();
    driver_ = std::move(*handle);
    return Ok();
  }
  return not_found;
}

void DeviceLink::CloseDevice() {
  std::lock_guard lock(mutex_);
  device_.reset();
}

void DeviceLink::ForgetDevice() {
  std::lock_guard lock(mutex_);
  // version_ and feature_length_ keep their last values.
  device_.reset();
  vendor_id_ = 0;
  product_id_ = 0;
}

// Caller must hold mutex_. A mouse that keeps answering 0x01 makes each attempt stop polling at
// once and resend; after the last attempt the error names status 01, since an answered status is
// reported ahead of any transport error.
Status DeviceLink::ExchangeLocked(const Report& request, const ExchangeRhythm& rhythm) {
  auto call = [&request] { return "command " + HexText(request[1], 2); };
  if (!device_) return Error{call(), "no mouse open"};
  std::optional<Error> transport_error;
  std::optional<std::uint8_t> answered;  // the last status the mouse gave, when it gave one
  for (int attempt = 0; attempt < rhythm.attempts; ++attempt) {
    // Restored each attempt because the previous attempt's reads overwrote the buffer.
    report_ = request;
    if (rhythm.pause_before_set) clock_.SleepMs(rhythm.pause_before_set);
    Status sent = device_->SetFeature(report_);
    if (rhythm.pause_after_set) clock_.SleepMs(rhythm.pause_after_set);
    if (!sent) {
      // The mouse never saw this attempt: no status can come from it.
      transport_error = sent.error();
      continue;
    }
    for (int read = 0; read < rhythm.reads_per_attempt; ++read) {
      if (rhythm.pause_before_read) clock_.SleepMs(rhythm.pause_before_read);
      report_[0] = kReportId;
      // A failed fetch tells nothing of the command, so it counts as "not finished yet" rather
      // than leaving a stale byte 7 that could read as a status.
      Status fetched = device_->GetFeature(report_);
      if (fetched && report_[7] != 0) {
        answered = report_[7];
        break;
      }
      if (!fetched) {
        report_[7] = 0;
        transport_error = fetched.error();
      }
      if (rhythm.pause_after_busy_read) clock_.SleepMs(rhythm.pause_after_busy_read);
    }
    // Byte 7 here is the answered status or 0; anything but 0xCC, no answer included, sends the
    // request again.
    if (report_[7] == kStatusDone) return Ok();
  }
  if (answered) return Error{call(), "the mouse answered status " + HexText(*answered, 2)};
  if (transport_error) return Error{call(), transport_error->Text()};
  return Error{call(), "the mouse did not finish it"};
}

Status DeviceLink::SendCommand(Command command, std::uint8_t p1, std::uint8_t p2, std::uint8_t p3,
                               std::uint8_t p4) {
  // The hold is taken before mutex_, keeping the lock order, and being declared first it ends only
  // after mutex_ is released.
  auto hold = HoldDevice();
  if (!hold) return hold.error();
  std::lock_guard lock(mutex_);
  return ExchangeLocked({kReportId, Byte(command), p1, p2, p3, p4, 0, 0}, kCommandRhythm);
}

Status DeviceLink::SendCommand(Command command, Report& reply, std::uint8_t p1, std::uint8_t p2,
                               std::uint8_t p3, std::uint8_t p4) {
  auto hold = HoldDevice();
  if (!hold) return hold.error();
  std::lock_guard lock(mutex_);
  Status done = ExchangeLocked({kReportId, Byte(command), p1, p2, p3, p4, 0, 0}, kCommandRhythm);
  // Copied whether or not the exchange succeeded.
  reply = report_;
  return done;
}

Status DeviceLink::WriteDataCmd(const std::array<std::uint8_t, 6>& data) {
  auto hold = HoldDevice();
  if (!hold) return hold.error();
  std::lock_guard lock(mutex_);
  return ExchangeLocked({kReportId, Byte(Command::WriteDataCmd), data[0], data[1], data[2], data[3],
                         data[4], data[5]},
                        kWriteDataRhythm);
}

Result<DataReply> DeviceLink::ReadDataCmd() {
  DataReply reply;
  std::function<void()> pump;
  {
    // Closing this block ends both the lock and this call's hold before the pump runs; a failed
    // read returns without pumping.
    auto hold = HoldDevice();
    if (!hold) return hold.error();
    std::lock_guard lock(mutex_);
    Status done =
        ExchangeLocked({kReportId, Byte(Command::ReadDataCmd), 0, 0, 0, 0, 0, 0}, kReadDataRhythm);
    if (!done) return done.error();
    // Bytes 1..7 go to the reply, so its last byte is the 0xCC status.
    std::copy(report_.begin() + 1, report_.end(), reply.begin());
    pump = message_pump_;
  }
  // Outside the lock: the pump may run window code that starts nothing on the device but must
  // not be able to deadlock against it either.
  if (pump) pump();
  return reply;
}

Result<std::uint16_t> DeviceLink::ReadKeyStatus() {
  auto hold = HoldDevice();
  if (!hold) return hold.error();
  std::lock_guard lock(mutex_);
  Status done =
      ExchangeLocked({kReportId, Byte(Command::IdentifyCmd), 0, 0, 0, 0, 0, 0}, kKeyStatusRhythm);
  if (!done) return done.error();
  return static_cast<std::uint16_t>(report_[5] | (report_[6] << 8));
}

bool DeviceLink::has_device() const {
  // Every accessor takes mutex_, so it waits while an exchange runs.
  std::lock_guard lock(mutex_);
  return device_ != nullptr;
}

bool DeviceLink::has_driver() const {
  std::lock_guard lock(mutex_);
  return driver_ != nullptr;
}

DriverHandle* DeviceLink::driver() {
  std::lock_guard lock(mutex_);
  return driver_.get();
}

std::uint16_t DeviceLink::vendor_id() const {
  std::lock_guard lock(mutex_);
  return vendor_id_;
}

std::uint16_t DeviceLink::product_id() const {
  std::lock_guard lock(mutex_);
  return product_id_;
}

std::uint16_t DeviceLink::version() const {
  std::lock_guard lock(mutex_);
  return version_;
}

std::uint16_t DeviceLink::feature_length() const {
  std::lock_guard lock(mutex_);
  return feature_length_;
}

}  // namespace zelt
