#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/script/lexer.h"
#include "tools/script/values.h"

namespace vornal::script {
namespace {

Token word(std::string text) {
  return {std::move(text), false};
}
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
                {word("expect"), word("state.videoGain"), word("681.818176"), word("~1e-3")}}));

class SplitLineRefuses : public ::testing::TestWithParam<std::string> {};

TEST_P(SplitLineRefuses, MalformedTexts) {
  EXPECT_THROW(splitLine(GetParam()), ScriptError);
}

INSTANTIATE_TEST_SUITE_P(Lines, SplitLineRefuses,
                         ::testing::Values(R"(print "open)", R"(print "escaped end\")", R"(x ab"cd")",
                                           R"(x "ab"cd)", R"(x "one""two")", R"(x ")"));

// What print writes, the lexer reads back unchanged.
TEST(QuoteText, RoundTripsThroughTheLexer) {
  for (const std::string original : {"", "   0'", R"(a "q" b)", R"(\)", R"(\")", "# x"}) {
    const std::vector<Token> tokens = splitLine("print " + quoteText(original));
    ASSERT_EQ(tokens.size(), 2u) << original;
    EXPECT_EQ(tokens[1], text(original));
  }
}

}  // namespace
}  // namespace vornal::script
