#include "fire/gun_key_library.h"

#include <algorithm>

#include "fire/gun_keys.h"
#include "util/file_io.h"
#include "util/hex.h"

namespace zelt {
namespace {

constexpr std::size_t kEntrySize = kGunKeyLibrarySize / kGunKeyLibraryEntries;
constexpr std::string_view kEntryName = "Fire Macro";

}  // namespace

void ReadGunKeyEntries(std::span<const std::uint8_t> bytes, GunKeyCodes& into) {
  const std::size_t whole = std::min(bytes.size(), kGunKeyLibrarySize) / kEntrySize;
  for (std::size_t i = 0; i < whole; ++i) {
    into[i] = FormatUpperHexBytes(bytes.subspan(i * kEntrySize, kEntrySize));
  }
}

GunKeyLibrary::GunKeyLibrary() { entries_.fill(std::string(kUnusedGunEntry)); }

Status GunKeyLibrary::Load(const std::filesystem::path& file) {
  path_ = file;
  present_at_start_ = false;
  entries_.fill(std::string(kUnusedGunEntry));
  const auto kind = InspectPath(file);
  if (!kind) return kind.error();
  if (*kind == PathKind::kMissing) return Ok();
  auto bytes = ReadFileBytes(file, kGunKeyLibrarySize);
  if (!bytes) return bytes.error();
  ReadGunKeyEntries(*bytes, entries_);
  present_at_start_ = true;
  return Ok();
}

std::optional<GunKeyCodes> GunKeyLibrary::CaptionCodes() const {
  if (!present_at_start_) return std::nullopt;
  return entries_;
}

std::vector<int> GunKeyLibrary::UsedPositions() const {
  std::vector<int> positions;
  for (int i = 0; i < kGunKeyLibraryEntries; ++i) {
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

Result<int> GunKeyLibrary::Add(int start, int stop) {
  const auto in_range = [](int index) { return index >= 1 && index <= kGunKeyLibraryEntries; };
  if (!in_range(start) || !in_range(stop)) {
    return Error{"add a gun key", "the start and stop index are 1 to 10"};
  }
  // The first unused entry, so a gap left in the file never makes the new code overwrite a used
  // one further on.
  const auto free = std::find(entries_.begin(), entries_.end(), kUnusedGunEntry);
  if (free == entries_.end()) return Error{"add a gun key", "the library holds 10 gun keys"};
  GunKeyCodes next = entries_;
  const auto index = static_cast<std::size_t>(free - entries_.begin());
  next[index] = GunRangeCode(start, stop);
  if (Status saved = Save(next); !saved) return saved.error();
  entries_ = next;
  return static_cast<int>(index) + 1;
}

Result<std::optional<int>> GunKeyLibrary::Delete(int position) {
  const std::vector<int> used = UsedPositions();
  const auto row = std::find(used.begin(), used.end(), position);
  if (row == used.end()) {
    return Error{"delete a gun key", "there is no Fire Macro" + std::to_string(position)};
  }
  GunKeyCodes next = entries_;
  const auto index = static_cast<std::ptrdiff_t>(position - 1);
  std::move(next.begin() + index + 1, next.end(), next.begin() + index);
  next.back() = std::string(kUnusedGunEntry);
  if (Status saved = Save(next); !saved) return saved.error();
  entries_ = next;
  const int deleted_row = static_cast<int>(row - used.begin());
  if (UsedPositions().empty()) return std::optional<int>();
  return std::optional<int>(std::max(deleted_row - 1, 0));
}

Status GunKeyLibrary::Save(const GunKeyCodes& entries) const {
  std::vector<std::uint8_t> bytes;
  for (const auto& entry : entries) {
    const auto code = ParseHexBytes(entry);
    if (!code || code->size() != kEntrySize) {
      return Error{"write " + path_.string(), "entry " + entry + " is not a gun key code"};
    }
    bytes.insert(bytes.end(), code->begin(), code->end());
  }
  if (path_.empty()) return Error{"write the gun key library", "no library file was loaded"};
  return WriteFileAtomic(path_, bytes);
}

}  // namespace zelt
