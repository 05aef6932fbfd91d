/*
 * Loads a language file: UTF-16LE bytes become UTF-8, the text is split into tokens, and each
 * token is one IniDocument line read under the section "lang<number>". The same tokens back a
 * reverse lookup from a text to its Str key.
 */
#include "app/language.h"

#include <array>

#include "app/ui_resources.h"
#include "util/utf16.h"

namespace zelt {
namespace {

constexpr int kLastReverseLookupNumber = 700;

bool IsTokenSpace(char c) { return static_cast<unsigned char>(c) <= 0x20; }

}  // namespace

std::string DecodeLanguageBytes(std::span<const std::uint8_t> bytes) {
  // A leading FF FE byte-order mark is dropped before decoding.
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) bytes = bytes.subspan(2);
  return Utf16LeBytesToUtf8(bytes);
}

std::vector<std::string> TokenizeLanguageText(std::string_view text) {
  std::vector<std::string> tokens;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (true) {
    while (i < n && IsTokenSpace(text[i])) ++i;
    if (i >= n) break;
    std::string token;
    // A quoted token keeps its spaces, and a doubled quote yields one quote: "a ""b"" c" gives a
    // "b" c. A missing closing quote runs the token to the end of the text.
    if (text[i] == '"') {
      ++i;
      while (i < n) {
        if (text[i] == '"') {
          if (i + 1 < n && text[i + 1] == '"') {
            token.push_back('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        token.push_back(text[i++]);
      }
    } else {
      const std::size_t start = i;
      while (i < n && !IsTokenSpace(text[i])) ++i;
      token.assign(text.substr(start, i - start));
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

std::string LanguageStringId(int number) {
  std::string digits = std::to_string(number);
  // Numbers are padded to three digits: 7 gives "Str007" and 1234 gives "Str1234".
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return "Str" + digits;
}

Language Language::FromBytes(std::span<const std::uint8_t> bytes, int number) {
  Language language;
  language.number_ = number;
  language.section_ = "lang" + std::to_string(number);
  language.ini_ = std::make_shared<const IniDocument>(
      IniDocument::FromLines(TokenizeLanguageText(DecodeLanguageBytes(bytes))));
  return language;
}

std::string Language::Read(std::string_view key) const {
  return ini_ ? ini_->Read(section_, key) : std::string();
}

std::optional<std::string_view> Language::Find(std::string_view key) const {
  if (!ini_) return std::nullopt;
  return ini_->Find(section_, key);
}

std::string FindStringId(std::string_view text, std::span<const Language* const> languages) {
  std::string found;
  for (const Language* language : languages) {
    if (language == nullptr) continue;
    // Keys here are built without padding (7 looks up "Str7"). Each later match overwrites
    // `found`, so the last language and the highest number that match win; no match leaves it
    // empty.
    for (int i = 0; i <= kLastReverseLookupNumber; ++i) {
      std::string key = "Str" + std::to_string(i);
      const auto value = language->Find(key);
      if (value && *value == text) found = std::move(key);
    }
  }
  return found;
}

std::string FindStringIdInBuiltInLanguages(std::string_view text) {
  const auto resources = UiResources::BuiltIn();
  // Without built-in resources the lookup finds nothing and returns the empty text.
  if (!resources) return {};
  std::array<const Language*, kBuiltInLanguageCount> languages{};
  for (std::size_t i = 0; i < languages.size(); ++i) {
    // Built-in languages are numbered from 1.
    languages[i] = &resources->language(static_cast<int>(i) + 1);
  }
  return FindStringId(text, languages);
}

}  // namespace zelt
