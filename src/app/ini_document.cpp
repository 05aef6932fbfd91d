#include "app/ini_document.h"

#include <array>
#include <cstdint>

namespace zelt {
namespace {

bool IsIniSpace(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// ASCII lower case by table: names are compared and hashed a character at a time, thousands of
// times in a skin or language pass.
constexpr auto kLowerAscii = [] {
  std::array<unsigned char, 256> table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    table[i] = static_cast<unsigned char>(i >= 'A' && i <= 'Z' ? i - 'A' + 'a' : i);
  }
  return table;
}();

unsigned char LowerAscii(char c) { return kLowerAscii[static_cast<unsigned char>(c)]; }

}  // namespace

std::string_view TrimIniSpace(std::string_view text) {
  while (!text.empty() && IsIniSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsIniSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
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
  // FNV-1a over the lower-cased names, the section's length between them so that no choice of
  // names makes two pairs hash as one by moving their boundary.
  std::uint64_t hash = 14695981039346656037u;
  auto add = [&hash](unsigned char byte) {
    hash ^= byte;
    hash *= 1099511628211u;
  };
  for (char c : name.section) add(LowerAscii(c));
  for (std::size_t size = name.section.size(); size != 0; size >>= 8) {
    add(static_cast<unsigned char>(size));
  }
  add(0);
  for (char c : name.key) add(LowerAscii(c));
  return static_cast<std::size_t>(hash);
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
