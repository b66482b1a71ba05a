// The manual page's lists: roff that prints the key reference's texts, the options and the exit statuses as
// they are, and the page's marker lines replaced by them.
#include <gtest/gtest.h>

#include <string>

#include "tools/manual/key_list.h"

namespace vornal::manual {
namespace {

// One text and the roff expected for it. The name becomes the suffix of the test's name, so it
// must be unique among the rows and hold only letters, digits and underscores.
struct Escaped {
  const char* name;
  std::string text;
  std::string roff;
};

// GoogleTest finds this through the argument's namespace; without it a failing case would be shown
// as raw bytes.
void PrintTo(const Escaped& c, std::ostream* os) {
  *os << c.name;
}

class RoffText : public testing::TestWithParam<Escaped> {};

TEST_P(RoffText, PrintsAsWritten) {
  EXPECT_EQ(roffText(GetParam().text), GetParam().roff);
}

// Quotes alternate, the first opening with \(lq and the next closing with \(rq. The bytes C3 B9
// decode to (0x03 << 6) | 0x39 = 0xF9, while a lone F9, which is not valid UTF-8, is expected to
// give the same escape. A dot or apostrophe gets \& only at the start, where roff would read a
// request.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoffText,
    testing::Values(Escaped{"plain", "un fascio a sinistra", "un fascio a sinistra"},
                    Escaped{"quotes_paired", "\"Fz +\" e \"Fz -\"", "\\(lqFz +\\(rq e \\(lqFz \\-\\(rq"},
                    Escaped{"hyphen", "G.video -", "G.video \\-"}, Escaped{"backslash", "a\\b", "a\\eb"},
                    Escaped{"accented", "Gi\xC3\xB9", "Gi\\[u00F9]"},
                    Escaped{"three_byte", "300\xE2\x80\x93", "300\\[u2013]"},
                    Escaped{"stray_byte", "a\xF9z", "a\\[u00F9]z"}, Escaped{"dot_first", ".B", "\\&.B"},
                    Escaped{"apostrophe_first", "'x", "\\&'x"}, Escaped{"dot_later", "Simul.", "Simul."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoffKeyList, OneParagraphAKey) {
  const std::vector<forms::Form::KeyHelp> rows = {{"Alt+L", "ovunque", "\"Calcolo\" delle portate"},
                                                  {"F1", "ovunque", "questa tabella"}};
  EXPECT_EQ(roffKeyList(rows),
            ".TP\n.B Alt+L\novunque: \\(lqCalcolo\\(rq delle portate\n.TP\n.B F1\novunque: questa tabella\n");
}

// The page before and after, with the expected return value; when nothing is inserted, both texts
// are equal.
struct Insertion {
  const char* name;
  std::string page;
  bool inserted;
  std::string result;
};

void PrintTo(const Insertion& c, std::ostream* os) {
  *os << c.name;
}

class InsertKeyList : public testing::TestWithParam<Insertion> {};

TEST_P(InsertKeyList, ReplacesTheMarkerLineOnly) {
  // A copy, because the call edits the page in place and the parameter is const.
  std::string page = GetParam().page;
  EXPECT_EQ(insertKeyList(page, ".\\\" keys", ".TP\nK\n"), GetParam().inserted);
  EXPECT_EQ(page, GetParam().result);
}

// A marker ending the page without a newline still counts, and the inserted list supplies the
// final newline. A line that merely begins with the marker stays.
INSTANTIATE_TEST_SUITE_P(
    Pages, InsertKeyList,
    testing::Values(Insertion{"between", ".SH KEYS\n.\\\" keys\n.SH OPTIONS\n", true,
                              ".SH KEYS\n.TP\nK\n.SH OPTIONS\n"},
                    Insertion{"last_line_unended", ".SH KEYS\n.\\\" keys", true, ".SH KEYS\n.TP\nK\n"},
                    Insertion{"missing", ".SH KEYS\n.SH OPTIONS\n", false, ".SH KEYS\n.SH OPTIONS\n"},
                    Insertion{"only_a_whole_line", ".\\\" keys and more\n", false, ".\\\" keys and more\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Options and exit statuses as the manual page lists them, from rows of the program's shapes.
TEST(RoffLists, OptionsAndExitStatuses) {
  // '\0' stands for no short letter and nullptr for no argument. With both names, .BR alternates
  // bold and roman, so the comma between them is not bold.
  constexpr CommandLineOption options[] = {
      {"help", 'h', nullptr, "show this help and exit", CommandLineAction::showHelp},
      {"version", '\0', nullptr, "show the version and exit", CommandLineAction::showVersion},
      {"max-ticks", '\0', "N", "at most N ticks", CommandLineAction::run},
  };
  EXPECT_EQ(roffOptions(options),
            ".TP\n.BR \\-h \", \" \\-\\-help\nshow this help and exit\n"
            ".TP\n.B \\-\\-version\nshow the version and exit\n"
            ".TP\n.B \\-\\-max\\-ticks=\\fIN\\fR\nat most N ticks\n");
  constexpr ExitStatus statuses[] = {{0, "closed"}, {2, "a wrong command line"}};
  EXPECT_EQ(roffExitStatuses(statuses), ".TP\n.B 0\nclosed\n.TP\n.B 2\na wrong command line\n");
}

}  // namespace
}  // namespace vornal::manual
