/*
 * Reads and edits "[Group]" and "Key=Value" text line by line without building a model of it:
 * Lines splits the text, HeaderOf and EntryOf classify each line, and every lookup or edit works
 * only on the first group of the given name. SetKeyFileValue rejoins the lines with a newline
 * after each, so its result always ends in one even when the input did not.
 */
#include "util/key_file_text.h"

#include <vector>

namespace zelt {
namespace {

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    // A final newline leaves nothing more to split, so "a\nb\n" gives two lines, not three, and
    // empty text gives none.
    const auto end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The group a header line opens, or nothing for any other line.
std::optional<std::string_view> HeaderOf(std::string_view line) {
  line = Trim(line);
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
  return line.substr(1, line.size() - 2);
}

// The key and value of a key line, or nothing for any other line.
std::optional<std::pair<std::string_view, std::string_view>> EntryOf(std::string_view line) {
  // Split at the first '=', so "a=b=c" has the key "a" and the value "b=c".
  const auto equals = line.find('=');
  if (equals == std::string_view::npos || Trim(line).starts_with('#')) return std::nullopt;
  return std::make_pair(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
}

}  // namespace

std::optional<std::string> FindKeyFileValue(std::string_view text, std::string_view group,
                                            std::string_view key) {
  bool in_group = false;
  for (std::string_view line : Lines(text)) {
    if (auto header = HeaderOf(line)) {
      in_group = *header == group;
    } else if (in_group) {
      auto entry = EntryOf(line);
      if (entry && entry->first == key) return std::string(entry->second);
    }
  }
  return std::nullopt;
}

bool HasKeyFileGroup(std::string_view text, std::string_view group) {
  for (std::string_view line : Lines(text)) {
    if (HeaderOf(line) == group) return true;
  }
  return false;
}

std::string SetKeyFileValue(std::string_view text, std::string_view group, std::string_view key,
                            std::string_view value) {
  const std::string entry = std::string(key) + "=" + std::string(value);
  std::vector<std::string> lines;
  for (std::string_view line : Lines(text)) lines.emplace_back(line);
  bool in_group = false;
  std::optional<std::size_t> group_end;  // where a new key line of the group goes
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (auto header = HeaderOf(lines[i])) {
      // The next header ends the first matching group; later groups of the same name are never
      // searched.
      if (in_group) break;
      in_group = *header == group;
      if (in_group) group_end = i + 1;
      continue;
    }
    if (!in_group) continue;
    auto found = EntryOf(lines[i]);
    if (found && found->first == key) {
      lines[i] = entry;
      group_end.reset();
      break;
    }
    // Moving the end only past lines with text keeps blank lines ahead of the next header: setting
    // y to 2 in A turns "[A]\nx=1\n\n[B]" into "[A]\nx=1\ny=2\n\n[B]\n".
    if (!Trim(lines[i]).empty()) group_end = i + 1;
  }
  if (group_end) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*group_end), entry);
  } else if (!in_group && !HasKeyFileGroup(text, group)) {
    // A blank line separates the new group from a last line that has text.
    if (!lines.empty() && !Trim(lines.back()).empty()) lines.emplace_back();
    lines.push_back("[" + std::string(group) + "]");
    lines.push_back(entry);
  }
  std::string result;
  for (const auto& line : lines) result += line + "\n";
  return result;
}

}  // namespace zelt
