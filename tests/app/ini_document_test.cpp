/*
 * Tests for IniDocument, which splits text into classified lines and looks keys up by section and
 * name. FromText parses once, and Lines exposes each line with its kind, section, name, value and
 * number. Find tells a present key from an absent one, while Read gives "" for both. Names are
 * matched with EqualsIgnoringCase, which joins only the two cases of an ASCII letter.
 */
#include "app/ini_document.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace zelt {
namespace {

using Kind = IniDocument::LineKind;

TEST(IniDocument, ClassifiesEachKindOfLine) {
  // Seven lines: a blank one, a ";" comment, a "//" note, a section trimmed of spaces and
  // brackets, a key with trimmed name and value, and two bare lines.
  const IniDocument doc = IniDocument::FromText(
      "\n; comment = not a key\n// note=not a key either\n  [ Org ]  \n"
      " Name = some value \nbare words\n=5\n");
  const auto& lines = doc.Lines();
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0].kind, Kind::kBlank);
  EXPECT_EQ(lines[1].kind, Kind::kComment);
  EXPECT_EQ(lines[2].kind, Kind::kNote);
  EXPECT_EQ(lines[3].kind, Kind::kSection);
  EXPECT_EQ(lines[3].section, "Org");
  EXPECT_EQ(lines[4].kind, Kind::kKey);
  EXPECT_EQ(lines[4].name, "Name");
  EXPECT_EQ(lines[4].value, "some value");
  EXPECT_EQ(lines[4].section, "Org");
  // Line numbers count from 1, so the fifth line, lines[4], has number 5.
  EXPECT_EQ(lines[4].number, 5u);
  EXPECT_EQ(lines[5].kind, Kind::kBare);
  EXPECT_EQ(lines[6].kind, Kind::kBare);  // a key needs a name
  // A note is no key, so its text cannot be found as one in any section.
  EXPECT_FALSE(doc.Find("org", "// note").has_value());
  EXPECT_FALSE(doc.Find("", "// note").has_value());
}

TEST(IniDocument, MatchesSectionAndKeyNamesWithoutCaseAndKeepsTheFirstDefinition) {
  const IniDocument doc =
      IniDocument::FromText("[ORG]\nAp_Mode=1\nap_mode=2\n[other]\nAp_Mode=3\n[Org]\nWeb=x\n");
  // Ap_Mode=1 is the first definition in [ORG], so the later ap_mode=2 is ignored; [Org] reopens
  // that section, so Web lands in it.
  EXPECT_EQ(doc.Read("org", "AP_MODE"), "1");
  EXPECT_EQ(doc.Read("other", "ap_mode"), "3");
  EXPECT_EQ(doc.Read("org", "web"), "x");  // a section opened twice adds to the first
  EXPECT_EQ(doc.Read("org", "absent"), "");
  EXPECT_FALSE(doc.Find("nosuch", "Web").has_value());

  // Where a section name ends and a key name begins is part of the name.
  const IniDocument split = IniDocument::FromText("[ab]\nc=1\n[a]\nbc=2\n");
  EXPECT_EQ(split.Read("AB", "C"), "1");
  EXPECT_EQ(split.Read("a", "BC"), "2");
  EXPECT_FALSE(split.Find("abc", "").has_value());
  EXPECT_FALSE(split.Find("", "abc").has_value());
}

TEST(IniDocument, SplitsAtEveryKindOfLineBreakAndKeepsEqualsSignsInValues) {
  // "\r\n", "\r" and "\n" each end one line, giving six: [s], a=1, b=2, c=x=y, an empty line and
  // d=. Only the first "=" splits, and d is present with an empty value.
  const IniDocument doc = IniDocument::FromText("[s]\r\na=1\rb=2\nc=x=y\r\n\r\nd=");
  EXPECT_EQ(doc.Read("s", "a"), "1");
  EXPECT_EQ(doc.Read("s", "b"), "2");
  EXPECT_EQ(doc.Read("s", "c"), "x=y");
  ASSERT_TRUE(doc.Find("s", "d").has_value());
  EXPECT_EQ(*doc.Find("s", "d"), "");
  EXPECT_EQ(doc.Lines().size(), 6u);
}

TEST(IniDocument, KeysBeforeAnySectionStayOutOfNamedSections) {
  const IniDocument doc = IniDocument::FromText("a=1\n[s]\n");
  EXPECT_EQ(doc.Read("", "a"), "1");
  EXPECT_FALSE(doc.Find("s", "a").has_value());
}

// Names are compared eight bytes at a time: every length around those steps, a difference at
// every place, and the bytes next to the letters and above ASCII, which no case joins.
TEST(IniDocument, NamesMatchWithoutCaseOnlyWhereTheyDifferInTheCaseOfAsciiLetters) {
  // Lengths 1 to 19 cross the 8 and 16 byte steps. Each name is consecutive lowercase letters from
  // a, changed at one place to upper case, to a digit, or cut short there.
  for (std::size_t length = 1; length <= 19; ++length) {
    std::string name;
    for (std::size_t i = 0; i < length; ++i) name += static_cast<char>('a' + i);
    for (std::size_t at = 0; at < length; ++at) {
      SCOPED_TRACE("length " + std::to_string(length) + ", byte " + std::to_string(at));
      std::string upper = name;
      upper[at] = static_cast<char>(upper[at] - 'a' + 'A');
      EXPECT_TRUE(EqualsIgnoringCase(name, upper));
      std::string other = name;
      other[at] = '0';
      EXPECT_FALSE(EqualsIgnoringCase(name, other));
      EXPECT_FALSE(EqualsIgnoringCase(name, name.substr(0, at)));
    }
  }
  // Pairs 0x20 apart that are no ASCII letters, around the letters and above 0x7F.
  const std::pair<char, char> not_cases[] = {
      {'@', '`'},  {'[', '{'},       {'\\', '|'},      {']', '}'},       {'^', '~'},
      {'\0', ' '}, {'\xC1', '\xE1'}, {'\xDA', '\xFA'}, {'\x80', '\xA0'}, {'\xBF', '\xDF'}};
  for (const auto& [a, b] : not_cases) {
    // "keyname_" has 8 bytes, so the tested byte lands first in the second step; "x" puts it at
    // byte 1 and the empty string at byte 0.
    for (const std::string& around : {std::string("x"), std::string("keyname_"), std::string()}) {
      SCOPED_TRACE(std::to_string(static_cast<unsigned char>(a)) + " after \"" + around + "\"");
      EXPECT_FALSE(EqualsIgnoringCase(around + a, around + b));
      EXPECT_TRUE(EqualsIgnoringCase(around + a + "Q", around + a + "q"));
    }
  }

  // Here 0xC1 matches only itself and not 0xE1, and a section name one byte short finds nothing.
  const IniDocument doc = IniDocument::FromText(
      "[Section_Of_Twenty_Bytes]\nA_Longer_Key_Name_1=one\nA_Longer_Key_Name_2=two\n"
      "K\xC1=three\n");
  EXPECT_EQ(doc.Read("section_of_twenty_bytes", "a_longer_key_name_1"), "one");
  EXPECT_EQ(doc.Read("SECTION_OF_TWENTY_BYTES", "A_LONGER_KEY_NAME_2"), "two");
  EXPECT_EQ(doc.Read("section_of_twenty_bytes", "k\xC1"), "three");
  EXPECT_FALSE(doc.Find("section_of_twenty_bytes", "K\xE1").has_value());
  EXPECT_FALSE(doc.Find("section_of_twenty_byte", "a_longer_key_name_1").has_value());
}

}  // namespace
}  // namespace zelt
