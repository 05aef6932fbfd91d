#pragma once
// A built-in language as the session hands it out, for tests that need one without a session.

#include <gtest/gtest.h>

#include "app/ui_resources.h"

namespace zelt::test_support {

// Built-in language `number` (1 to 3); the language that holds nothing for any other number, or
// when the program lacks its languages (the test then fails). The object lives for the whole run:
// the built-in resources are read once and kept.
inline const Language& BuiltInLanguage(int number) {
  const auto resources = UiResources::BuiltIn();
  if (!resources.ok()) {
    ADD_FAILURE() << resources.error().Text();
    static const Language kNone;
    return kNone;
  }
  return resources->language(number);
}

}  // namespace zelt::test_support
