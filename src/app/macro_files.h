#pragma once
// The macro files the user imports and exports, read and written in one place for the window and
// zeltctl: each read takes at most what its import uses, so a huge or endless file costs nothing.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

#include "app/file_choice.h"
#include "macros/macro_library.h"
#include "util/result.h"

namespace zelt {

// An "Import Fire Macro" file as read: its first bytes, at most the fire area's 256.
class FireMacroImport {
 public:
  // The bytes a file holds (a longer one is cut to what the import uses).
  static FireMacroImport FromBytes(std::span<const std::uint8_t> file_bytes);
  std::span<const std::uint8_t> bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

// An "Import Base Macro" file as read: its first bytes, at most the 1024 of macro slots 1..4.
class BaseMacroImport {
 public:
  static BaseMacroImport FromBytes(std::span<const std::uint8_t> file_bytes);
  std::span<const std::uint8_t> bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

Result<FireMacroImport> ReadFireMacroImport(const std::filesystem::path& file);
Result<BaseMacroImport> ReadBaseMacroImport(const std::filesystem::path& file);

// A macro library import file: one entry, or as many as the library takes with `all`.
Result<std::vector<std::uint8_t>> ReadMacroImport(const std::filesystem::path& file,
                                                  const MacroLibrary& library, bool all);

// Why an export wrote nothing.
struct ExportError {
  enum Kind {
    kExists,    // a file is there and the choice was to keep it
    kDeclined,  // a file is there and the user said not to replace it
    kFailed,    // the path could not be looked at or written: `error` says why
  };
  Kind kind = kFailed;
  std::filesystem::path path;  // the file that was to be written (".bin" appended)
  Error error;
};

// Writes a macro export to the chosen path with ".bin" appended, replaced atomically. What is
// already there is replaced, kept, or replaced when `replace` says yes, as the choice says.
// Gives the path written.
Result<std::filesystem::path, ExportError> WriteMacroExport(
    std::span<const std::uint8_t> bytes, const FileChoice& choice,
    const std::function<bool(const std::filesystem::path&)>& replace);

}  // namespace zelt
