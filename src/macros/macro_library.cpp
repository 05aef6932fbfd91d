/*
 * Keeps the PC macro library in memory as a list of byte entries, each a name field followed by a
 * record, and writes the whole list to one file. MacroEntries holds the entries and a name list
 * (names_, rows_) that RefreshNames rebuilds from the name fields after each change, plus target_,
 * the entry the last change touched. MacroLibrary turns each public change into an Operation that
 * finds its macro by name field, and runs it through Change. Change takes the file lock, reloads
 * the file, replays the operations not yet saved, runs the new one, then replaces the file
 * atomically. Operations whose save fails stay queued and are replayed by the next change.
 */
#include "macros/macro_library.h"

#include <algorithm>

#include "util/file_io.h"
#include "util/file_lock.h"

namespace zelt {
namespace {

constexpr std::string_view kEepromFileName = "Macro.bin";
constexpr std::string_view kDriverFileName = "Driver_Macro.bin";
constexpr std::size_t kEepromEntrySize = kMacroNameFieldSize + kEepromMacroRecordSize;
constexpr std::size_t kDriverEntrySize = kMacroNameFieldSize + kDriverMacroRecordSize;
// Pins the on-disk entry sizes (name field plus record) that ReadEntries, Bytes and
// ImportReadLimit all step by.
static_assert(kEepromEntrySize == 256 && kDriverEntrySize == 2048);

// Import One stops below these name counts.
constexpr std::size_t kEepromImportLimit = 99;
// Compared with the name count in CanImportOne; the driver figure also sets how many entries a
// library file may hold in ImportReadLimit.
constexpr std::size_t kDriverImportLimit = 9999;

}  // namespace

// Command-line texts for each refusal; kNone gives the empty text, as does any value outside the
// enum after the switch.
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

// path += joins text with no separator and keeps any extension, unlike replace_extension.
std::filesystem::path ExportFilePath(const std::filesystem::path& chosen) {
  std::filesystem::path path = chosen;
  path += ".bin";
  return path;
}

MacroEntries::MacroEntries(MacroRecordFormat format) : format_(format) {
  // Mouse-memory mode always holds kEepromLibraryEntries entries; ReadEntries and Remove rely on
  // that count.
  if (!driver_only()) entries_.assign(kEepromLibraryEntries, EmptyEntry());
}

MacroEntries::MacroEntries(MacroRecordFormat format, std::span<const std::uint8_t> file_bytes)
    : MacroEntries(format) {
  ReadEntries(file_bytes);
}

std::size_t MacroEntries::entry_size() const {
  return driver_only() ? kDriverEntrySize : kEepromEntrySize;
}

// Example: Import All reads at most 100 * 256 = 25600 bytes in mouse-memory mode, or 9999 * 2048 =
// 20477952 bytes in driver-only mode.
std::size_t MacroEntries::ImportReadLimit(bool all) const {
  if (!all) return entry_size();
  return (driver_only() ? kDriverImportLimit : kEepromLibraryEntries) * entry_size();
}

std::span<const std::uint8_t> MacroEntries::name_field(std::size_t index) const {
  return entry(index).first(kMacroNameFieldSize);
}

std::span<const std::uint8_t> MacroEntries::record(std::size_t index) const {
  return entry(index).subspan(kMacroNameFieldSize);
}

std::vector<std::uint8_t> MacroEntries::Bytes() const {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(entries_.size() * entry_size());
  for (const Entry& entry : entries_) bytes.insert(bytes.end(), entry.begin(), entry.end());
  return bytes;
}

void MacroEntries::ReadEntries(std::span<const std::uint8_t> bytes) {
  if (driver_only()) {
    entries_.clear();
    // Only whole entries are taken: 5000 bytes give two entries (4096 bytes) and the last 904
    // bytes are ignored.
    for (std::size_t at = 0; at + entry_size() <= bytes.size(); at += entry_size()) {
      auto part = bytes.subspan(at, entry_size());
      entries_.emplace_back(part.begin(), part.end());
    }
  } else {
    // Bytes past the 100th entry are ignored; a short tail overwrites only the leading bytes of
    // its entry. Example: 300 bytes replace entry 0 whole and the first 44 bytes of entry 1.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      const std::size_t at = i * entry_size();
      if (at >= bytes.size()) break;
      auto part = bytes.subspan(at, std::min(entry_size(), bytes.size() - at));
      std::copy(part.begin(), part.end(), entries_[i].begin());
    }
  }
  RefreshNames();
}

