#include "app/ini_document.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace zelt {
namespace {

bool IsIniSpace(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// Bytes [at, at + 8) of `text` as one word (past its end zeros), each ASCII capital made small
// and every other byte kept. Names are compared and hashed a word at a time: a skin or language
// pass looks up thousands of keys, and the fuzz targets run such a pass for every input.
std::uint64_t LowerWord(std::string_view text, std::size_t at) {
  std::uint64_t word = 0;
  std::memcpy(&word, text.data() + at, std::min(sizeof word, text.size() - at));
  constexpr std::uint64_t kEachByte = 0x0101010101010101u;
  // Per byte, with no carry between bytes: the top bit of `from_a` is set where the low seven
  // bits are 'A' or above, that of `past_z` where they are above 'Z'; bytes of 0x80 and above
  // are no letters.
  const std::uint64_t low7 = word & (0x7F * kEachByte);
  const std::uint64_t from_a = low7 + (0x80 - 'A') * kEachByte;
  const std::uint64_t past_z = low7 + (0x80 - 'Z' - 1) * kEachByte;
  const std::uint64_t capitals = from_a & ~past_z & ~word & (0x80 * kEachByte);
  return word | (capitals >> 2);  // 0x80 >> 2 is the 0x20 between 'A' and 'a'
}

}  // namespace

std::string_view TrimIniSpace(std::string_view text) {
  while (!text.empty() && IsIniSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsIniSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t at = 0; at < a.size(); at += 8) {
    if (LowerWord(a, at) != LowerWord(b, at)) return false;
  }
  return true;
}

IniDocument IniDocument::FromLines(std::span<const std::string> lines) {
  IniDocument doc;
  doc.lines_.reserve(lines.size());
  for (const std::string& line : lines) doc.Add(line);
  return doc;
}

IniDocument IniDocument::FromText(std::string_view text) {
  IniDocument doc;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
    doc.Add(text.substr(start, end - start));
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') {
      ++end;
    }
    start = end + 1;
  }
  return doc;
}

void IniDocument::Add(std::string_view raw_line) {
  Line line;
  line.number = lines_.size() + 1;
  const std::string_view text = TrimIniSpace(raw_line);
  const std::size_t equals = text.find('=');
  if (text.empty()) {
    line.kind = LineKind::kBlank;
  } else if (text.front() == ';') {
    line.kind = LineKind::kComment;
  } else if (text.starts_with("//")) {
    line.kind = LineKind::kNote;
  } else if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
    line.kind = LineKind::kSection;
    current_section_ = std::string(TrimIniSpace(text.substr(1, text.size() - 2)));
  } else if (equals != std::string_view::npos && !TrimIniSpace(text.substr(0, equals)).empty()) {
    line.kind = LineKind::kKey;
    line.name = std::string(TrimIniSpace(text.substr(0, equals)));
    line.value = std::string(TrimIniSpace(text.substr(equals + 1)));
    keys_.try_emplace(IndexName{current_section_, line.name}, lines_.size());
  } else {
    line.kind = LineKind::kBare;
    line.name = std::string(text);
  }
  line.section = current_section_;
  lines_.push_back(std::move(line));
}

std::size_t IniDocument::NameHash::operator()(const NameView& name) const {
  // FNV-1a over the lower-cased names a word at a time, each name's length after it so that no
  // choice of names makes two pairs hash as one by moving their boundary.
  std::uint64_t hash = 14695981039346656037u;
  auto add = [&hash](std::uint64_t word) {
    hash ^= word;
    hash *= 1099511628211u;
  };
  for (const std::string_view text : {name.section, name.key}) {
    for (std::size_t at = 0; at < text.size(); at += 8) add(LowerWord(text, at));
    add(text.size());
  }
  return static_cast<std::size_t>(hash ^ (hash >> 32));
}

bool IniDocument::NameEqual::operator()(const NameView& a, const NameView& b) const {
  return EqualsIgnoringCase(a.section, b.section) && EqualsIgnoringCase(a.key, b.key);
}

std::optional<std::string_view> IniDocument::Find(std::string_view section,
                                                  std::string_view key) const {
  const auto it = keys_.find(NameView{section, key});
  if (it == keys_.end()) return std::nullopt;
  return std::string_view(lines_[it->second].value);
}

std::string IniDocument::Read(std::string_view section, std::string_view key) const {
  return std::string(Find(section, key).value_or(std::string_view()));
}

}  // namespace zelt
