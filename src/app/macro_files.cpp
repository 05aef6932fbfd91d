/*
 * Bounds each import read by what that import keeps. The limit is passed to ReadFileBytes, and
 * FromBytes cuts again, so bytes from any source keep the same bound. An export first passes an
 * existence check and the overwrite choice, then is written atomically.
 */
#include "app/macro_files.h"

#include <algorithm>

#include "config/layout.h"
#include "util/file_io.h"

namespace zelt {
namespace {

std::vector<std::uint8_t> FirstBytes(std::span<const std::uint8_t> bytes, std::size_t limit) {
  // With a 256-byte limit, a 300-byte file keeps its first 256 bytes, a shorter file is kept
  // whole, and an empty file gives no bytes.
  const auto kept = bytes.first(std::min(bytes.size(), limit));
  return {kept.begin(), kept.end()};
}

}  // namespace

FireMacroImport FireMacroImport::FromBytes(std::span<const std::uint8_t> file_bytes) {
  FireMacroImport import;
  import.bytes_ = FirstBytes(file_bytes, regions::kFireArea.length);
  return import;
}

BaseMacroImport BaseMacroImport::FromBytes(std::span<const std::uint8_t> file_bytes) {
  BaseMacroImport import;
  import.bytes_ = FirstBytes(file_bytes, regions::kMacroPagesA.length);
  return import;
}

Result<FireMacroImport> ReadFireMacroImport(const std::filesystem::path& file) {
  auto bytes = ReadFileBytes(file, regions::kFireArea.length);
  // A read failure passes its error on unchanged.
  if (!bytes) return bytes.error();
  return FireMacroImport::FromBytes(*bytes);
}

Result<BaseMacroImport> ReadBaseMacroImport(const std::filesystem::path& file) {
  auto bytes = ReadFileBytes(file, regions::kMacroPagesA.length);
  if (!bytes) return bytes.error();
  return BaseMacroImport::FromBytes(*bytes);
}

Result<std::vector<std::uint8_t>> ReadMacroImport(const std::filesystem::path& file,
                                                  const MacroLibrary& library, bool all) {
  // The limit comes from the library: enough for one entry, or for every entry the library takes
  // when `all` is set.
  return ReadFileBytes(file, library.ImportReadLimit(all));
}

Result<std::filesystem::path, ExportError> WriteMacroExport(
    std::span<const std::uint8_t> bytes, const FileChoice& choice,
    const std::function<bool(const std::filesystem::path&)>& replace) {
  const std::filesystem::path target = ExportFilePath(choice.path);
  const auto kind = InspectPath(target);
  if (!kind) return ExportError{ExportError::kFailed, target, kind.error()};
  // Anything already at the path, not only a regular file, is subject to the overwrite choice.
  if (*kind != PathKind::kMissing) {
    if (choice.overwrite == Overwrite::kRefuse)
      return ExportError{ExportError::kExists, target, {}};
    // `replace` is called only under kAsk, and only when something is already at the path.
    if (choice.overwrite == Overwrite::kAsk && !replace(target)) {
      return ExportError{ExportError::kDeclined, target, {}};
    }
  }
  if (Status written = WriteFileAtomic(target, bytes); !written) {
    return ExportError{ExportError::kFailed, target, written.error()};
  }
  return target;
}

}  // namespace zelt
