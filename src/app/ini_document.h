#pragma once
// The INI reading shared by the settings text, the language files and the skin layout files.
//
// Every input line is trimmed of white space and control characters, then it is one of: empty; a
// comment (begins with ";"); a note (begins with "//", never a key even when it holds "="); a
// section header ("[name]"); a key line (name, "=", value; the name is what comes before the
// first "=", both sides trimmed); or a bare word that defines nothing anyone reads. Section and key
// names are matched without regard to ASCII case, and the first definition of a key in a section
// is the one that counts.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zelt {

class IniDocument {
 public:
  enum class LineKind { kBlank, kComment, kNote, kSection, kKey, kBare };

  struct Line {
    LineKind kind = LineKind::kBlank;
    // For a section header its name; for any other line the name of the section it lies in
    // (empty before the first header).
    std::string section;
    // The key name of a key line; the trimmed text of a bare line.
    std::string name;
    // The value of a key line.
    std::string value;
    // Position in the input, from 1.
    std::size_t number = 0;
  };

  IniDocument() = default;

  // One INI line per element (the language files make every token a line).
  static IniDocument FromLines(std::span<const std::string> lines);
  // Text split at line breaks (CR LF, LF or CR).
  static IniDocument FromText(std::string_view text);

  // The value of the first definition of `key` in `section`, or nothing.
  std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;
  // The same, with an absent key read as the empty text.
  std::string Read(std::string_view section, std::string_view key) const;

  const std::vector<Line>& Lines() const { return lines_; }

 private:
  void Add(std::string_view raw_line);

  // Section and key names as the index keeps them, and as a lookup names them. Both are hashed
  // and compared without regard to ASCII case, so a lookup builds no string (a skin or language
  // pass looks up thousands of keys).
  struct NameView {
    std::string_view section;
    std::string_view key;
  };
  struct IndexName {
    std::string section;
    std::string key;
    NameView View() const { return {section, key}; }
  };
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(const NameView& name) const;
    std::size_t operator()(const IndexName& name) const { return (*this)(name.View()); }
  };
  struct NameEqual {
    using is_transparent = void;
    bool operator()(const NameView& a, const NameView& b) const;
    bool operator()(const IndexName& a, const IndexName& b) const {
      return (*this)(a.View(), b.View());
    }
    bool operator()(const NameView& a, const IndexName& b) const { return (*this)(a, b.View()); }
    bool operator()(const IndexName& a, const NameView& b) const { return (*this)(a.View(), b); }
  };

  std::vector<Line> lines_;
  std::string current_section_;
  // Section and key names to the index of the defining line in `lines_`.
  std::unordered_map<IndexName, std::size_t, NameHash, NameEqual> keys_;
};

// Removes white space and control characters (bytes up to 0x20) from both ends.
std::string_view TrimIniSpace(std::string_view text);

// ASCII case-insensitive equality.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace zelt
