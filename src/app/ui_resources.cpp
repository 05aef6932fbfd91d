/*
 * Reads the built-in languages and skins from the program's embedded resources lang<n>.ini and
 * skin<n>.ini into one Parsed block that every UiResources copy points to. Lookups by number index
 * that block and give an empty object for a number outside 1 to 3.
 */
#include "app/ui_resources.h"

#include <array>
#include <string>

#include "util/embedded_resources.h"

namespace zelt {

struct UiResources::Parsed {
  std::array<Language, kBuiltInLanguageCount> languages;
  std::array<SkinFile, kBuiltInLanguageCount> skins;
};

namespace {

// Language number 1 to 3 maps to array index 0 to 2; callers check the range first.
std::size_t IndexOf(int number) { return static_cast<std::size_t>(number - 1); }

std::optional<Language> ReadBuiltInLanguage(int number) {
  const auto bytes = FindEmbeddedResource("lang" + std::to_string(number) + ".ini");
  if (!bytes) return std::nullopt;
  return Language::FromBytes(*bytes, number);
}

std::optional<SkinFile> ReadBuiltInSkin(int number) {
  const auto bytes = FindEmbeddedResource("skin" + std::to_string(number) + ".ini");
  if (!bytes) return std::nullopt;
  return SkinFile::FromText(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), number);
}

}  // namespace

Result<UiResources> UiResources::BuiltIn() {
  // The built-in files never change while the program runs.
  static const Result<UiResources> built = []() -> Result<UiResources> {
    auto parsed = std::make_shared<Parsed>();
    for (int number = 1; number <= kBuiltInLanguageCount; ++number) {
      auto language = ReadBuiltInLanguage(number);
      if (!language) {
        return Error{"built-in language " + std::to_string(number), "missing from the program"};
      }
      auto skin = ReadBuiltInSkin(number);
      if (!skin)
        return Error{"built-in skin " + std::to_string(number), "missing from the program"};
      parsed->languages[IndexOf(number)] = std::move(*language);
      parsed->skins[IndexOf(number)] = std::move(*skin);
    }
    return UiResources(std::move(parsed));
  }();
  return built;
}

const Language& UiResources::language(int number) const {
  // A static empty object, so the reference returned for an out-of-range number outlives the call.
  static const Language kNone;
  return IsLanguageNumber(number) ? parsed_->languages[IndexOf(number)] : kNone;
}

const SkinFile& UiResources::skin(int number) const {
  static const SkinFile kNone;
  return IsLanguageNumber(number) ? parsed_->skins[IndexOf(number)] : kNone;
}

}  // namespace zelt
