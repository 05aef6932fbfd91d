#pragma once
// The pointer settings kept in an INI file of the user's own, by default
// $XDG_CONFIG_HOME/zelt507k/pointer.ini: group [Mouse] holds MouseSensitivity, MouseSpeed,
// MouseThreshold1, MouseThreshold2 and DoubleClickSpeed, group [Desktop] WheelScrollLines.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "perf/pointer_settings_store.h"

namespace zelt {

// The store's text as the file holds it, read and changed in memory; the store below only reads
// and writes the file.
// The values of `key`'s group in `text`; nothing when the text has no such group.
std::optional<PointerValues> ReadPointerValues(std::string_view text, PointerKey key);
// The text with `values` set in `key`'s group (the group added when missing); every other line
// stays as it was.
std::string WritePointerValues(std::string_view text, PointerKey key, const PointerValues& values);

class PointerIniStore final : public PointerSettingsStore {
 public:
  explicit PointerIniStore(std::filesystem::path path) : path_(std::move(path)) {}
  // The store in the user's configuration folder; nothing when there is no home to put it in.
  static std::optional<std::filesystem::path> DefaultPath();

  // A file or group not there yet is a key that cannot be opened.
  Result<PointerValues> Read(PointerKey key) override;
  // Creates the folder, the file and the group as needed, and sets the values in the file as it
  // is at that moment, under its lock (util/file_lock.h); the file is replaced atomically.
  Status Write(PointerKey key, const PointerValues& values) override;

  // An error when the file is there but cannot be read (a folder, no permission) or is longer
  // than the 64 KiB the store takes, which it never cuts short; a file not there yet is fine.
  Status CheckReadable() const;

  const std::filesystem::path& path() const { return path_; }

 private:
  Result<std::optional<std::string>> ReadText() const;

  std::filesystem::path path_;
};

}  // namespace zelt
