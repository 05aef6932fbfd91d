#pragma once
// The gun key library: a 30-byte file of ten 3-byte gun key codes ("0C" + first record + last
// record), "000000" for an unused entry. The engineer page lists every used entry as "Fire Macro"
// + its 1-based position, and, when the file was there at start, button captions name gun key
// codes the same way. Adding and deleting rewrite the file at once, atomically.

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "util/result.h"

namespace zelt {

inline constexpr std::string_view kGunKeyLibraryFileName = "ZELT507K Fire Macro.bin";
inline constexpr int kGunKeyLibraryEntries = 10;
inline constexpr std::size_t kGunKeyLibrarySize = 30;
inline constexpr std::string_view kUnusedGunEntry = "000000";

using GunKeyCodes = std::array<std::string, kGunKeyLibraryEntries>;

// The entries of a library file's bytes: as many as the bytes reach, the rest left as in `into`.
void ReadGunKeyEntries(std::span<const std::uint8_t> bytes, GunKeyCodes& into);

class GunKeyLibrary {
 public:
  GunKeyLibrary();

  // Start-up: reads the library at `file` when it is there (a short file fills only the entries
  // it reaches) and keeps the path for the rewrites. A missing file leaves the library empty and
  // is no error; a file that is there but cannot be read is, and the library stays empty.
  Status Load(const std::filesystem::path& file);

  // The file was there at start: captions then name gun key codes by their position here.
  bool present_at_start() const { return present_at_start_; }
  std::optional<GunKeyCodes> CaptionCodes() const;

  const GunKeyCodes& entries() const { return entries_; }
  // The used entries' names in position order: "Fire Macro1", "Fire Macro3", ...
  std::vector<std::string> Names() const;
  // The 1-based positions of the used entries, in the same order.
  std::vector<int> UsedPositions() const;
  bool full() const { return UsedPositions().size() >= kGunKeyLibraryEntries; }

  // Both changes are made under the file's lock (util/file_lock.h) on the library as the file
  // holds it at that moment, so gun keys another program added or deleted since the load are
  // kept; the library then shows the file as changed. A file longer than 30 bytes is refused,
  // never cut short.
  //
  // "Add Gun": code "0C" + start + stop (1..10 each) into the first unused entry; its position.
  // Refused when all ten are used, for an index outside 1..10, or when the file cannot be
  // locked, read or written (the file then stays as it was).
  Result<int> Add(int start, int stop);
  // "Delect Gun": removes the used entry at `position` (1..10) (found by its code when another
  // program's change moved it), moves the entries after it one place forward and clears the
  // last. Gives the list row to select afterwards (the row before the deleted one, row 0 when
  // the first was deleted), or nothing when the list is empty.
  Result<std::optional<int>> Delete(int position);

 private:
  Result<GunKeyCodes> ReadFile() const;
  // Locks the file, reads it, makes `change` on its entries and saves them; the change's result.
  Result<int> Change(const std::function<Result<int>(GunKeyCodes&)>& change);
  Status Save(const GunKeyCodes& entries) const;

  std::filesystem::path path_;
  bool present_at_start_ = false;
  GunKeyCodes entries_;
};

}  // namespace zelt
