#include "util/numeric_field.h"

#include <charconv>

namespace zelt {
namespace {

bool Accepted(std::string_view text, const NumericFieldRule& rule) {
  if (static_cast<int>(text.size()) > rule.max_length) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') continue;
    if (c == '-' && i == 0 && rule.allow_minus) continue;
    return false;
  }
  return true;
}

std::optional<int> Parse(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Whether digits appended to `text` (within the length limit) could reach the limits. A zero
// never grows into anything but itself.
bool CouldStillReachRange(std::string_view text, int value, const NumericFieldRule& rule) {
  if (value == 0) return false;
  int low = value;
  int high = value;
  for (int length = static_cast<int>(text.size()) + 1; length <= rule.max_length; ++length) {
    if (value > 0) {
      low = low * 10;
      high = high * 10 + 9;
    } else {
      low = low * 10 - 9;
      high = high * 10;
    }
    if (high >= rule.min && low <= rule.max) return true;
  }
  return false;
}

}  // namespace

std::string NumericFieldRule::Typed(std::string_view typed, std::string_view previous) const {
  if (!Accepted(typed, *this)) return std::string(previous);
  if (typed.empty()) return std::to_string(empty_value);
  if (typed == "-") return "-";
  const std::optional<int> value = Parse(typed);
  if (!value) return std::string(previous);
  if (*value > max) return std::to_string(max);
  if (*value < min) {
    return CouldStillReachRange(typed, *value, *this) ? std::string(typed) : std::to_string(min);
  }
  return std::string(typed);
}

std::string NumericFieldRule::Left(std::string_view text) const {
  if (text == "-" || text.empty()) return std::to_string(empty_value);
  const std::optional<int> value = Parse(text);
  if (!value || *value < min) return std::to_string(min);
  if (*value > max) return std::to_string(max);
  return std::string(text);
}

std::optional<int> NumericFieldRule::Value(std::string_view text) const {
  const std::optional<int> value = Parse(text);
  if (!value || !Allows(*value)) return std::nullopt;
  return value;
}

}  // namespace zelt
