/*
 * Turns typed text into the text a numeric field shows, in the order refuse, filter, parse, then
 * clamp. Typed runs on each keystroke, Left settles a text kept while typing, and Value and Takes
 * judge a text without changing it. All of them go through the same character filter and the same
 * Parse, which holds magnitudes at one million.
 */
#include "util/numeric_field.h"

#include <algorithm>

namespace zelt {
namespace {

// Digits are held here, far past any field's limits, so a long run never overflows.
constexpr long kDigitsHeldAt = 1'000'000;

bool TakesCharacter(const NumericFieldRule& rule, char c, bool first) {
  return (c >= '0' && c <= '9') || (c == '-' && first && rule.allow_minus);
}

bool TooLong(std::string_view text, const NumericFieldRule& rule) {
  return rule.max_length > 0 && static_cast<int>(text.size()) > rule.max_length;
}

// The characters of `typed` the field takes, in order.
std::string Taken(std::string_view typed, const NumericFieldRule& rule) {
  std::string kept;
  for (char c : typed) {
    // A "-" counts as first only while nothing has been kept yet, so "a-5" keeps "-5" when minus
    // is allowed.
    if (TakesCharacter(rule, c, kept.empty())) kept += c;
  }
  return kept;
}

// Digits with an optional leading "-"; nothing for other text, "-" alone included.
std::optional<long> Parse(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = std::min(value * 10 + (c - '0'), kDigitsHeldAt);
  }
  return negative ? -value : value;
}

// Whether digits appended to `text` (within the length limit) could reach the limits. A zero
// never grows into anything but itself.
bool CouldStillReachRange(std::string_view text, long value, const NumericFieldRule& rule) {
  if (value == 0) return false;
  long low = value;
  long high = value;
  // Each further digit widens the reachable span: "1" with range 4..13 and max_length 3 gives
  // 10..19 at length 2, which meets the range. With max_length 0 the loop never runs.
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

bool NumericFieldRule::Refuses(std::string_view typed) const {
  if (strays != Strays::kRefused) return false;
  if (TooLong(typed, *this)) return true;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    if (!TakesCharacter(*this, typed[i], i == 0)) return true;
  }
  return false;
}

std::string NumericFieldRule::Typed(std::string_view typed, std::string_view previous) const {
  // Only a refusing rule returns previous here, because Refuses is always false under kDropped.
  if (Refuses(typed)) return std::string(previous);
  // Under kDropped, stray characters vanish here: "0a07" in the delay field keeps "007", which the
  // final return writes as "7".
  const std::string kept = Taken(typed, *this);
  if (kept.empty()) return std::to_string(empty_value);
  // A lone "-" is kept under both range policies, so a negative number can still be typed.
  if (kept == "-") return kept;
  const std::optional<long> value = Parse(kept);
  if (!value) return std::string(previous);
  if (*value > max) return std::to_string(max);
  if (*value < min) {
    // Under kHeldAtOnce a low value goes straight to min, so "-200" in the axis field becomes
    // "-128".
    const bool keep = range == Range::kHeldWhenLeft && CouldStillReachRange(kept, *value, *this);
    return keep ? kept : std::to_string(min);
  }
  return range == Range::kHeldAtOnce ? std::to_string(*value) : kept;
}

std::string NumericFieldRule::Left(std::string_view text) const {
  if (text == "-" || text.empty()) return std::to_string(empty_value);
  const std::optional<long> value = Parse(text);
  // Unparsable text falls to min, as does a prefix kept below it: "1" in a 4..13 field becomes
  // "4".
  if (!value || *value < min) return std::to_string(min);
  if (*value > max) return std::to_string(max);
  return std::string(text);
}

std::optional<int> NumericFieldRule::Value(std::string_view text) const {
  const std::optional<long> value = Parse(text);
  if (!value || *value < min || *value > max) return std::nullopt;
  return static_cast<int>(*value);
}

bool NumericFieldRule::Takes(std::string_view typed) const {
  // Takes fails when the filter dropped anything, or when Value rejects the text as empty, "-" or
  // out of range.
  if (TooLong(typed, *this) || Taken(typed, *this).size() != typed.size()) return false;
  return Value(typed).has_value();
}

std::string NumericFieldRule::RangeText() const {
  return std::to_string(min) + ".." + std::to_string(max);
}

int FieldValue(std::string_view text) {
  const std::optional<long> value = Parse(text);
  return value ? static_cast<int>(*value) : 0;
}

}  // namespace zelt
