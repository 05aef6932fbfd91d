// Results with a typed error: a rule's refusal travels as the error, with its string id and text,
// while the plain Result<T> and Status keep their Error.

#include "util/result.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace zelt {
namespace {

enum class NameRefusal { kEmpty, kTaken };
using NameResult = Result<int, Refusal<NameRefusal>>;
using NameStatus = Result<void, Refusal<NameRefusal>>;

NameResult RowOfNewName(const std::string& name) {
  if (name.empty()) return Refusal<NameRefusal>{NameRefusal::kEmpty, "Str106", "no name"};
  if (name == "M1") return Refusal<NameRefusal>{NameRefusal::kTaken, "Str108", "exists"};
  return 3;
}

NameStatus Rename(const std::string& name) {
  auto row = RowOfNewName(name);
  if (!row) return row.error();
  return {};
}

TEST(Result, ATypedErrorCarriesTheRefusalAndTheDefaultStaysError) {
  struct Case {
    std::string name;
    bool ok;
    NameRefusal kind;
    std::string string_id;
  };
  const Case cases[] = {
      {"M2", true, {}, ""},
      {"", false, NameRefusal::kEmpty, "Str106"},
      {"M1", false, NameRefusal::kTaken, "Str108"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const NameResult row = RowOfNewName(c.name);
    const NameStatus renamed = Rename(c.name);
    ASSERT_EQ(row.ok(), c.ok);
    ASSERT_EQ(renamed.ok(), c.ok);
    if (c.ok) {
      EXPECT_TRUE(row == 3);
      continue;
    }
    EXPECT_FALSE(row == 3);  // an error equals no value
    EXPECT_EQ(row.value_or(-1), -1);
    EXPECT_EQ(row.error().kind, c.kind);
    EXPECT_EQ(row.error().string_id, c.string_id);
    EXPECT_EQ(renamed.error(), row.error());
  }

  // Without an error type the error is an Error, as every existing caller has it.
  static_assert(std::is_same_v<Status, Result<void, Error>>);
  static_assert(std::is_same_v<decltype(Result<int>(0).error()), const Error&>);
  const Result<int> failed = Error{"read", "gone"};
  EXPECT_EQ(failed.error().Text(), "read: gone");
}

}  // namespace
}  // namespace zelt