// Row r of the name list is entry rows_[r]; nameless entries are skipped, so after a gap rows and
// entry indexes differ.
void MacroEntries::RefreshNames() {
  names_.clear();
  rows_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (!IsMacroNamePresent(name_field(i))) continue;
    names_.push_back(DecodeMacroName(name_field(i)));
    rows_.push_back(i);
  }
}

// The order of the checks decides which refusal is reported; the duplicate test compares decoded
// names exactly.
MacroRefusal MacroEntries::CheckName(std::string_view name) const {
  if (name.empty()) return MacroRefusal::kEmptyName;
  if (!MacroNameUnits(name)) return MacroRefusal::kNameNotUtf8;
  if (!EncodeMacroName(name)) return MacroRefusal::kInvalidName;
  if (std::find(names_.begin(), names_.end(), name) != names_.end()) {
    return MacroRefusal::kDuplicateName;
  }
  return MacroRefusal::kNone;
}

// Only named entries (rows_) are searched, comparing whole name-field bytes.
std::optional<std::size_t> MacroEntries::EntryNamed(std::span<const std::uint8_t> field) const {
  for (std::size_t index : rows_) {
    if (std::ranges::equal(name_field(index), field)) return index;
  }
  return std::nullopt;
}

// Returns a copy so a queued operation still holds the name after entries_ is replaced by a
// reload.
std::optional<MacroNameField> MacroEntries::NameFieldOfRow(std::size_t row) const {
  if (row >= rows_.size()) return std::nullopt;
  MacroNameField field{};
  const auto name = name_field(rows_[row]);
  std::copy(name.begin(), name.end(), field.begin());
  return field;
}

MacroRefusal MacroEntries::Add(std::string_view name) {
  if (!CanAddMacro()) return MacroRefusal::kLibraryFull;
  if (MacroRefusal refusal = CheckName(name); refusal != MacroRefusal::kNone) return refusal;
  // CheckName has already refused any name EncodeMacroName cannot encode, so the optional holds a
  // value here.
  const MacroNameField field = *EncodeMacroName(name);
  std::size_t index = entries_.size();
  if (driver_only()) {
    entries_.emplace_back(EmptyEntry());
  } else {
    // The first free entry, so a library with a gap never has a used entry overwritten.
    auto free = std::find_if(entries_.begin(), entries_.end(),
                             [](const Entry& entry) { return !IsMacroNamePresent(entry); });
    if (free == entries_.end()) return MacroRefusal::kLibraryFull;
    index = static_cast<std::size_t>(free - entries_.begin());
  }
  // Only the name field is written; in mouse-memory mode the free entry's record keeps its old
  // bytes.
  std::copy(field.begin(), field.end(), entries_[index].begin());
  target_ = index;
  RefreshNames();
  return MacroRefusal::kNone;
}

MacroRefusal MacroEntries::Rename(const MacroNameField& target, std::string_view name) {
  const auto index = EntryNamed(target);
  if (!index) return MacroRefusal::kNoSuchMacro;
  // Set before the name check, so a refused rename still reports the row it aimed at.
  target_ = index;
  if (MacroRefusal refusal = CheckName(name); refusal != MacroRefusal::kNone) return refusal;
  const MacroNameField field = *EncodeMacroName(name);
  std::copy(field.begin(), field.end(), entries_[*index].begin());
  RefreshNames();
  return MacroRefusal::kNone;
}

MacroRefusal MacroEntries::Remove(const MacroNameField& target) {
  const auto index = EntryNamed(target);
  if (!index) return MacroRefusal::kNoSuchMacro;
  // Later entries move down one index; target_ stays unset, so a deletion reports no row.
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(*index));
  if (!driver_only()) entries_.push_back(EmptyEntry());  // entry 99 cleared
  RefreshNames();
  return MacroRefusal::kNone;
}

MacroRefusal MacroEntries::PutRecord(const MacroNameField& target,
                                     std::span<const std::uint8_t> record) {
  const auto index = EntryNamed(target);
  if (!index) return MacroRefusal::kNoSuchMacro;
  Entry& entry = entries_[*index];
  // The old record is zeroed first so a shorter record leaves no stale bytes: a 100-byte record in
  // a 224-byte slot leaves bytes 100 to 223 zero. A longer one is cut at record_size().
  std::fill(entry.begin() + kMacroNameFieldSize, entry.end(), 0);
  std::copy_n(record.begin(), std::min(record.size(), record_size()),
              entry.begin() + kMacroNameFieldSize);
  target_ = index;
  return MacroRefusal::kNone;
}

MacroRefusal MacroEntries::PutStopMode(const MacroNameField& target, std::uint8_t stop_mode) {
  const auto index = EntryNamed(target);
  if (!index) return MacroRefusal::kNoSuchMacro;
  // Record byte 0, the first byte after the name field; the value is stored unchecked.
  entries_[*index][kMacroNameFieldSize] = stop_mode;
  target_ = index;
  return MacroRefusal::kNone;
}

