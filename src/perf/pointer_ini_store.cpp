/*
 * Keeps the pointer settings in an INI file, with the mouse key as group [Mouse] and the desktop
 * key as group [Desktop]. ReadPointerValues and WritePointerValues work on the text alone, and
 * PointerIniStore moves that text to and from the file. A read is capped at 64 KiB, and a missing
 * file counts as holding nothing. A write creates the folder, takes the file's lock, reads the
 * file again, sets the values into that fresh text and replaces the file atomically.
 */
#include "perf/pointer_ini_store.h"

#include <array>
#include <system_error>

#include "util/file_io.h"
#include "util/file_lock.h"
#include "util/key_file_text.h"
#include "util/user_folders.h"

namespace zelt {
namespace {

// ReadText asks for one byte past this, so a file of 65536 bytes is accepted and one of 65537 is
// refused.
constexpr std::size_t kMaxStoreBytes = 64 * 1024;
// Each of these six names is looked up in whichever group the key picks, so a name from the other
// key's list is returned too if the file puts it there; names outside this list are ignored.
constexpr std::array<const char*, 6> kValueNames = {kMouseSensitivityValue, kMouseSpeedValue,
                                                    kMouseThreshold1Value,  kMouseThreshold2Value,
                                                    kDoubleClickSpeedValue, kWheelScrollLinesValue};

// Every key other than kMouse maps to [Desktop].
const char* GroupOf(PointerKey key) { return key == PointerKey::kMouse ? "Mouse" : "Desktop"; }

}  // namespace

// A group that is present but holds none of the six names gives an empty map, not nothing, so Read
// succeeds with no values.
std::optional<PointerValues> ReadPointerValues(std::string_view text, PointerKey key) {
  const char* group = GroupOf(key);
  if (!HasKeyFileGroup(text, group)) return std::nullopt;
  PointerValues values;
  for (const char* name : kValueNames) {
    if (auto value = FindKeyFileValue(text, group, name)) values[name] = *value;
  }
  return values;
}

// Makes one SetKeyFileValue pass per value, in name order; with no values the text comes back as
// given.
std::string WritePointerValues(std::string_view text, PointerKey key, const PointerValues& values) {
  std::string updated(text);
  for (const auto& [name, value] : values) {
    updated = SetKeyFileValue(updated, GroupOf(key), name, value);
  }
  return updated;
}

std::optional<std::filesystem::path> PointerIniStore::DefaultPath() {
  auto home = UserConfigHome();
  if (!home) return std::nullopt;
  return *home / "zelt507k" / "pointer.ini";
}

Result<std::optional<std::string>> PointerIniStore::ReadText() const {
  auto kind = InspectPath(path_);
  if (!kind) return kind.error();
  // Reports success with no text; Read turns this into the "no values yet" error, and Write treats
  // it as an empty file.
  if (*kind == PathKind::kMissing) return std::optional<std::string>();
  // One byte more, to tell a file that rewriting would cut short.
  auto bytes = ReadFileBytes(path_, kMaxStoreBytes + 1);
  if (!bytes) return bytes.error();
  if (bytes->size() > kMaxStoreBytes) {
    return Error{"read " + path_.string(),
                 "longer than the 64 KiB the pointer settings may take; it is left as it is"};
  }
  return std::optional<std::string>(std::string(bytes->begin(), bytes->end()));
}

Status PointerIniStore::CheckReadable() const {
  auto text = ReadText();
  if (!text) return text.error();
  return Ok();
}

Result<PointerValues> PointerIniStore::Read(PointerKey key) {
  auto text = ReadText();
  if (!text) return text.error();
  // A missing file and a file without the group both reach the same error below.
  auto values = *text ? ReadPointerValues(**text, key) : std::nullopt;
  if (!values) {
    return Error{"pointer settings",
                 path_.string() + " holds no [" + GroupOf(key) + "] values yet"};
  }
  return std::move(*values);
}

Status PointerIniStore::Write(PointerKey key, const PointerValues& values) {
  std::error_code error;
  // An existing folder is no error here.
  std::filesystem::create_directories(path_.parent_path(), error);
  if (error) {
    return Error{"create_directories", path_.parent_path().string() + ": " + error.message()};
  }
  // The values are set in the file as it is now, under its lock, so what another program wrote
  // since this one read it is kept.
  auto lock = LockFileForChange(path_);
  // The lock is taken before the read, so the text the values are merged into is the file's
  // current text.
  if (!lock) return lock.error();
  auto text = ReadText();
  if (!text) return text.error();
  // With no file yet, the group is built from empty text.
  const std::string updated = WritePointerValues(text->value_or(""), key, values);
  return WriteFileAtomic(
      path_, std::span(reinterpret_cast<const std::uint8_t*>(updated.data()), updated.size()));
}

}  // namespace zelt
