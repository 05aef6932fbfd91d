#include "macros/macro_library.h"

#include <algorithm>

#include "keys/left_click_guard.h"
#include "util/file_io.h"

namespace zelt {
namespace {

constexpr std::string_view kEepromFileName = "Macro.bin";
constexpr std::string_view kDriverFileName = "Driver_Macro.bin";
constexpr std::size_t kEepromEntrySize = kMacroNameFieldSize + kEepromMacroRecordSize;
constexpr std::size_t kDriverEntrySize = kMacroNameFieldSize + kDriverMacroRecordSize;
static_assert(kEepromEntrySize == 256 && kDriverEntrySize == 2048);

// Import One stops below these name counts.
constexpr std::size_t kEepromImportLimit = 99;
constexpr std::size_t kDriverImportLimit = 9999;

}  // namespace

std::string_view MacroRefusalStringId(MacroRefusal refusal) {
  switch (refusal) {
    case MacroRefusal::kDuplicateName:
      return "Str106";
    case MacroRefusal::kNoLeftClick:
      return kKeepLeftKeyStringId;
    default:
      return "";
  }
}

std::string MacroRefusalText(MacroRefusal refusal) {
  switch (refusal) {
    case MacroRefusal::kNone:
      return "";
    case MacroRefusal::kEmptyName:
      return "the macro name is empty";
    case MacroRefusal::kInvalidName:
      return "a macro name holds 1 to 16 characters";
    case MacroRefusal::kNameNotUtf8:
      return "the macro name is not valid UTF-8 text";
    case MacroRefusal::kDuplicateName:
      return "This macro already exists";
    case MacroRefusal::kLibraryFull:
      return "the macro list is full";
    case MacroRefusal::kNoSuchMacro:
      return "no such macro";
    case MacroRefusal::kNothingSelected:
      return "nothing is selected";
    case MacroRefusal::kMacroTooLong:
      return "the macro would need more event bytes than a record holds";
    case MacroRefusal::kBadLine:
      return "an event line is malformed";
    case MacroRefusal::kBadStopMode:
      return "the macro's stop mode is neither 0 nor 1; choose one before assigning it";
    case MacroRefusal::kNoSlot:
      return "every macro slot the button may use is taken";
    case MacroRefusal::kNoLeftClick:
      return "Please keep a Left Key";
  }
  return "";
}

std::filesystem::path ExportFilePath(const std::filesystem::path& chosen) {
  std::filesystem::path path = chosen;
  path += ".bin";
  return path;
}

std::size_t MacroLibrary::ImportReadLimit(bool all) const {
  if (!all) return entry_size();
  return (driver_only() ? kDriverImportLimit : kEepromLibraryEntries) * entry_size();
}

MacroLibrary::MacroLibrary(MacroRecordFormat format, std::filesystem::path folder)
    : format_(format),
      file_path_(std::move(folder) /
                 (format == MacroRecordFormat::kEeprom ? kEepromFileName : kDriverFileName)) {
  if (!driver_only()) entries_.assign(kEepromLibraryEntries, EmptyEntry());
}

std::size_t MacroLibrary::entry_size() const {
  return driver_only() ? kDriverEntrySize : kEepromEntrySize;
}

std::span<const std::uint8_t> MacroLibrary::name_field(std::size_t index) const {
  return entry(index).first(kMacroNameFieldSize);
}

std::span<const std::uint8_t> MacroLibrary::record(std::size_t index) const {
  return entry(index).subspan(kMacroNameFieldSize);
}

Status MacroLibrary::Load() {
  if (!driver_only()) {
    entries_.assign(kEepromLibraryEntries, EmptyEntry());
  } else {
    entries_.clear();
  }
  load_error_.reset();
  const auto kind = InspectPath(file_path_);
  Status outcome = Ok();
  if (!kind) {
    load_error_ = kind.error();
  } else if (*kind == PathKind::kMissing) {
    // Mouse-memory mode starts with the empty library on disk; driver-only mode writes its file
    // at the first save.
    if (!driver_only()) outcome = Save();
  } else {
    // Bytes past the 100 entries of the mouse-memory file are not part of the library. A driver
    // library beyond its limit is refused rather than cut short by the next save.
    const std::size_t limit = ImportReadLimit(true);
    auto bytes = ReadFileBytes(file_path_, limit + 1);
    if (!bytes) {
      load_error_ = bytes.error();
    } else if (driver_only() && bytes->size() > limit) {
      load_error_ = Error{"read " + file_path_.string(),
                          "more than " + std::to_string(kDriverImportLimit) + " macros"};
    } else {
      ReadEntries(std::span(*bytes).first(std::min(bytes->size(), limit)));
    }
  }
  RefreshNames();
  if (load_error_) return *load_error_;
  return outcome;
}

Status MacroLibrary::Save() const {
  // A library file that exists but could not be read is not replaced by what little is in memory.
  if (load_error_) {
    return Error{"save " + file_path_.string(), "the library file could not be read at start (" +
                                                    load_error_->Text() + "); it is left as it is"};
  }
  return WriteFileAtomic(file_path_, Bytes());
}

std::vector<std::uint8_t> MacroLibrary::Bytes() const {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(entries_.size() * entry_size());
  for (const Entry& entry : entries_) bytes.insert(bytes.end(), entry.begin(), entry.end());
  return bytes;
}

void MacroLibrary::ReadEntries(std::span<const std::uint8_t> bytes) {
  if (driver_only()) {
    entries_.clear();
    for (std::size_t at = 0; at + entry_size() <= bytes.size(); at += entry_size()) {
      auto part = bytes.subspan(at, entry_size());
      entries_.emplace_back(part.begin(), part.end());
    }
    return;
  }
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const std::size_t at = i * entry_size();
    if (at >= bytes.size()) break;
    auto part = bytes.subspan(at, std::min(entry_size(), bytes.size() - at));
    std::copy(part.begin(), part.end(), entries_[i].begin());
  }
}

