#include "config/profile_files.h"

#include <algorithm>

#include "util/file_io.h"

namespace zelt {
namespace {

// Offsets in a driver-mode file: the driver's memory from address 0.
constexpr std::size_t kFileSectionA = regions::kSectionA.offset;
constexpr std::size_t kFileSectionB = regions::kSectionB.offset;
constexpr std::size_t kFileProfile = regions::kProfile.offset;
constexpr std::size_t kFileState = kDriverStateAddress;
constexpr std::size_t kFileFireKey = kDriverFireKeyAddress + kDriverFireKeyLead;

// Copies bytes [offset, offset + out.size()) of `bytes` into `out`; what lies past the end of
// `bytes` reads as 0.
void Take(std::span<const std::uint8_t> bytes, std::size_t offset, std::span<std::uint8_t> out) {
  std::fill(out.begin(), out.end(), 0);
  if (offset >= bytes.size()) return;
  const std::size_t count = std::min(out.size(), bytes.size() - offset);
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), count, out.begin());
}

}  // namespace

std::string ResetFileName(int default_number) {
  return "ZELT30qData_Cfg" + std::to_string(default_number) + ".bin";
}

std::string DriverResetFileName(int default_number) {
  return "Driver_" + ResetFileName(default_number);
}

Result<std::size_t> ReadImageFile(const std::filesystem::path& path, DataBuf& image) {
  auto bytes = ReadFileBytes(path, kImageSize);
  if (!bytes) return bytes.error();
  std::copy(bytes->begin(), bytes->end(), image.begin());
  return bytes->size();
}

DriverModeSections ParseDriverModeFile(std::span<const std::uint8_t> bytes) {
  bytes = bytes.first(std::min(bytes.size(), kDriverFileReadLimit));
  DriverModeSections sections;
  Take(bytes, kFileSectionA, sections.section_a);
  Take(bytes, kFileSectionB, sections.section_b);
  Take(bytes, kFileProfile, sections.profile);
  Take(bytes, kFileFireKey, sections.fire_key);
  Take(bytes, kFileState, sections.state.bytes);
  return sections;
}

Result<DriverModeSections> ReadDriverModeFile(const std::filesystem::path& path) {
  auto bytes = ReadFileBytes(path, kDriverFileReadLimit);
  if (!bytes) return bytes.error();
  return ParseDriverModeFile(*bytes);
}

Result<std::optional<DriverStateRecord>> ReadDriverStateRecord(
    const std::filesystem::path& folder) {
  const std::filesystem::path state_file = folder / kStateFileName;
  const auto state_kind = InspectPath(state_file);
  if (!state_kind) return state_kind.error();
  if (*state_kind != PathKind::kMissing) {
    DriverStateRecord state;
    auto bytes = ReadFileBytes(state_file, state.bytes.size());
    if (!bytes) return bytes.error();
    // A state file shorter than the record would leave part of it undefined: it is passed over
    // like a missing one, and the record comes from default file 1 instead.
    if (bytes->size() == state.bytes.size()) {
      std::copy(bytes->begin(), bytes->end(), state.bytes.begin());
      return std::optional(state);
    }
  }
  const std::filesystem::path default_file = folder / DriverResetFileName(1);
  const auto default_kind = InspectPath(default_file);
  if (!default_kind) return default_kind.error();
  if (*default_kind == PathKind::kMissing) return std::optional<DriverStateRecord>();
  auto sections = ReadDriverModeFile(default_file);
  if (!sections) return sections.error();
  return std::optional(sections->state);
}

Status WriteDriverStateFile(const std::filesystem::path& folder, const DriverStateRecord& state) {
  return WriteFileAtomic(folder / kStateFileName, state.bytes);
}

std::filesystem::path ProfileSaveTarget(const std::filesystem::path& chosen) {
  std::filesystem::path name = chosen.filename();
  name += ".bin";
  return chosen.parent_path() / name;
}

}  // namespace zelt
