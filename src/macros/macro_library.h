#pragma once
// The PC macro library: the user's named macros on the computer, kept in memory and written whole
// to one file after every change.
//
// Two shapes, chosen by the storage mode:
//   mouse memory  "Macro.bin", exactly 100 entries of 256 bytes (32-byte name field, 224-byte
//                 record); the used entries are kept at the front, the rest are all zero.
//   driver-only   "Driver_Macro.bin", a growing list of 2048-byte entries (name field, 2016-byte
//                 record).
// Both files are plain concatenations of entries without header or checksum of their own.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "macros/macro_name_field.h"
#include "macros/macro_record.h"
#include "util/result.h"

namespace zelt {

inline constexpr std::size_t kEepromLibraryEntries = 100;
// The name list holds at most this many names; New Macro is refused (and, in mouse-memory mode,
// disabled) at this count.
inline constexpr std::size_t kMaxLibraryNames = 100;

// Why the library refused a change; nothing changed then.
enum class MacroRefusal {
  kNone,
  kEmptyName,        // the name dialog's OK with an empty field changes nothing
  kInvalidName,      // more than 16 characters, or not storable as a name field
  kNameNotUtf8,      // the name is not valid UTF-8 text
  kDuplicateName,    // Str106 "This macro already exists"
  kLibraryFull,      // the name list already holds its limit
  kNoSuchMacro,      // no macro at that row
  kNothingSelected,  // an editor operation that needs a selected macro or row
  kMacroTooLong,     // the edited events would need more bytes than a record holds
  kBadLine,          // an event line given to the editor is malformed
  kBadStopMode,      // the record's stop-mode byte is neither 0 nor 1: no button code plays it
  kNoSlot,           // every macro slot is in use
  kNoLeftClick,      // Str108 "Please keep a Left Key"
};

// A plain description, for the command line (the window's texts: MacroRefusalStringId).
std::string MacroRefusalText(MacroRefusal refusal);

// What became of a change: refused by a rule (nothing changed), or made in memory and then saved.
// A failed save keeps the change in memory and carries the file error.
struct LibraryChange {
  MacroRefusal refusal = MacroRefusal::kNone;
  Status saved;
  // The row of the macro the change made or changed (or, when refused, aimed at) in the name list
  // as the change left it: rows move when another program's changes come in with the change.
  // Nothing for a deletion, Import All, or a macro that is no longer there.
  std::optional<std::size_t> row = std::nullopt;

  bool ok() const { return refusal == MacroRefusal::kNone && saved.ok(); }
};

// Export One and Export All write to the chosen name with ".bin" appended, even when it already
// ends in ".bin": "abc" gives "abc.bin", "abc.bin" gives "abc.bin.bin".
std::filesystem::path ExportFilePath(const std::filesystem::path& chosen);

// The library's entries in memory and the rules of its changes, without the file: what the
// library file's bytes and an import file's bytes are read into. MacroLibrary keeps them in its
// file; its members below say each rule. The name list always follows the entries.
class MacroEntries {
 public:
  using Entry = std::vector<std::uint8_t>;

  // The empty library: 100 all-zero entries in mouse-memory mode, none in driver-only mode.
  explicit MacroEntries(MacroRecordFormat format);
  // The library a file of these bytes holds: the empty library with the bytes read over it.
  MacroEntries(MacroRecordFormat format, std::span<const std::uint8_t> file_bytes);

  MacroRecordFormat format() const { return format_; }
  bool driver_only() const { return format_ == MacroRecordFormat::kDriver; }
  std::size_t entry_size() const;  // 256 or 2048
  std::size_t record_size() const { return MacroRecordSize(format_); }

  std::size_t entry_count() const { return entries_.size(); }
  std::span<const std::uint8_t> entry(std::size_t index) const { return entries_.at(index); }
  std::span<const std::uint8_t> name_field(std::size_t index) const;
  std::span<const std::uint8_t> record(std::size_t index) const;
  const std::vector<std::string>& names() const { return names_; }
  const std::vector<std::size_t>& rows() const { return rows_; }
  bool CanAddMacro() const { return names_.size() < kMaxLibraryNames; }
  bool CanImportOne() const;
  MacroRefusal CheckName(std::string_view name) const;
  std::vector<std::uint8_t> Bytes() const;
  std::size_t ImportReadLimit(bool all) const;