bool MacroEntries::CanImportOne() const {
  return names_.size() < (driver_only() ? kDriverImportLimit : kEepromImportLimit);
}

MacroRefusal MacroEntries::Import(std::span<const std::uint8_t> entry) {
  if (!CanImportOne()) return MacroRefusal::kLibraryFull;
  Entry imported = EmptyEntry();
  // A shorter entry is zero-filled and a longer one cut to entry_size().
  std::copy_n(entry.begin(), std::min(entry.size(), entry_size()), imported.begin());
  const auto field = std::span(imported).first(kMacroNameFieldSize);
  // A nameless entry would be no row of the name list, and lost at the next start.
  if (!IsMacroNamePresent(field)) return MacroRefusal::kInvalidName;
  // Byte-for-byte field comparison, unlike CheckName's comparison of decoded names.
  if (EntryNamed(field)) return MacroRefusal::kDuplicateName;
  std::size_t index = entries_.size();
  if (driver_only()) {
    entries_.push_back(std::move(imported));
  } else {
    auto free = std::find_if(entries_.begin(), entries_.end(),
                             [](const Entry& e) { return !IsMacroNamePresent(e); });
    if (free == entries_.end()) return MacroRefusal::kLibraryFull;
    index = static_cast<std::size_t>(free - entries_.begin());
    *free = std::move(imported);
  }
  target_ = index;
  RefreshNames();
  return MacroRefusal::kNone;
}

MacroLibrary::MacroLibrary(MacroRecordFormat format, std::filesystem::path folder)
    : file_path_(std::move(folder) /
                 (format == MacroRecordFormat::kEeprom ? kEepromFileName : kDriverFileName)),
      entries_(format) {}

// Reads without the lock; Change calls it through Reload only while holding the lock.
Result<std::optional<MacroEntries>> MacroLibrary::ReadLibraryFile() const {
  using Entries = std::optional<MacroEntries>;
  const auto kind = InspectPath(file_path_);
  if (!kind) return kind.error();
  // A missing file is no error: the caller gets no entries and decides what to do.
  if (*kind == PathKind::kMissing) return Entries();
  // A library longer than it may be is refused rather than cut short by the next save.
  const std::size_t limit = ImportReadLimit(true);
  // One byte past the limit is asked for, so an over-long file is detected without reading all of
  // it.
  auto bytes = ReadFileBytes(file_path_, limit + 1);
  if (!bytes) return bytes.error();
  if (bytes->size() > limit) {
    return Error{"read " + file_path_.string(),
                 driver_only()
                     ? "more than " + std::to_string(kDriverImportLimit) + " macros"
                     : "longer than a library of " + std::to_string(kEepromLibraryEntries) +
                           " macros (" + std::to_string(limit) + " bytes); it is left as it is"};
  }
  return Entries(MacroEntries(format(), *bytes));
}

Status MacroLibrary::Load() {
  // State is reset first, so a failed read leaves an empty library with no queued changes.
  entries_ = MacroEntries(format());
  load_error_.reset();
  unsaved_.clear();
  Status outcome = Ok();
  auto read = ReadLibraryFile();
  if (!read) {
    load_error_ = read.error();
  } else if (*read) {
    entries_ = std::move(**read);
  } else if (!driver_only()) {
    // Mouse-memory mode starts with the empty library on disk, made under the lock unless another
    // program made it meanwhile; driver-only mode writes its file at the first save.
    outcome = Save();
  }
  // A read error is reported in preference to the outcome of creating the file.
  if (load_error_) return *load_error_;
  return outcome;
}

// On a read error the entries and queued changes in memory stay as they were and load_error_
// blocks saving.
void MacroLibrary::Reload() {
  auto read = ReadLibraryFile();
  if (!read) {
    load_error_ = read.error();
    return;
  }
  load_error_.reset();
  file_present_ = read->has_value();
  entries_ = *read ? std::move(**read) : MacroEntries(format());
  // What this library changed and has not saved yet is made again; a change another program's
  // change has made impossible (its macro deleted, its name taken) is dropped.
  std::vector<Operation> unsaved = std::move(unsaved_);
  unsaved_.clear();
  for (Operation& operation : unsaved) {
    if (operation(entries_) == MacroRefusal::kNone) unsaved_.push_back(std::move(operation));
  }
}

