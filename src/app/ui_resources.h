#pragma once
// The built-in languages and skins, one of each per language number (1 to 3), read once and kept
// for the whole run: the session hands out the same objects every time, so no face parses them
// again or keeps copies of its own.

#include <memory>

#include "app/language.h"
#include "app/skin_layout.h"
#include "util/result.h"

namespace zelt {

class UiResources {
 public:
  // The three built-in languages and skins. An error naming the first one the program lacks;
  // later calls give the first call's outcome, sharing what it read.
  static Result<UiResources> BuiltIn();

  static bool IsLanguageNumber(int number) {
    return number >= 1 && number <= kBuiltInLanguageCount;
  }
  // Language or skin `number` (1 to 3); a number outside gives one that holds nothing.
  const Language& language(int number) const;
  const SkinFile& skin(int number) const;

 private:
  struct Parsed;
  explicit UiResources(std::shared_ptr<const Parsed> parsed) : parsed_(std::move(parsed)) {}

  // Never changed once read, so copies share it.
  std::shared_ptr<const Parsed> parsed_;
};

}  // namespace zelt