  // Reads `bytes` over the entries (a library file, Import All): mouse-memory mode in place, as far
  // as the bytes reach; driver-only mode as a new list of one entry per whole 2048 bytes.
  void ReadEntries(std::span<const std::uint8_t> bytes);

  // The changes. Each gives the rule's refusal (nothing changed then), aims at its macro by name
  // field and leaves the entry it made or changed in target().
  MacroRefusal Add(std::string_view name);
  MacroRefusal Rename(const MacroNameField& target, std::string_view name);
  MacroRefusal Remove(const MacroNameField& target);
  MacroRefusal PutRecord(const MacroNameField& target, std::span<const std::uint8_t> record);
  MacroRefusal PutStopMode(const MacroNameField& target, std::uint8_t stop_mode);
  MacroRefusal Import(std::span<const std::uint8_t> entry);

  const std::optional<std::size_t>& target() const { return target_; }
  void ClearTarget() { target_.reset(); }
  std::optional<MacroNameField> NameFieldOfRow(std::size_t row) const;

 private:
  void RefreshNames();
  Entry EmptyEntry() const { return Entry(entry_size(), 0); }
  // The entry whose name field is `field` (the first, should a file hold it twice).
  std::optional<std::size_t> EntryNamed(std::span<const std::uint8_t> field) const;

  MacroRecordFormat format_;
  std::vector<Entry> entries_;
  std::vector<std::string> names_;
  std::vector<std::size_t> rows_;
  std::optional<std::size_t> target_;
};

class MacroLibrary {
 public:
  // `folder` is the macro folder; the file name is joined to it as a folder whether or not the
  // text ends in a separator.
  MacroLibrary(MacroRecordFormat format, std::filesystem::path folder);

  MacroRecordFormat format() const { return entries_.format(); }
  bool driver_only() const { return entries_.driver_only(); }
  std::size_t entry_size() const { return entries_.entry_size(); }  // 256 or 2048
  std::size_t record_size() const { return entries_.record_size(); }
  const std::filesystem::path& file_path() const { return file_path_; }
  // Called after every change of the library (made before its save), so copies kept elsewhere
  // (the driver macro list) follow it.
  void SetChangedHook(std::function<void()> hook) { changed_hook_ = std::move(hook); }

  // Start-up load (CheckPCMacro, CheckDriverPCMacro). Mouse-memory mode: reads the 100 entries;
  // a short file fills what it has, a missing one is created as 25600 zero bytes. Driver-only
  // mode: one entry per whole 2048 bytes; a missing file gives an empty library and no file.
  // An error when the file exists but cannot be read, or is longer than the library it would be
  // (more than 25600 bytes in mouse-memory mode, more than 9999 driver macros): the library is
  // then empty and no save replaces or cuts that file. An error too when a missing mouse-memory
  // file cannot be created: the library is empty but usable, and every change tries to save
  // again.
  Status Load();

  // Every change below is made under the file's lock (util/file_lock.h) on the library as the
  // file holds it at that moment, so changes other programs saved since the load are kept: the
  // file is read again, the changes this library has not saved yet are made again, then this
  // change, and the whole file is replaced atomically (RefreshPCMacro, RefreshDriverPCMacro).
  // A change aims at its macro by name, so a row that moved still finds it. When the lock cannot
  // be had, or the save fails, the change stays in memory and is made again by the next change
  // (or by Save).

  // Saves the changes made in memory that the file does not hold yet (after a failed save, or a
  // stop-mode choice), in the same way.
  Status Save();

  // Entries held: always 100 in mouse-memory mode, the list's length in driver-only mode.
  std::size_t entry_count() const { return entries_.entry_count(); }
  std::span<const std::uint8_t> entry(std::size_t index) const { return entries_.entry(index); }
  std::span<const std::uint8_t> name_field(std::size_t index) const {
    return entries_.name_field(index);
  }
  std::span<const std::uint8_t> record(std::size_t index) const { return entries_.record(index); }

