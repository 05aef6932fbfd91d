#pragma once
// The one rule every numeric edit field follows: which characters can be typed, what an empty
// field becomes, how a value outside the limits is brought back, and what leaving the field does
// with a text that was only kept because more digits could still follow.

#include <optional>
#include <string>
#include <string_view>

namespace zelt {

struct NumericFieldRule {
  int min = 0;
  int max = 0;
  int empty_value = 0;  // what an emptied field becomes
  int max_length = 3;   // characters, a leading "-" included
  bool allow_minus = false;

  // The text a field shows after the user typed `typed` over `previous`. A text with characters
  // the field does not accept, or longer than max_length, is refused: the field keeps `previous`.
  // Empty becomes empty_value. A value above max becomes max, below min becomes min, except while
  // more digits could still bring it into range (a lone "-", or "1" in a 4..13 field): such a
  // text is kept as typed until the field is left.
  std::string Typed(std::string_view typed, std::string_view previous) const;
  // The text after the field is left: a text kept while typing becomes min (a lone "-" becomes
  // empty_value); anything else is as Typed leaves it.
  std::string Left(std::string_view text) const;
  // The field's value, or nothing while its text is still being typed (a lone "-", a kept
  // prefix).
  std::optional<int> Value(std::string_view text) const;
  // Whether a value lies within the limits.
  bool Allows(int value) const { return value >= min && value <= max; }
};

}  // namespace zelt
