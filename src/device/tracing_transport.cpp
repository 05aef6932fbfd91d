/*
 * Wraps a transport so each opened device reports every feature transfer to the sink as one line,
 * while enumeration passes through untraced.
 */
#include "device/tracing_transport.h"

#include "util/hex.h"

namespace zelt {
namespace {

class TracingDevice final : public HidDevice {
 public:
  TracingDevice(std::unique_ptr<HidDevice> inner, const TracingTransport::Sink& sink)
      : inner_(std::move(inner)), sink_(sink) {}

  // The line is written after the inner call, so for get-feature it shows what the buffer holds
  // afterwards. The inner status is returned unchanged.
  Status SetFeature(std::span<const std::uint8_t> report) override {
    Status sent = inner_->SetFeature(report);
    Write("> ", report, sent.ok());
    return sent;
  }
  Status GetFeature(std::span<std::uint8_t> report) override {
    Status fetched = inner_->GetFeature(report);
    Write("< ", report, fetched.ok());
    return fetched;
  }

 private:
  void Write(const char* direction, std::span<const std::uint8_t> report, bool ok) {
    sink_(direction + FormatHexBytes(report) + (ok ? "" : " !"));
  }

  std::unique_ptr<HidDevice> inner_;
  // A reference to the transport's sink: a device must not outlive the TracingTransport that
  // opened it.
  const TracingTransport::Sink& sink_;
};

}  // namespace

TracingTransport::TracingTransport(HidTransport& inner, Sink sink)
    : inner_(inner), sink_(std::move(sink)) {}

Result<std::vector<HidInterfaceInfo>> TracingTransport::Enumerate() { return inner_.Enumerate(); }

Result<std::unique_ptr<HidDevice>> TracingTransport::Open(const std::string& path) {
  auto device = inner_.Open(path);
  if (!device) return device.error();
  return std::unique_ptr<HidDevice>(std::make_unique<TracingDevice>(std::move(*device), sink_));
}

}  // namespace zelt