  // The name list (RefreshPCMacroName, RefreshPCDriverMacroName): the decoded names of the
  // entries whose name field is present, in entry order. Row r of the list is entry rows()[r].
  const std::vector<std::string>& names() const { return entries_.names(); }
  const std::vector<std::size_t>& rows() const { return entries_.rows(); }
  std::size_t name_count() const { return names().size(); }
  // The New Macro entries are enabled while the name list is below its limit.
  bool CanAddMacro() const { return entries_.CanAddMacro(); }

  // The name rules for a new or changed name: not empty, valid UTF-8, storable in 16 code units,
  // and not equal (exactly, letter case counting) to any name in the list.
  MacroRefusal CheckName(std::string_view name) const { return entries_.CheckName(name); }

  // New Macro: the name goes to the first entry without a name (mouse-memory mode; its record
  // is left as it is) or to a new all-zero entry at the end (driver-only mode). The new row is
  // the last row of the name list.
  LibraryChange AddMacro(std::string_view name);
  LibraryChange RenameMacro(std::size_t row, std::string_view name);
  // Mouse-memory mode moves the later entries down and clears entry 99; driver-only mode removes
  // the entry from the list.
  LibraryChange DeleteMacro(std::size_t row);
  // Replaces the record of the macro at `row` (an encoded macro of this library's format).
  LibraryChange SetRecord(std::size_t row, std::span<const std::uint8_t> record);
  // Stop-mode choice: record byte 0 of the macro at `row`, in memory only; written with the next
  // change.
  void SetStopModeByte(std::size_t row, std::uint8_t stop_mode);

  // Import One is offered while the name list is below 99 names (9999 in driver-only mode).
  bool CanImportOne() const { return entries_.CanImportOne(); }
  // Import One: a whole entry (name field, then record; a shorter one is zero-filled) as the new
  // last macro. Refused with kInvalidName when it holds no name, with kDuplicateName when its name
  // field equals one in use byte for byte, with kLibraryFull at 99 names (mouse-memory mode) or
  // 9999 (driver-only mode).
  LibraryChange ImportEntry(std::span<const std::uint8_t> entry);
  // Import All: mouse-memory mode reads the file's bytes over the entries they reach (the rest
  // keep what they had); driver-only mode replaces the list with one entry per whole 2048 bytes.
  // No duplicate check.
  LibraryChange ImportAll(std::span<const std::uint8_t> bytes);
  // Every entry in order, as Export All and the library file write them.
  std::vector<std::uint8_t> Bytes() const { return entries_.Bytes(); }
  // The most bytes an import file is read for: one entry (Import One), or the whole library
  // (Import All: 100 entries, or 9999 in driver-only mode).
  std::size_t ImportReadLimit(bool all) const { return entries_.ImportReadLimit(all); }

 private:
  // A change kept as what to do rather than as its result, so it can be made again on the library
  // as another program left it.
  using Operation = std::function<MacroRefusal(MacroEntries&)>;

  // The library file's entries; nothing when there is no file. An error for a file that cannot
  // be read or is longer than this library.
  Result<std::optional<MacroEntries>> ReadLibraryFile() const;
  // The file's entries in place of those in memory, for mouse-memory mode the empty library when
  // the file is missing; the changes not saved yet are then made again.
  void Reload();
  // Makes `operation` under the file's lock on the reloaded library and saves.
  LibraryChange Change(Operation operation);

  std::filesystem::path file_path_;
  MacroEntries entries_;
  // The library file exists but could not be read: saving is refused, so the file is not replaced
  // by an empty library or cut short.
  std::optional<Error> load_error_;
  // Changes made in memory that no save has written yet, in order.
  std::vector<Operation> unsaved_;
  // The file was there at the last reload.
  bool file_present_ = false;
  std::function<void()> changed_hook_;
};

}  // namespace zelt
