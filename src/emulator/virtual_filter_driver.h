#pragma once
// The companion filter driver as a test peer: one interface whose path carries the driver id the
// virtual mouse announces, and driver memory held in memory.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "device/filter_driver.h"

namespace zelt {

class VirtualFilterDriver final : public FilterDriverTransport {
 public:
  // After `requests_before_failure` requests every request fails (as a driver whose device
  // stopped answering); nothing means it never does.
  // `stuck`: driver memory addresses whose writes are lost, each for its first N writes
  // (VirtualMouseFaults::kAlways: all); the request still succeeds.
  explicit VirtualFilterDriver(std::uint16_t driver_id, std::vector<std::uint8_t> memory = {},
                               std::optional<int> requests_before_failure = std::nullopt,
                               std::map<std::uint32_t, int> stuck = {});

  Result<std::vector<std::string>> Enumerate() override;
  Result<std::unique_ptr<DriverHandle>> Open(const std::string& path) override;

  std::vector<std::uint8_t> memory() const;
  void set_memory(std::vector<std::uint8_t> memory);
  // Requests received so far, failed ones included, as (code, address, length).
  struct Request {
    std::uint32_t code;
    std::uint32_t address;
    std::uint32_t length;
  };
  std::vector<Request> requests() const;

 private:
  class Handle;
  Status Serve(std::uint32_t code, std::span<const std::uint8_t> input,
               std::span<std::uint8_t> output);

  const std::string path_;
  mutable std::mutex mutex_;
  std::vector<std::uint8_t> memory_;
  std::vector<Request> requests_;
  std::optional<int> requests_before_failure_;
  std::map<std::uint32_t, int> stuck_;
};

}  // namespace zelt
