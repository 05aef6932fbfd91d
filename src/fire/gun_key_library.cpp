/*
 * Keeps the gun key library in memory as ten uppercase hex strings, one per 3-byte entry, and
 * keeps it in step with its 30-byte file. Load fills the entries once at start and remembers the
 * path. Add and Delete both go through Change, which locks the file, rereads it with ReadFile,
 * hands the fresh entries to a callback, saves them with Save and then updates entries_.
 * UsedPositions, Names and CaptionCodes are all derived from entries_, so they show the file as it
 * was at the last load or change.
 */
#include "fire/gun_key_library.h"

#include <algorithm>
#include <functional>

#include "fire/gun_keys.h"
#include "util/file_io.h"
#include "util/file_lock.h"
#include "util/hex.h"

namespace zelt {
namespace {

// 30 bytes over 10 entries gives 3 bytes per entry, matching "0C", first record and last record.
constexpr std::size_t kEntrySize = kGunKeyLibrarySize / kGunKeyLibraryEntries;
constexpr std::string_view kEntryName = "Fire Macro";

}  // namespace

void ReadGunKeyEntries(std::span<const std::uint8_t> bytes, GunKeyCodes& into) {
  // Only whole entries are read. A 7-byte file fills 2 entries and ignores its last byte, and
  // bytes past the 30th are never looked at.
  const std::size_t whole = std::min(bytes.size(), kGunKeyLibrarySize) / kEntrySize;
  for (std::size_t i = 0; i < whole; ++i) {
    // Uppercase hex gives 6 digits per entry, in the same form as kUnusedGunEntry and
    // GunRangeCode, so plain string comparison works.
    into[i] = FormatUpperHexBytes(bytes.subspan(i * kEntrySize, kEntrySize));
  }
}

GunKeyLibrary::GunKeyLibrary() { entries_.fill(std::string(kUnusedGunEntry)); }

Status GunKeyLibrary::Load(const std::filesystem::path& file) {
  // The path and the empty state are set before any check. A read that fails still leaves the path
  // in place for later rewrites and leaves the library empty.
  path_ = file;
  present_at_start_ = false;
  entries_.fill(std::string(kUnusedGunEntry));
  const auto kind = InspectPath(file);
  if (!kind) return kind.error();
  if (*kind == PathKind::kMissing) return Ok();
  auto bytes = ReadFileBytes(file, kGunKeyLibrarySize);
  if (!bytes) return bytes.error();
  ReadGunKeyEntries(*bytes, entries_);
  // This is set only after a successful read, so a missing or unreadable file never enables
  // captions.
  present_at_start_ = true;
  return Ok();
}

std::optional<GunKeyCodes> GunKeyLibrary::CaptionCodes() const {
  // This stays empty for a file that was missing at load, even after Add has since created it.
  if (!present_at_start_) return std::nullopt;
  return entries_;
}

std::vector<int> GunKeyLibrary::UsedPositions() const {
  std::vector<int> positions;
  for (int i = 0; i < kGunKeyLibraryEntries; ++i) {
    // Positions are 1-based: entries used at indexes 0 and 2 give positions 1 and 3.
    if (entries_[static_cast<std::size_t>(i)] != kUnusedGunEntry) positions.push_back(i + 1);
  }
  return positions;
}

std::vector<std::string> GunKeyLibrary::Names() const {
  std::vector<std::string> names;
  for (int position : UsedPositions())
    names.push_back(std::string(kEntryName) + std::to_string(position));
  return names;
}

Result<GunKeyCodes> GunKeyLibrary::ReadFile() const {
  GunKeyCodes entries;
  entries.fill(std::string(kUnusedGunEntry));
  const auto kind = InspectPath(path_);
  if (!kind) return kind.error();
  // A missing file reads as ten unused entries, so an Add on a missing file creates it.
  if (*kind == PathKind::kMissing) return entries;
  // One byte more, to tell a file that rewriting would cut short.
  auto bytes = ReadFileBytes(path_, kGunKeyLibrarySize + 1);
  if (!bytes) return bytes.error();
  // Reading 31 bytes can only mean the file is longer than a library. The file is refused here,
  // before Save could rewrite it to 30 bytes.
  if (bytes->size() > kGunKeyLibrarySize) {
    return Error{"read " + path_.string(), "longer than the " + std::to_string(kGunKeyLibrarySize) +
                                               " bytes of a gun key library; it is left as it is"};
  }
  ReadGunKeyEntries(*bytes, entries);
  return entries;
}

Result<int> GunKeyLibrary::Change(const std::function<Result<int>(GunKeyCodes&)>& change) {
  // An empty path_ means Load never ran, so there is no file to lock or write.
  if (path_.empty()) return Error{"write the gun key library", "no library file was loaded"};
  // The lock is held in `lock` until this call returns, which covers the read, the change and the
  // save.
  auto lock = LockFileForChange(path_);
  if (!lock) return lock.error();
  // The change is made on the library as the file holds it now, so what another program added or
  // deleted since this one read it is kept.
  auto entries = ReadFile();
  if (!entries) return entries.error();
  // The entries are copied before the change runs. Even when the change is refused or the save
  // fails, the library then shows what the file holds, which is what the model's Keep relies on.
  entries_ = *entries;
  auto changed = change(*entries);
  // When the change is refused, nothing is saved.
  if (!changed) return changed;
  if (Status saved = Save(*entries); !saved) return saved.error();
  // entries_ takes the changed entries only once Save has succeeded.
  entries_ = *entries;
  return changed;
}

Result<int> GunKeyLibrary::Add(int start, int stop) {
  // Both indexes are checked before the lock is taken, so a bad index never touches the file.
  const auto in_range = [](int index) { return index >= 1 && index <= kGunKeyLibraryEntries; };
  if (!in_range(start) || !in_range(stop)) {
    return Error{"add a gun key", "the start and stop index are 1 to 10"};
  }
  return Change([start, stop](GunKeyCodes& entries) -> Result<int> {
    // The first unused entry, so a gap left in the file never makes the new code overwrite a
    // used one further on.
    const auto free = std::find(entries.begin(), entries.end(), kUnusedGunEntry);
    if (free == entries.end()) return Error{"add a gun key", "the library holds 10 gun keys"};
    *free = GunRangeCode(start, stop);
    // The result is the 1-based position. In a file with a gap at position 2, that position is the
    // one returned.
    return static_cast<int>(free - entries.begin()) + 1;
  });
}

Result<std::optional<int>> GunKeyLibrary::Delete(int position) {
  // The position must be used in the library as last read, not necessarily in the file as it is
  // now.
  const std::vector<int> used = UsedPositions();
  if (std::find(used.begin(), used.end(), position) == used.end()) {
    return Error{"delete a gun key", "there is no Fire Macro" + std::to_string(position)};
  }
  // The entry as this library shows it: at its position still, or where another program's
  // changes moved it.
  const std::string code = entries_[static_cast<std::size_t>(position - 1)];
  auto deleted = Change([position, code](GunKeyCodes& entries) -> Result<int> {
    auto at = entries.begin() + (position - 1);
    // If another program shifted the entries, the code is searched for instead. With duplicate
    // codes, the first match is the one deleted.
    if (*at != code) at = std::find(entries.begin(), entries.end(), code);
    if (at == entries.end()) {
      return Error{"delete a gun key",
                   "Fire Macro" + std::to_string(position) + " was deleted by another program"};
    }
    // The number of used entries before the deleted one is its list row. With used positions 1, 3
    // and 5, deleting position 5 gives row 2.
    const int row = static_cast<int>(std::count_if(
        entries.begin(), at, [](const std::string& e) { return e != kUnusedGunEntry; }));
    // The entries after it shift forward by one, and the freed last slot is reset to unused.
    std::move(at + 1, entries.end(), at);
    entries.back() = std::string(kUnusedGunEntry);
    return row;
  });
  if (!deleted) return deleted.error();
  // By this point entries_ is already the saved result, so an empty list here means nothing
  // remains to select.
  if (UsedPositions().empty()) return std::optional<int>();
  // The row before the deleted one is selected: row 2 gives 1, and row 0 stays 0.
  return std::optional<int>(std::max(*deleted - 1, 0));
}

Status GunKeyLibrary::Save(const GunKeyCodes& entries) const {
  std::vector<std::uint8_t> bytes;
  for (const auto& entry : entries) {
    const auto code = ParseHexBytes(entry);
    // Every entry must parse to exactly 3 bytes. If any one fails, nothing is written.
    if (!code || code->size() != kEntrySize) {
      return Error{"write " + path_.string(), "entry " + entry + " is not a gun key code"};
    }
    bytes.insert(bytes.end(), code->begin(), code->end());
  }
  // All ten entries, 30 bytes, are written in one atomic replacement.
  return WriteFileAtomic(path_, bytes);
}

}  // namespace zelt
