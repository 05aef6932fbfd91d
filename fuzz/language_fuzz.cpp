// Feeds outside bytes to the language reader as a language file: the font and title keys and
// every caption the language pass sets are read from it, and the reverse lookup of one of its own
// texts must find an id whose text it is.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "app/language.h"
#include "app/language_pass.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the section, so every section name gets exercised.
  const int number = 1 + data[0] % zelt::kBuiltInLanguageCount;
  const zelt::Language language = zelt::Language::FromBytes(std::span(data + 1, size - 1), number);

  (void)language.FontName();
  (void)language.FontFile();
  (void)language.Title();
  for (const zelt::CaptionBinding& binding : zelt::LanguageCaptions()) {
    (void)language.Text(binding.string_id);
  }

  const std::string text = language.Text("Str401");
  const std::array<const zelt::Language*, 1> languages = {&language};
  const std::string id = zelt::FindStringId(text, languages);
  if (!id.empty() && language.Text(id) != text) __builtin_trap();
  return 0;
}
