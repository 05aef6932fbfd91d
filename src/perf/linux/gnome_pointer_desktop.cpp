// GNOME keeps the pointer settings in GSettings, schema org.gnome.desktop.peripherals.mouse:
// `speed` (-1..1), `accel-profile` ("flat" without precision, "adaptive" with it) and
// `double-click` (ms). GNOME has no wheel-lines setting.

#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include <string>

#include "perf/linux/pointer_desktops.h"

namespace zelt {
namespace {

constexpr const char* kMouseSchema = "org.gnome.desktop.peripherals.mouse";
constexpr const char* kSpeedKey = "speed";
constexpr const char* kAccelProfileKey = "accel-profile";
constexpr const char* kDoubleClickKey = "double-click";

// Whether writes can reach the settings store: not the memory backend (nothing would outlast
// the program), and for dconf only with a session bus to its service; without one every write
// would fail with a warning.
bool WritesReachTheStore() {
  GSettingsBackend* backend = g_settings_backend_get_default();
  const std::string type = G_OBJECT_TYPE_NAME(backend);
  g_object_unref(backend);
  if (type == "GMemorySettingsBackend" || type == "GNullSettingsBackend") return false;
  if (type != "DConfSettingsBackend") return true;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (!bus) return false;
  g_object_unref(bus);
  return true;
}

class GnomePointerDesktop final : public PointerDesktop {
 public:
  GnomePointerDesktop() {
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source) return;
    schema_ = g_settings_schema_source_lookup(source, kMouseSchema, TRUE);
    if (!schema_) return;
    settings_ = g_settings_new_full(schema_, nullptr, nullptr);
    writable_ = WritesReachTheStore();
  }
  ~GnomePointerDesktop() override {
    if (settings_) g_object_unref(settings_);
    if (schema_) g_settings_schema_unref(schema_);
  }

  PointerValues Read() override {
    PointerValues values;
    // Only what the user set counts as held; the schema's defaults leave the store in charge.
    if (GVariant* speed = UserValue(kSpeedKey)) {
      values[kMouseSensitivityValue] =
          std::to_string(SensitivityForAccelSpeed(g_variant_get_double(speed)));
      g_variant_unref(speed);
    }
    if (GVariant* profile = UserValue(kAccelProfileKey)) {
      const std::string name = g_variant_get_string(profile, nullptr);
      g_variant_unref(profile);
      if (name == "flat" || name == "adaptive") {
        const PointerPrecision precision = name == "flat" ? kPrecisionOff : kPrecisionOn;
        values[kMouseSpeedValue] = std::to_string(precision.mouse_speed);
        values[kMouseThreshold1Value] = std::to_string(precision.threshold1);
        values[kMouseThreshold2Value] = std::to_string(precision.threshold2);
      }
    }
    if (GVariant* time = UserValue(kDoubleClickKey)) {
      values[kDoubleClickSpeedValue] = std::to_string(g_variant_get_int32(time));
      g_variant_unref(time);
    }
    return values;
  }

  // Each write is flushed at once: no GLib main loop may run to write it later.
  void SetMouseSpeed(int sensitivity) override {
    if (!CanWrite(kSpeedKey)) return;
    g_settings_set_double(settings_, kSpeedKey, AccelSpeedForSensitivity(sensitivity));
    g_settings_sync();
  }
  void SetPrecision(const PointerPrecision& precision) override {
    if (!CanWrite(kAccelProfileKey)) return;
    g_settings_set_string(settings_, kAccelProfileKey, precision.on() ? "adaptive" : "flat");
    g_settings_sync();
  }
  void SetDoubleClickTime(int milliseconds) override {
    if (!CanWrite(kDoubleClickKey)) return;
    g_settings_set_int(settings_, kDoubleClickKey, milliseconds);
    g_settings_sync();
  }
  void SetWheelScrollLines(int) override {}

 private:
  bool Has(const char* key) const { return settings_ && g_settings_schema_has_key(schema_, key); }
  bool CanWrite(const char* key) const { return writable_ && Has(key); }
  GVariant* UserValue(const char* key) const {
    return Has(key) ? g_settings_get_user_value(settings_, key) : nullptr;
  }

  GSettingsSchema* schema_ = nullptr;
  GSettings* settings_ = nullptr;
  bool writable_ = false;
};

}  // namespace

std::unique_ptr<PointerDesktop> CreateGnomePointerDesktop() {
  return std::make_unique<GnomePointerDesktop>();
}

}  // namespace zelt
