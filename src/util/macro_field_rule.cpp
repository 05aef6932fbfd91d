#include "util/macro_field_rule.h"

#include <algorithm>

namespace zelt {
namespace {

// What a field shows for a typed text, and whether that is the typed number unchanged.
struct HeldText {
  std::string text;
  bool as_typed = false;
};

HeldText Hold(const MacroFieldRule& rule, std::string_view typed) {
  std::string kept;
  for (char c : typed) {
    if ((c >= '0' && c <= '9') || (c == '-' && rule.allow_minus && kept.empty())) kept += c;
  }
  if (kept.empty()) return {std::string(rule.empty_text), false};
  if (kept == "-") return {kept, false};
  const bool negative = kept[0] == '-';
  long long value = 0;
  for (char c : std::string_view(kept).substr(negative ? 1 : 0)) {
    value = std::min<long long>(value * 10 + (c - '0'), 1'000'000);  // far past any range
  }
  if (negative) value = -value;
  // A count whose zero means "empty" takes the empty text, as an empty field does.
  if (value == 0 && rule.min > 0) return {std::string(rule.empty_text), false};
  const long long held = std::clamp<long long>(value, rule.min, rule.max);
  return {std::to_string(held), held == value && kept.size() == typed.size()};
}

}  // namespace

std::string HoldFieldText(const MacroFieldRule& rule, std::string_view typed) {
  return Hold(rule, typed).text;
}

bool FieldTakes(const MacroFieldRule& rule, std::string_view typed) {
  return Hold(rule, typed).as_typed;
}

std::string FieldRangeText(const MacroFieldRule& rule) {
  return std::to_string(rule.min) + ".." + std::to_string(rule.max);
}

int FieldValue(std::string_view held_text) {
  if (held_text.empty() || held_text == "-") return 0;
  return std::stoi(std::string(held_text));
}

}  // namespace zelt