LibraryChange MacroLibrary::Change(Operation operation) {
  auto lock = LockFileForChange(file_path_);
  // Without the lock nothing is reloaded: the operation runs on the entries in memory and the save
  // below is skipped.
  if (lock) Reload();
  // Cleared so target() afterwards names only what this operation touched.
  entries_.ClearTarget();
  // A null operation (Save) changes nothing and only writes what is queued.
  const bool changes = static_cast<bool>(operation);
  const MacroRefusal refusal = changes ? operation(entries_) : MacroRefusal::kNone;
  if (refusal == MacroRefusal::kNone && changes) unsaved_.push_back(std::move(operation));
  const std::optional<std::size_t> target = entries_.target();
  // The hook runs whether the operation was refused or not, and before any write.
  if (changed_hook_) changed_hook_();
  LibraryChange change{refusal, Ok()};
  // Nothing to save: the file holds the library already (or, in driver-only mode, is written at
  // the first change).
  if (!changes && unsaved_.empty() && lock && !load_error_ && (file_present_ || driver_only())) {
    return change;
  }
  // The touched entry is turned into its row in the name list as it now stands; an entry no longer
  // named gives no row.
  if (target) {
    const auto row = std::find(rows().begin(), rows().end(), *target);
    if (row != rows().end()) change.row = static_cast<std::size_t>(row - rows().begin());
  }
  // A refused change leaves memory as it was and is not saved.
  if (refusal != MacroRefusal::kNone) return change;
  if (!lock) {
    change.saved = lock.error();
  } else if (load_error_) {
    // A library file that exists but could not be read is not replaced by what is in memory.
    change.saved =
        Error{"save " + file_path_.string(), "the library file could not be read (" +
                                                 load_error_->Text() + "); it is left as it is"};
  } else {
    change.saved = WriteFileAtomic(file_path_, Bytes());
    // Queued changes are dropped only once the file holds them.
    if (change.saved) unsaved_.clear();
  }
  return change;
}

// Routes through Change so the queued changes are written under the lock after a reload.
Status MacroLibrary::Save() { return Change(nullptr).saved; }

LibraryChange MacroLibrary::AddMacro(std::string_view name) {
  // The name is copied into the closure because the operation may be replayed after this call
  // returns.
  return Change([name = std::string(name)](MacroEntries& entries) { return entries.Add(name); });
}

LibraryChange MacroLibrary::RenameMacro(std::size_t row, std::string_view name) {
  // The row is resolved against the list in memory before the reload; the operation then finds the
  // macro by its name field.
  const auto target = entries_.NameFieldOfRow(row);
  if (!target) return {MacroRefusal::kNoSuchMacro, Ok()};
  return Change([target = *target, name = std::string(name)](MacroEntries& entries) {
    return entries.Rename(target, name);
  });
}

LibraryChange MacroLibrary::DeleteMacro(std::size_t row) {
  const auto target = entries_.NameFieldOfRow(row);
  if (!target) return {MacroRefusal::kNoSuchMacro, Ok()};
  return Change([target = *target](MacroEntries& entries) { return entries.Remove(target); });
}

LibraryChange MacroLibrary::SetRecord(std::size_t row, std::span<const std::uint8_t> record) {
  const auto target = entries_.NameFieldOfRow(row);
  if (!target) return {MacroRefusal::kNoSuchMacro, Ok()};
  // The record bytes are copied into the closure for the same reason.
  return Change([target = *target, record = MacroEntries::Entry(record.begin(), record.end())](
                    MacroEntries& entries) { return entries.PutRecord(target, record); });
}

// Bypasses Change: no lock, no save and no hook call; the queued operation is replayed and written
// by the next Change or Save.
void MacroLibrary::SetStopModeByte(std::size_t row, std::uint8_t stop_mode) {
  const auto target = entries_.NameFieldOfRow(row);
  if (!target) return;
  Operation operation = [target = *target, stop_mode](MacroEntries& entries) {
    return entries.PutStopMode(target, stop_mode);
  };
  if (operation(entries_) == MacroRefusal::kNone) unsaved_.push_back(std::move(operation));
}

LibraryChange MacroLibrary::ImportEntry(std::span<const std::uint8_t> entry) {
  return Change([entry = MacroEntries::Entry(entry.begin(), entry.end())](MacroEntries& entries) {
    return entries.Import(entry);
  });
}

// Replaying this after a reload reads the same bytes again over the reloaded entries; it never
// refuses and leaves no target, so no row is reported.
LibraryChange MacroLibrary::ImportAll(std::span<const std::uint8_t> bytes) {
  return Change([bytes = MacroEntries::Entry(bytes.begin(), bytes.end())](MacroEntries& entries) {
    entries.ReadEntries(bytes);
    return MacroRefusal::kNone;
  });
}

}  // namespace zelt