void MacroLibrary::RefreshNames() {
  names_.clear();
  rows_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (!IsMacroNamePresent(name_field(i))) continue;
    names_.push_back(DecodeMacroName(name_field(i)));
    rows_.push_back(i);
  }
}

MacroRefusal MacroLibrary::CheckName(std::string_view name) const {
  if (name.empty()) return MacroRefusal::kEmptyName;
  if (!MacroNameUnits(name)) return MacroRefusal::kNameNotUtf8;
  if (!EncodeMacroName(name)) return MacroRefusal::kInvalidName;
  if (std::find(names_.begin(), names_.end(), name) != names_.end()) {
    return MacroRefusal::kDuplicateName;
  }
  return MacroRefusal::kNone;
}

LibraryChange MacroLibrary::Changed() {
  RefreshNames();
  if (changed_hook_) changed_hook_();
  return {MacroRefusal::kNone, Save()};
}

LibraryChange MacroLibrary::AddMacro(std::string_view name) {
  if (!CanAddMacro()) return {MacroRefusal::kLibraryFull, Ok()};
  if (MacroRefusal refusal = CheckName(name); refusal != MacroRefusal::kNone) {
    return {refusal, Ok()};
  }
  const MacroNameField field = *EncodeMacroName(name);
  Entry* target = nullptr;
  if (driver_only()) {
    target = &entries_.emplace_back(EmptyEntry());
  } else {
    // The first free entry, so a library with a gap never has a used entry overwritten.
    auto free = std::find_if(entries_.begin(), entries_.end(),
                             [](const Entry& entry) { return !IsMacroNamePresent(entry); });
    if (free == entries_.end()) return {MacroRefusal::kLibraryFull, Ok()};
    target = &*free;
  }
  std::copy(field.begin(), field.end(), target->begin());
  return Changed();
}

LibraryChange MacroLibrary::RenameMacro(std::size_t row, std::string_view name) {
  if (row >= rows_.size()) return {MacroRefusal::kNoSuchMacro, Ok()};
  if (MacroRefusal refusal = CheckName(name); refusal != MacroRefusal::kNone) {
    return {refusal, Ok()};
  }
  const MacroNameField field = *EncodeMacroName(name);
  std::copy(field.begin(), field.end(), entries_[rows_[row]].begin());
  return Changed();
}

LibraryChange MacroLibrary::DeleteMacro(std::size_t row) {
  if (row >= rows_.size()) return {MacroRefusal::kNoSuchMacro, Ok()};
  const auto index = static_cast<std::ptrdiff_t>(rows_[row]);
  entries_.erase(entries_.begin() + index);
  if (!driver_only()) entries_.push_back(EmptyEntry());  // entry 99 cleared
  return Changed();
}

LibraryChange MacroLibrary::SetRecord(std::size_t row, std::span<const std::uint8_t> record) {
  if (row >= rows_.size()) return {MacroRefusal::kNoSuchMacro, Ok()};
  Entry& entry = entries_[rows_[row]];
  std::fill(entry.begin() + kMacroNameFieldSize, entry.end(), 0);
  std::copy_n(record.begin(), std::min(record.size(), record_size()),
              entry.begin() + kMacroNameFieldSize);
  return Changed();
}

void MacroLibrary::SetStopModeByte(std::size_t row, std::uint8_t stop_mode) {
  if (row >= rows_.size()) return;
  entries_[rows_[row]][kMacroNameFieldSize] = stop_mode;
}

bool MacroLibrary::CanImportOne() const {
  return names_.size() < (driver_only() ? kDriverImportLimit : kEepromImportLimit);
}

LibraryChange MacroLibrary::ImportEntry(std::span<const std::uint8_t> entry) {
  if (!CanImportOne()) return {MacroRefusal::kLibraryFull, Ok()};
  Entry imported = EmptyEntry();
  std::copy_n(entry.begin(), std::min(entry.size(), entry_size()), imported.begin());
  const auto field = std::span(imported).first(kMacroNameFieldSize);
  // A nameless entry would be no row of the name list, and lost at the next start.
  if (!IsMacroNamePresent(field)) return {MacroRefusal::kInvalidName, Ok()};
  for (std::size_t index : rows_) {
    if (std::ranges::equal(name_field(index), field)) return {MacroRefusal::kDuplicateName, Ok()};
  }
  if (driver_only()) {
    entries_.push_back(std::move(imported));
  } else {
    auto free = std::find_if(entries_.begin(), entries_.end(),
                             [](const Entry& e) { return !IsMacroNamePresent(e); });
    if (free == entries_.end()) return {MacroRefusal::kLibraryFull, Ok()};
    *free = std::move(imported);
  }
  return Changed();
}

LibraryChange MacroLibrary::ImportAll(std::span<const std::uint8_t> bytes) {
  ReadEntries(bytes);
  return Changed();
}

}  // namespace zelt
