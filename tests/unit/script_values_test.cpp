/*
 * Tests the text side of the script language: reading numbers and indices from words, and writing
 * values and echoed words into messages. Reading comes first, with tables of texts that must be
 * taken whole or not at all. The tests of number, colour and echo output then fix exact spellings,
 * which matters because reports and printed values are built as plain text. The last tests cover
 * the error type and the check of an index against a size.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "case_names.h"
#include "scenario/values.h"

namespace vornal::script {
namespace {

// One text with the result of both parsers; an empty optional means the text must be refused.
struct NumberCase {
  std::string text;
  std::optional<double> number;
  std::optional<long long> whole;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class ParseNumbers : public ::testing::TestWithParam<NumberCase> {};

// Both parsers see the same text, which shows where they part: 0.05 is a number but not a whole
// one.
TEST_P(ParseNumbers, WholeTextOnly) {
  EXPECT_EQ(parseNumber(GetParam().text), GetParam().number);
  EXPECT_EQ(parseWhole(GetParam().text), GetParam().whole);
}

constexpr std::nullopt_t none = std::nullopt;

// 9223372036854775808 is one past the largest signed 64-bit value, so it is still a number but no
// whole one. 1e3 is no whole number either, since its text is not made of digits alone. One
// leading plus is accepted, but not two signs; blanks around the digits, a decimal comma and
// 1e400, which overflows a double, are refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseNumbers,
    ::testing::Values(
        NumberCase{"144", 144.0, 144}, NumberCase{"-3", -3.0, -3}, NumberCase{"+2", 2.0, 2},
        NumberCase{"0.05", 0.05, none}, NumberCase{"1e3", 1000.0, none}, NumberCase{"-1310", -1310.0, -1310},
        NumberCase{"9223372036854775807", 9223372036854775807.0, 9223372036854775807LL},
        NumberCase{"9223372036854775808", 9223372036854775808.0, none}, NumberCase{"0,05", none, none},
        NumberCase{"", none, none}, NumberCase{"+", none, none}, NumberCase{"+-1", none, none},
        NumberCase{"++1", none, none}, NumberCase{" 1", none, none}, NumberCase{"1 ", none, none},
        NumberCase{"inf", none, none}, NumberCase{"nan", none, none}, NumberCase{"1e400", none, none},
        NumberCase{"0x10", none, none}, NumberCase{"&H00FFFF00", none, none}, NumberCase{"True", none, none}),
    [](const auto& info) { return testing_support::caseName(info.param.text); });

// Nine digits for a single and seventeen for a double are enough to read the same value back. The
// short form shows 36.5 without such a tail.
TEST(NumberText, PrecisionOfEachType) {
  EXPECT_EQ(singleValueText(0.1f), "0.100000001");
  EXPECT_EQ(singleValueText(0.05f), "0.0500000007");
  EXPECT_EQ(singleValueText(3.1f), "3.0999999");
  EXPECT_EQ(singleValueText(750.0f), "750");
  EXPECT_EQ(singleValueText(-1308.5f), "-1308.5");
  EXPECT_EQ(doubleValueText(0.1), "0.10000000000000001");
  EXPECT_EQ(doubleValueText(0.5), "0.5");
  EXPECT_EQ(shortValueText(36.5), "36.5");
  EXPECT_EQ(shortValueText(1e10), "1e+10");
}

// Colours are padded to eight upper-case hex digits, so 0 has its full width and a set top bit
// shows as 8, not as a minus sign.
TEST(NumberText, ColoursAndTruth) {
  EXPECT_EQ(colorText(0x00FFFF00), "&H00FFFF00");
  EXPECT_EQ(colorText(0x00abcdef), "&H00ABCDEF");
  EXPECT_EQ(colorText(0x8000000F), "&H8000000F");
  EXPECT_EQ(colorText(0), "&H00000000");
  EXPECT_EQ(boolText(true), "True");
  EXPECT_EQ(boolText(false), "False");
}

struct IndexCase {
  std::string text;
  std::string name;
  std::vector<long long> indices;
};

void PrintTo(const IndexCase& c, std::ostream* os) {
  *os << c.text;
}

class SplitIndices : public ::testing::TestWithParam<IndexCase> {};

// Splitting does not judge the range: -1 comes through as an index, and refusing it is left to a
// later check against the size.
TEST_P(SplitIndices, NameAndIndices) {
  const IndexedName split = splitIndices(GetParam().text);
  EXPECT_EQ(split.name, GetParam().name);
  EXPECT_EQ(split.indices, GetParam().indices);
}

INSTANTIATE_TEST_SUITE_P(Texts, SplitIndices,
                         ::testing::Values(IndexCase{"rcSeconds", "rcSeconds", {}},
                                           IndexCase{"displayLevel[288]", "displayLevel", {288}},
                                           IndexCase{
                                               "coincidenceTable[13][8193]", "coincidenceTable", {13, 8193}},
                                           IndexCase{"x[-1]", "x", {-1}}),
                         testing_support::PrintedName());

// Each text breaks the form at another place: unclosed, unopened, empty, not whole, or with
// something left after the last bracket.
TEST(SplitIndices, RefusesMalformedBrackets) {
  for (const char* text : {"a[", "a[1", "a]", "a[1]x", "a[]", "a[x]", "a[1.5]", "a[1][", "a[1]]"}) {
    EXPECT_THROW(splitIndices(text), ScriptError) << text;
  }
}

// Messages echo what the script says, but never a screenful of it nor a character that would not show.
TEST(Echo, CutsLongWordsWithTheirLengthAndEscapesControls) {
  const std::string sixtyFour(64, 'a');
  // word is the expected bare echo and text the expected echo in quotes.
  struct Case {
    std::string in, word, text;
  };
  // Up to 64 characters are shown in full; the 65th causes the cut. In quotes the dots stand
  // inside and the length outside. Lengths count characters, not bytes: 63 letters and two degree
  // signs are 67 bytes but 65 characters. The literal before "8" is split because 8 would be read
  // as a hex digit.
  const Case cases[] = {
      {"Label5", "Label5", "\"Label5\""},
      {"", "", "\"\""},
      {sixtyFour, sixtyFour, "\"" + sixtyFour + "\""},
      {sixtyFour + "b", sixtyFour + "... (65 characters)", "\"" + sixtyFour + "...\" (65 characters)"},
      {std::string(10'000'000, 'A'), std::string(64, 'A') + "... (10000000 characters)",
       "\"" + std::string(64, 'A') + "...\" (10000000 characters)"},
      // A character is cut whole, and counted once.
      {std::string(63, 'a') + "\xc2\xb0\xc2\xb0", std::string(63, 'a') + "\xc2\xb0... (65 characters)",
       "\"" + std::string(63, 'a') + "\xc2\xb0...\" (65 characters)"},
      {std::string("a\0b\x1b", 4), "a\\x00b\\x1b", "\"a\\x00b\\x1b\""},
      {"Command\xe3\x85\xa4"
       "8",
       "Command<U+3164>8", "\"Command<U+3164>8\""},
      {"\xcc\x81", "<U+0301>", "\"<U+0301>\""},
      {"say \"hi\"", "say \"hi\"", "\"say \\\"hi\\\"\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(echoWord(c.in), c.word) << c.word;
    EXPECT_EQ(echoText(c.in), c.text) << c.text;
  }
}

// Two long texts are both shown from the same character, a little before their first difference.
TEST(Echo, TwoLongTextsAroundTheirFirstDifference) {
  struct Case {
    std::string a, b;
    std::size_t from;
  };
  const std::string a200(200, 'a');
  // A start of 168 is 32 characters before a difference at 200. For a200 against a200 + "b" the
  // start is 201 - 64 = 137, so that the window of 64 ends with the longer text.
  const Case cases[] = {
      {"short", "shorter", 0},
      {a200, a200 + "b", 137},
      {a200 + "x" + a200, a200 + "y" + a200, 168},
      {"x" + a200, "y" + a200, 0},
      {std::string(64, 'a'), std::string(64, 'b'), 0},
      // The difference in the second byte of a character starts at the character.
      {std::string(100, 'a') + "\xc3\xa8" + a200, std::string(100, 'a') + "\xc3\xa9" + a200, 68},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(echoStartAround(c.a, c.b), c.from) << c.a.size();
    // Swapping the texts must give the same start, or the two values in a report would not line
    // up.
    EXPECT_EQ(echoStartAround(c.b, c.a), c.from) << c.a.size();
  }
  // From 168 the window holds 32 letters, the x and 31 more, 64 in all. Dots mark both cut ends,
  // and the length is that of the whole text, 200 + 1 + 200.
  EXPECT_EQ(echoPart(a200 + "x" + a200, true, 168),
            "\"..." + std::string(32, 'a') + "x" + std::string(31, 'a') + "...\" (401 characters)");
  EXPECT_EQ(echoPart(a200 + "b", false, 137), "..." + std::string(63, 'a') + "b (201 characters)");
}

// what() stops at a NUL byte; the message the runner reports does not.
TEST(ScriptError, KeepsTheWholeMessage) {
  // The length 12 counts the NUL between the 6 and 5 letters; without it the text would end at
  // "before".
  const std::string message("before\0after", 12);
  EXPECT_EQ(ScriptError(message).message(), message);
}

// The second argument is a size, so 300 is the last index of 301 and a size of 0 accepts none. A
// negative index is refused before it could become a huge unsigned one.
TEST(CheckIndex, BoundsAreTheRealSize) {
  EXPECT_EQ(checkIndex(0, 301, "a"), 0u);
  EXPECT_EQ(checkIndex(300, 301, "a"), 300u);
  EXPECT_THROW(checkIndex(301, 301, "a"), ScriptError);
  EXPECT_THROW(checkIndex(-1, 301, "a"), ScriptError);
  EXPECT_THROW(checkIndex(0, 0, "a"), ScriptError);
}

}  // namespace
}  // namespace vornal::script
