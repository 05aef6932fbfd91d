// KDE keeps the pointer settings in two files of the user's configuration home, each used only
// where it already exists: kcminputrc [Mouse] XLbInptPointerAcceleration (-1..1) and
// XLbInptAccelProfileFlat (true without precision), and kdeglobals [KDE] DoubleClickInterval (ms)
// and WheelScrollLines. KDE has no one-screen scrolling; that mode leaves WheelScrollLines alone.

#include <cstdlib>
#include <string>

#include "perf/linux/pointer_desktops.h"
#include "util/file_io.h"
#include "util/key_file_text.h"
#include "util/user_folders.h"

namespace zelt {
namespace {

constexpr std::size_t kMaxConfigBytes = 1024 * 1024;

// One KDE configuration file: read when it exists, changed in place a key at a time.
class KdeConfigFile {
 public:
  explicit KdeConfigFile(const char* name) {
    if (auto home = UserConfigHome()) path_ = *home / name;
  }

  std::optional<std::string> Text() const {
    if (path_.empty()) return std::nullopt;
    auto kind = InspectPath(path_);
    if (!kind || *kind != PathKind::kRegular) return std::nullopt;
    auto bytes = ReadFileBytes(path_, kMaxConfigBytes);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
  }

  std::optional<std::string> Find(const char* group, const char* key) const {
    auto text = Text();
    return text ? FindKeyFileValue(*text, group, key) : std::nullopt;
  }

  // Sets the key when the file exists; a failure is ignored like every other desktop's.
  void Set(const char* group, const char* key, const std::string& value) const {
    auto text = Text();
    if (!text) return;
    const std::string updated = SetKeyFileValue(*text, group, key, value);
    (void)WriteFileAtomic(
        path_, std::span(reinterpret_cast<const std::uint8_t*>(updated.data()), updated.size()));
  }

 private:
  std::filesystem::path path_;
};

class KdePointerDesktop final : public PointerDesktop {
 public:
  PointerValues Read() override {
    PointerValues values;
    if (auto speed = input_.Find("Mouse", "XLbInptPointerAcceleration")) {
      char* end = nullptr;
      const double value = std::strtod(speed->c_str(), &end);
      if (end != speed->c_str() && *end == '\0')
        values[kMouseSensitivityValue] = std::to_string(SensitivityForAccelSpeed(value));
    }
    if (auto flat = input_.Find("Mouse", "XLbInptAccelProfileFlat")) {
      if (*flat == "true" || *flat == "false") {
        const PointerPrecision precision = *flat == "true" ? kPrecisionOff : kPrecisionOn;
        values[kMouseSpeedValue] = std::to_string(precision.mouse_speed);
        values[kMouseThreshold1Value] = std::to_string(precision.threshold1);
        values[kMouseThreshold2Value] = std::to_string(precision.threshold2);
      }
    }
    if (auto time = globals_.Find("KDE", "DoubleClickInterval"))
      values[kDoubleClickSpeedValue] = *time;
    if (auto lines = globals_.Find("KDE", "WheelScrollLines"))
      values[kWheelScrollLinesValue] = *lines;
    return values;
  }

  void SetMouseSpeed(int sensitivity) override {
    input_.Set("Mouse", "XLbInptPointerAcceleration",
               FormatSpeed(AccelSpeedForSensitivity(sensitivity)));
  }
  void SetPrecision(const PointerPrecision& precision) override {
    input_.Set("Mouse", "XLbInptAccelProfileFlat", precision.on() ? "false" : "true");
  }
  void SetDoubleClickTime(int milliseconds) override {
    globals_.Set("KDE", "DoubleClickInterval", std::to_string(milliseconds));
  }
  void SetWheelScrollLines(int lines) override {
    if (lines != kOneScreenLines) globals_.Set("KDE", "WheelScrollLines", std::to_string(lines));
  }

 private:
  static std::string FormatSpeed(double speed) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", speed);
    return text;
  }

  KdeConfigFile input_{"kcminputrc"};
  KdeConfigFile globals_{"kdeglobals"};
};

}  // namespace

std::unique_ptr<PointerDesktop> CreateKdePointerDesktop() {
  return std::make_unique<KdePointerDesktop>();
}

}  // namespace zelt
