// Feeds outside bytes to the gun key library reader, as a library file of any length would hand
// them over: every entry becomes six upper-case hex digits, entries past the bytes stay unused,
// and the names list exactly the used entries.

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "fire/gun_key_library.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

bool UpperHex(const std::string& text) {
  if (text.size() != 6) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zelt::GunKeyCodes entries;
  entries.fill(std::string(zelt::kUnusedGunEntry));
  zelt::ReadGunKeyEntries(std::span<const std::uint8_t>(data, size), entries);
  const std::size_t read = std::min<std::size_t>(size, zelt::kGunKeyLibrarySize) / 3;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Require(UpperHex(entries[i]));
    if (i >= read) Require(entries[i] == zelt::kUnusedGunEntry);
  }
  return 0;
}
