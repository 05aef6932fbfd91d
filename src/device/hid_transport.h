#pragma once
// The seam between the exchange layer and the operating system's HID stack: enumerate interfaces,
// open one, move feature reports. Implemented by hidraw on Linux and by the virtual mouse.
//
// Byte contract: a feature report buffer starts with the report id (byte 0), and its length
// counts that byte, so the mouse's reports are 8 bytes long with report id 4.
// Every call returns a Result whose Error names the failed system call and its error.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "util/result.h"

namespace zelt {

struct HidInterfaceInfo {
  std::string path;
  std::uint16_t vendor_id = 0;
  std::uint16_t product_id = 0;
  std::uint16_t version = 0;         // device release number
  std::uint16_t feature_length = 0;  // largest feature report, report id included
};

// One open HID interface. Closed when destroyed.
class HidDevice {
 public:
  virtual ~HidDevice() = default;
  // Sends a feature report; `report[0]` is the report id.
  virtual Status SetFeature(std::span<const std::uint8_t> report) = 0;
  // Fetches the feature report whose id is in `report[0]` into `report`.
  virtual Status GetFeature(std::span<std::uint8_t> report) = 0;
};

class HidTransport {
 public:
  virtual ~HidTransport() = default;
  // The present HID interfaces; an error when the list cannot be made at all.
  virtual Result<std::vector<HidInterfaceInfo>> Enumerate() = 0;
  // Opens an interface for feature reports only; never null on success.
  virtual Result<std::unique_ptr<HidDevice>> Open(const std::string& path) = 0;
};

}  // namespace zelt
