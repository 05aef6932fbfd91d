#pragma once
// The files of the configuration flows: EEPROM-mode profiles and reset images (2048-byte images),
// driver-mode files (the filter driver's memory from address 0) and the driver-mode state file.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "config/config_image.h"
#include "util/result.h"

namespace zelt {

inline constexpr std::size_t kDriverFileSize = 40960;        // what a driver-mode save writes
inline constexpr std::size_t kDriverFileReadLimit = 102400;  // what a reader looks at, at most

inline constexpr const char* kStateFileName = "DriverTempCPIAndLedData.bin";

// "ZELT30qData_Cfg<k>.bin" and "Driver_ZELT30qData_Cfg<k>.bin" for defaults k = 1..3.
std::string ResetFileName(int default_number);
std::string DriverResetFileName(int default_number);

// Reads the first 2048 bytes of an image file over `image`: a shorter file replaces only as many
// bytes as it has. The number of bytes it had, or the file error.
Result<std::size_t> ReadImageFile(const std::filesystem::path& path, DataBuf& image);

// The sections a driver-mode file carries.
struct DriverModeSections {
  SectionACopy section_a{};
  SectionBCopy section_b{};
  ProfileCopy profile{};
  FireKeyCopy fire_key{};
  DriverStateRecord state;
};
// Each at its driver memory address (config/layout.h): section A from bytes 0..47, B from
// 48..55, the profile from 64..118, the state record from 160..163 and the fire key section from
// 242..252 of the first 102400 bytes; bytes past the end of a short file read as 0.
DriverModeSections ParseDriverModeFile(std::span<const std::uint8_t> bytes);
Result<DriverModeSections> ReadDriverModeFile(const std::filesystem::path& path);

// The state record from the state file in `folder`, or else from bytes 160..163 of default
// driver-mode file 1 there; nothing when neither exists. A state file shorter than the record is
// passed over like a missing one. Something that is there but cannot be read (a folder, a FIFO,
// a link loop, no permission) is an error, not "missing".
Result<std::optional<DriverStateRecord>> ReadDriverStateRecord(const std::filesystem::path& folder);
// Replaces the state file in `folder` with the four record bytes.
Status WriteDriverStateFile(const std::filesystem::path& folder, const DriverStateRecord& state);

// What a profile file's own checks find before it is written: each problem as a short text ("it
// holds 870 bytes; a profile holds 2048", "section A fails its check"), and the vendor and
// product codes it carries (nothing when it is too short to hold them). A section the file does
// not reach whole is left to the size problem.
struct ProfileFileCheck {
  std::vector<std::string> problems;
  std::optional<std::array<std::uint8_t, 2>> codes;
};
// An EEPROM-mode profile: exactly 2048 bytes, its four sections where the image has them.
ProfileFileCheck CheckImageProfileFile(std::span<const std::uint8_t> bytes);
// A driver-mode file: exactly kDriverFileSize bytes, sections A, B and the profile at their
// driver addresses (the fire key's checksum byte is 0 in driver memory, so it is not checked).
ProfileFileCheck CheckDriverModeFile(std::span<const std::uint8_t> bytes);

// Where a profile save from the dialog goes: the chosen name without its folder, with ".bin"
// appended, in the chosen folder ("a.bin" gives "a.bin.bin").
std::filesystem::path ProfileSaveTarget(const std::filesystem::path& chosen);

}  // namespace zelt
