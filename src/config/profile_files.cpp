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

// Where a file's four sections start.
struct SectionOffsets {
  std::size_t section_a;
  std::size_t section_b;
  std::size_t profile;
  std::optional<std::size_t> fire_key;
};

// Runs a section's check on its bytes in the file, when the file holds them whole.
template <typename Copy>
void CheckSection(std::span<const std::uint8_t> bytes, std::size_t offset, const char* name,
                  bool (*check)(Copy&), std::vector<std::string>& problems) {
  Copy copy{};
  if (offset + copy.size() > bytes.size()) return;
  std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), copy.size(), copy.begin());
  if (check(copy)) problems.push_back(std::string(name) + " fails its check");
}

// `offsets.fire_key` is nothing where the fire key's checksum byte is not kept.
ProfileFileCheck CheckProfileFile(std::span<const std::uint8_t> bytes, std::size_t size,
                                  const char* kind, SectionOffsets offsets) {
  ProfileFileCheck result;
  if (bytes.size() != size) {
    result.problems.push_back("it holds " + std::to_string(bytes.size()) + " bytes; " + kind +
                              " holds " + std::to_string(size));
  }
  CheckSection(bytes, offsets.section_a, "section A", CheckParameterASection, result.problems);
  CheckSection(bytes, offsets.section_b, "section B", CheckParameterBSection, result.problems);
  CheckSection(bytes, offsets.profile, "the profile section", CheckProfileSection, result.problems);
  if (offsets.fire_key) {
    CheckSection(bytes, *offsets.fire_key, "the fire key section", CheckFireKeySection,
                 result.problems);
  }
  // The codes lie in section B, at the same place in both kinds of file.
  const std::size_t codes =
      offsets.section_b + (regions::kCodes.offset - regions::kSectionB.offset);
  if (codes + regions::kCodes.length <= bytes.size()) {
    result.codes = std::array<std::uint8_t, 2>{bytes[codes], bytes[codes + 1]};
  }
  return result;
}

}  // namespace

ProfileFileCheck CheckImageProfileFile(std::span<const std::uint8_t> bytes) {
  return CheckProfileFile(bytes, kImageSize, "a profile",
                          {regions::kSectionA.offset, regions::kSectionB.offset,
                           regions::kProfile.offset, regions::kFireKey.offset});
}

ProfileFileCheck CheckDriverModeFile(std::span<const std::uint8_t> bytes) {
  // The driver apply stores 0 in the fire key's checksum byte, so that section has no check here.
  return CheckProfileFile(bytes, kDriverFileSize, "a driver-mode file",
                          {kFileSectionA, kFileSectionB, kFileProfile, std::nullopt});
}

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
