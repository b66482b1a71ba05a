/*
 * Checks how one scenario line is split into words and quoted texts, and what is refused on the
 * way. Tables of lines go through splitLine: accepted ones are compared token by token, malformed
 * quoting must throw ScriptError, and forbidden characters must also give the exact message with
 * its column. Further tests cover the bound on words, the UTF-8 that is kept, and that quoteText
 * and splitLine undo each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "case_names.h"
#include "scenario/lexer.h"
#include "scenario/values.h"

namespace vornal::script {
namespace {

// The flag is false for a token written without quotes, so an expected word differs from a quoted
// text of the same characters.
Token word(std::string text) {
  return {std::move(text), false};
}
// The string given here is the text after unescaping, without its surrounding quotes.
Token text(std::string text) {
  return {std::move(text), true};
}

struct LexCase {
  std::string line;
  std::vector<Token> tokens;
};

void PrintTo(const LexCase& c, std::ostream* os) {
  *os << c.line;
}

class SplitLine : public ::testing::TestWithParam<LexCase> {};

TEST_P(SplitLine, GivesTheWordsAndTexts) {
  EXPECT_EQ(splitLine(GetParam().line), GetParam().tokens);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SplitLine,
    ::testing::Values(
        LexCase{"", {}}, LexCase{"   \t  ", {}}, LexCase{"# only a comment", {}},
        LexCase{"tick", {word("tick")}}, LexCase{"  tick\t3  ", {word("tick"), word("3")}},
        LexCase{"tick 2\r", {word("tick"), word("2")}},
        LexCase{"click Command8 # the video gain", {word("click"), word("Command8")}},
        LexCase{"tick#3", {word("tick")}},
        LexCase{R"(expect Label6.Caption "   0'")", {word("expect"), word("Label6.Caption"), text("   0'")}},
        LexCase{R"(select Combo2 "RC=0,05")", {word("select"), word("Combo2"), text("RC=0,05")}},
        LexCase{R"(print "")", {word("print"), text("")}},
        LexCase{R"(x "a # not a comment" # a comment)", {word("x"), text("a # not a comment")}},
        LexCase{R"(x "say \"hi\"")", {word("x"), text(R"(say "hi")")}},
        LexCase{R"(x "back\\slash")", {word("x"), text(R"(back\slash)")}},
        LexCase{R"(x "a\b")", {word("x"), text(R"(a\b)")}},
        LexCase{R"(x "ends in \\")", {word("x"), text(R"(ends in \)")}},
        LexCase{R"(x "t"#c)", {word("x"), text("t")}},
        LexCase{"expect state.videoGain 681.818176 ~1e-3",
                {word("expect"), word("state.videoGain"), word("681.818176"), word("~1e-3")}}),
    testing_support::PrintedName());

// Quotes must open at the start of a token and be followed by a blank, a comment or the line's
// end. The cases break this in turn: a text never closed, one whose last quote is escaped and so
// closes nothing, a quote inside a word, a word or a second text stuck to a closing quote, and a
// lone quote.
class SplitLineRefuses : public ::testing::TestWithParam<std::string> {};

TEST_P(SplitLineRefuses, MalformedTexts) {
  EXPECT_THROW(splitLine(GetParam()), ScriptError);
}

INSTANTIATE_TEST_SUITE_P(Lines, SplitLineRefuses,
                         ::testing::Values(R"(print "open)", R"(print "escaped end\")", R"(x ab"cd")",
                                           R"(x "ab"cd)", R"(x "one""two")", R"(x ")"),
                         testing_support::PrintedName());

// Characters that would make a word read as another, reported where they are and shown escaped.
struct BadCharacter {
  std::string line;
  std::string message;
};

// These lines hold control characters and broken UTF-8, so they are escaped before they reach the
// test output.
void PrintTo(const BadCharacter& c, std::ostream* os) {
  *os << echoText(c.line);
}

class SplitLineRefusesCharacters : public ::testing::TestWithParam<BadCharacter> {};

TEST_P(SplitLineRefusesCharacters, NamesTheColumnAndShowsTheBytes) {
  // EXPECT_THROW would check only the type; catching the exception lets the message be compared,
  // and ADD_FAILURE reports a line that was wrongly accepted.
  try {
    splitLine(GetParam().line);
    ADD_FAILURE() << "accepted";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.message(), GetParam().message);
  }
}

// Columns count from 1, so the character after "click Command", 13 characters long, is at column
// 14. The first case passes its length, 15, because a string built from the bare literal would end
// at the NUL and leave a valid line. In the UTF-8 cases near the end, c0 ae is an overlong form,
// ed a0 80 a surrogate, f4 90 80 80 lies beyond U+10FFFF and e2 82 is cut short; each is reported
// at its first byte.
INSTANTIATE_TEST_SUITE_P(
    Lines, SplitLineRefusesCharacters,
    ::testing::Values(
        BadCharacter{std::string("open conf\0ormal", 15),
                     "a control character \\x00 at column 10 (U+0000; write only blanks, tabs and printable "
                     "characters)"},
        BadCharacter{"\ftick",
                     "a control character \\x0c at column 1 (U+000C; write only blanks, tabs and printable "
                     "characters)"},
        BadCharacter{"tick\x7f",
                     "a control character \\x7f at column 5 (U+007F; write only blanks, tabs and printable "
                     "characters)"},
        BadCharacter{"print \"a\x1b[1m\"",
                     "a control character \\x1b at column 9 (U+001B; write only blanks, tabs and printable "
                     "characters)"},
        BadCharacter{"print \"a\rb\"",
                     "a control character \\x0d at column 9 (U+000D; write only blanks, tabs and printable "
                     "characters)"},
        BadCharacter{"\xef\xbb\xbftick",
                     "a byte-order mark \\xef\\xbb\\xbf at column 1 (accepted only at the start of a file)"},
        BadCharacter{"open\xe2\x80\x8b conformal",
                     "a non-printing character \\xe2\\x80\\x8b at column 5 (U+200B, a format character)"},
        BadCharacter{
            "open\xc2\xa0"
            "conformal",
            "a non-printing character \\xc2\\xa0 at column 5 (U+00A0, a blank other than the space)"},
        BadCharacter{"print \"\xc2\x85\"",
                     "a non-printing character \\xc2\\x85 at column 8 (U+0085, a control character)"},
        // A carriage return is a line end's only with the line feed after it.
        BadCharacter{"tick\r2",
                     "a control character \\x0d at column 5 (U+000D; write only blanks, tabs and printable "
                     "characters)"},
        BadCharacter{"tick 2\r\r",
                     "a control character \\x0d at column 7 (U+000D; write only blanks, tabs and printable "
                     "characters)"},
        // Invisible, unassigned or private code points inside a word: it would read as another word.
        BadCharacter{
            "click Command\xcd\x8f"
            "8",
            "a non-printing character \\xcd\\x8f at column 14 (U+034F, a character that prints nothing)"},
        BadCharacter{"click Command\xd8\x9c"
                     "8",
                     "a non-printing character \\xd8\\x9c at column 14 (U+061C, a format character)"},
        BadCharacter{"click Command\xe1\x85\x9f"
                     "8",
                     "a non-printing character \\xe1\\x85\\x9f at column 14 (U+115F, a character that prints "
                     "nothing)"},
        BadCharacter{"click Command\xe1\xa0\x8e"
                     "8",
                     "a non-printing character \\xe1\\xa0\\x8e at column 14 (U+180E, a format character)"},
        BadCharacter{"click Command\xe2\xa0\x80"
                     "8",
                     "a non-printing character \\xe2\\xa0\\x80 at column 14 (U+2800, a character that prints "
                     "nothing)"},
        BadCharacter{"click Command\xe3\x85\xa4"
                     "8",
                     "a non-printing character \\xe3\\x85\\xa4 at column 14 (U+3164, a character that prints "
                     "nothing)"},
        BadCharacter{"click Command\xef\xb8\x8f"
                     "8",
                     "a non-printing character \\xef\\xb8\\x8f at column 14 (U+FE0F, a character that prints "
                     "nothing)"},
        BadCharacter{"click Command\xef\xbe\xa0"
                     "8",
                     "a non-printing character \\xef\\xbe\\xa0 at column 14 (U+FFA0, a character that prints "
                     "nothing)"},
        BadCharacter{
            "click Command\xef\xbf\xbe"
            "8",
            "a non-printing character \\xef\\xbf\\xbe at column 14 (U+FFFE, an unassigned code point)"},
        BadCharacter{
            "click Command\xee\x80\x80"
            "8",
            "a non-printing character \\xee\\x80\\x80 at column 14 (U+E000, a private-use character)"},
        BadCharacter{
            "click Command\xf3\xa0\x81\x81"
            "8",
            "a non-printing character \\xf3\\xa0\\x81\\x81 at column 14 (U+E0041, a format character)"},
        BadCharacter{"click Command\xf4\x8f\xbf\xbf"
                     "8",
                     "a non-printing character \\xf4\\x8f\\xbf\\xbf at column 14 (U+10FFFF, an unassigned "
                     "code point)"},
        // A combining mark with no character before it to sit on.
        BadCharacter{"print \"\xcc\x81\"",
                     "a combining mark \\xcc\\x81 at column 8 with nothing to combine with (U+0301)"},
        BadCharacter{"print \"a \xcc\x81\"",
                     "a combining mark \\xcc\\x81 at column 10 with nothing to combine with (U+0301)"},
        BadCharacter{"click \xcc\x81"
                     "Command8",
                     "a combining mark \\xcc\\x81 at column 7 with nothing to combine with (U+0301)"},
        BadCharacter{"print \"\xb0\"", "a byte \\xb0 at column 8 that is not part of a UTF-8 character"},
        BadCharacter{"print \"300\xb0\"", "a byte \\xb0 at column 11 that is not part of a UTF-8 character"},
        BadCharacter{"print \"\xc2\"", "a byte \\xc2 at column 8 that is not part of a UTF-8 character"},
        BadCharacter{"tick\xc0\xae", "a byte \\xc0 at column 5 that is not part of a UTF-8 character"},
        BadCharacter{"tick\xed\xa0\x80", "a byte \\xed at column 5 that is not part of a UTF-8 character"},
        BadCharacter{"tick\xf4\x90\x80\x80",
                     "a byte \\xf4 at column 5 that is not part of a UTF-8 character"},
        BadCharacter{"tick\xe2\x82", "a byte \\xe2 at column 5 that is not part of a UTF-8 character"}),
    testing_support::PrintedName());

// What one line allocates is bounded: up to kMostWords words, and no more.
TEST(SplitLine, HoldsAtMostTheBoundOfWords) {
  std::string line = "draws";
  // Counting starts at 1 because "draws" is already a word, so the line ends up with exactly
  // kMostWords of them.
  for (std::size_t i = 1; i < kMostWords; ++i)
    line += " 0";
  // The trailing comment adds no words, so a full line may still carry one.
  EXPECT_EQ(splitLine(line + " # a comment").size(), kMostWords);
  try {
    splitLine(line + " 0");
    ADD_FAILURE() << "accepted";
  } catch (const ScriptError& e) {
    // The column is that of the first word too many: the added blank stands at size + 1 and the 0
    // at size + 2. With 65536 words the line has 5 + 2 * 65535 = 131075 characters, which gives
    // column 131077.
    EXPECT_EQ(e.message(), "more than 65536 words at column " + std::to_string(line.size() + 2) +
                               " (write the rest on a line of its own)");
  }
}

// Printable UTF-8 and tabs stay as written; a comment may hold anything.
TEST(SplitLine, KeepsPrintableUtf8AndTabs) {
  // The bytes c2 b0 are the degree sign; the tab between the two angles stays in the text, where
  // outside quotes it would separate words.
  EXPECT_EQ(splitLine("expect Label4.Caption \"300\xc2\xb0\t0\xc2\xb0\""),
            (std::vector<Token>{word("expect"), word("Label4.Caption"), text("300\xc2\xb0\t0\xc2\xb0")}));
  // A form feed, a control byte and a byte that is no UTF-8 would each be refused before the #.
  EXPECT_EQ(splitLine("tick # \f\x01\xff"), std::vector<Token>{word("tick")});
  // A combining mark on a letter, also one escaped quote's, is part of the text.
  EXPECT_EQ(splitLine("print \"Caffe\xcc\x80 \\\"\xcc\x81\" e\xcc\x81\xcc\x82"),
            (std::vector<Token>{word("print"), text("Caffe\xcc\x80 \"\xcc\x81"), word("e\xcc\x81\xcc\x82")}));
}

// What print writes, the lexer reads back unchanged.
TEST(QuoteText, RoundTripsThroughTheLexer) {
  for (const std::string original : {"", "   0'", R"(a "q" b)", R"(\)", R"(\")", "# x"}) {
    const std::vector<Token> tokens = splitLine("print " + quoteText(original));
    // Fatal, because the next line reads the second token.
    ASSERT_EQ(tokens.size(), 2u) << original;
    EXPECT_EQ(tokens[1], text(original));
  }
}

}  // namespace
}  // namespace vornal::script
