/*
 * Checks how single code points are sorted into classes and how text is made fit to print in a
 * message. A table of cases asks classOf for the class of one code point each, and its failures
 * are labelled by codePointName, which has a test of its own below. The escaping test then runs
 * whole UTF-8 strings through escapedText and compares the exact result.
 */
#include <gtest/gtest.h>

#include <string>

#include "scenario/characters.h"

namespace vornal::script {
namespace {

struct ClassCase {
  char32_t code;
  CharacterClass cls;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case as, say, U+034F
// instead of dumping the struct's bytes.
void PrintTo(const ClassCase& c, std::ostream* os) {
  *os << codePointName(c.code);
}

class CharacterTable : public ::testing::TestWithParam<ClassCase> {};

TEST_P(CharacterTable, GivesTheClassOfTheCodePoint) {
  EXPECT_EQ(classOf(GetParam().code), GetParam().cls);
}

// Both ends of the table, the edges of runs, and a point of each class.
INSTANTIATE_TEST_SUITE_P(
    CodePoints, CharacterTable,
    ::testing::Values(
        ClassCase{0x0000, CharacterClass::control}, ClassCase{0x001f, CharacterClass::control},
        ClassCase{0x0020, CharacterClass::printable}, ClassCase{0x007e, CharacterClass::printable},
        ClassCase{0x007f, CharacterClass::control}, ClassCase{0x009f, CharacterClass::control},
        ClassCase{0x00a0, CharacterClass::blank}, ClassCase{0x00b0, CharacterClass::printable},
        ClassCase{0x00ad, CharacterClass::format}, ClassCase{0x0300, CharacterClass::combining},
        ClassCase{0x036f, CharacterClass::combining}, ClassCase{0x0370, CharacterClass::printable},
        ClassCase{0x034f, CharacterClass::invisible}, ClassCase{0x0378, CharacterClass::unassigned},
        ClassCase{0x2028, CharacterClass::blank}, ClassCase{0x2800, CharacterClass::invisible},
        ClassCase{0x2801, CharacterClass::printable}, ClassCase{0x3164, CharacterClass::invisible},
        ClassCase{0xd800, CharacterClass::surrogate}, ClassCase{0xdfff, CharacterClass::surrogate},
        ClassCase{0xe000, CharacterClass::privateUse}, ClassCase{0xfe0f, CharacterClass::invisible},
        ClassCase{0xfeff, CharacterClass::format}, ClassCase{0xfffd, CharacterClass::printable},
        ClassCase{0xfffe, CharacterClass::unassigned}, ClassCase{0x1f600, CharacterClass::printable},
        ClassCase{0xe0041, CharacterClass::format}, ClassCase{0xe0100, CharacterClass::invisible},
        ClassCase{0x10fffd, CharacterClass::privateUse}, ClassCase{0x10ffff, CharacterClass::unassigned}));

// What a message shows of a file name or a word: nothing a terminal would act on, nothing invisible.
TEST(EscapedText, ShowsEveryCharacterThatWouldNotShowAsItself) {
  struct Case {
    std::string in, shown;
  };
  // ASCII controls and bytes that form no valid UTF-8 come out as \xNN, one per byte; a decoded
  // character that would not show comes out as <U+...>. So c2 9b gives <U+009B>, but ed a0 80, an
  // encoded surrogate, gives three byte escapes. A literal is split where the next character is a
  // hex digit, which the \x escape would otherwise swallow.
  const Case cases[] = {
      {"scenario.vs", "scenario.vs"},
      {"caff\xc3\xa8 spazio.vs", "caff\xc3\xa8 spazio.vs"},
      {"a\x1b]0;title\x07.vs", "a\\x1b]0;title\\x07.vs"},
      {"two\nlines.vs", "two\\x0alines.vs"},
      {"tab\t", "tab\\x09"},
      {"csi\xc2\x9b"
       "2J",
       "csi<U+009B>2J"},
      {"Command\xe3\x85\xa4"
       "8",
       "Command<U+3164>8"},
      {"zero\xe2\x80\x8bwidth", "zero<U+200B>width"},
      {"private\xee\x80\x80", "private<U+E000>"},
      {"tag\xf3\xa0\x81\x81", "tag<U+E0041>"},
      {"e\xcc\x81", "e\xcc\x81"},
      {"\xcc\x81"
       "alone",
       "<U+0301>alone"},
      {"after space \xcc\x81", "after space <U+0301>"},
      {"bad\xff"
       "byte",
       "bad\\xffbyte"},
      {"cut\xe2\x82", "cut\\xe2\\x82"},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(escapedText(c.in), c.shown) << c.shown;
}

// Short values are padded with zeros, 0xd to 000D, while 0x10ffff keeps all six digits.
TEST(CodePointName, FourDigitsAtLeast) {
  EXPECT_EQ(codePointName(0xd), "U+000D");
  EXPECT_EQ(codePointName(0x200b), "U+200B");
  EXPECT_EQ(codePointName(0x10ffff), "U+10FFFF");
}

}  // namespace
}  // namespace vornal::script
