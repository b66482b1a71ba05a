// The state dump of a loaded console as the window tests read it: the same text in every locale, written
// only to a regular file, and a path it must not write refused once, in one line on stderr.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <locale>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/console_window.h"
#include "desktop/state_dump.h"
#include "model/random_source.h"
#include "tests/unit/file_text.h"

namespace vornal::desktop {
namespace {

using testing_support::contentsOf;

class LoadedConsole : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    random_ = std::make_unique<RandomSource>(1);
    console_ = createConsole(ArrayConfiguration::conformal, *random_);
    Form_Load(*console_);
  }
  static void TearDownTestSuite() {
    console_.reset();
    random_.reset();
  }
  static Console& console() { return *console_; }

 private:
  static inline std::unique_ptr<RandomSource> random_;
  static inline std::unique_ptr<Console> console_;
};

// The toolkit sets the process locale from the session's; the dump must not follow it.
TEST_F(LoadedConsole, DumpIsTheSameTextInAnItalianSession) {
  forms::Control* control = nullptr;
  for (const auto& c : console().form.controls()) {
    if (c->container.empty() && c->kind != forms::ControlKind::line) control = c.get();
  }
  ASSERT_NE(control, nullptr);
  const double left = control->left;
  control->left = 681.818176;  // a place between whole twips, as a scaled layout gives
  const std::string inC = stateDump(console());
  std::string inItalian;
  try {
    const std::locale previous = std::locale::global(std::locale("it_IT.UTF-8"));
    inItalian = stateDump(console());
    std::locale::global(previous);
  } catch (const std::runtime_error&) {
    control->left = left;
    GTEST_SKIP() << "the it_IT.UTF-8 locale is not installed (scripts/setup makes it)";
  }
  control->left = left;
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(inItalian, inC);
  EXPECT_NE(inC.find(control->name + ".Rect 681.818176 "), std::string::npos) << inC;
}

// Every window's numbers in the dump's one form: a pixel ratio of 1,5 in the Italian locale is 1.5.
TEST(DumpNumber, IsTheCLocalesInAnItalianSession) {
  if (!std::setlocale(LC_ALL, "it_IT.UTF-8")) GTEST_SKIP() << "the it_IT.UTF-8 locale is not installed";
  const std::string ratio = dumpNumber(1.5), rect = dumpNumber(681.818176);
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(ratio, "1.5");
  EXPECT_EQ(rect, "681.818176");
}

struct DumpCase {
  const char* name;
  // Makes what the case needs in FOLDER and returns the path to dump to.
  std::function<std::string(const std::string& folder)> prepare;
  // Empty when the dump is to be written; else a fragment of the one line on stderr.
  const char* refusal;
  std::function<void(const std::string& folder)> check;
};

void PrintTo(const DumpCase& c, std::ostream* os) {
  *os << c.name;
}

class StateDumpPath : public LoadedConsole, public testing::WithParamInterface<DumpCase> {
 protected:
  void SetUp() override {
    char name[] = "/tmp/vornal-dump-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    folder_ = name;
  }
  // The folder is the test's own, made by mkdtemp; remove_all removes links, never what they name.
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string folder_;
};

TEST_P(StateDumpPath, WritesOrSaysWhyNotOnce) {
  const DumpCase& c = GetParam();
  const std::string path = c.prepare(folder_);
  StateDumpFile file(path);
  testing::internal::CaptureStderr();
  file.write(console());
  const float gain = console().state.videoGain;
  console().state.videoGain = gain + 1;  // a second, different dump
  file.write(console());
  const std::string second = stateDump(console());
  console().state.videoGain = gain;
  const std::string said = testing::internal::GetCapturedStderr();

  if (*c.refusal == '\0') {
    EXPECT_EQ(said, "");
    EXPECT_EQ(contentsOf(path), second);
  } else {
    EXPECT_EQ(said.rfind("vornal: VORNAL_STATE_DUMP=" + path + ": ", 0), 0u) << said;
    EXPECT_NE(said.find(c.refusal), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
  if (c.check) c.check(folder_);
}

const DumpCase kDumpCases[] = {
    {"RegularFile",
     [](const std::string& folder) {
       std::ofstream(folder + "/dump") << "the last run's dump\n";
       return folder + "/dump";
     },
     "", nullptr},
    {"SymbolicLinkToAVictim",
     [](const std::string& folder) {
       std::ofstream(folder + "/victim") << "another user's file\n";
       EXPECT_EQ(::symlink((folder + "/victim").c_str(), (folder + "/dump").c_str()), 0);
       return folder + "/dump";
     },
     "symbolic link",
     [](const std::string& folder) { EXPECT_EQ(contentsOf(folder + "/victim"), "another user's file\n"); }},
    {"Fifo",
     [](const std::string& folder) {
       EXPECT_EQ(::mkfifo((folder + "/dump").c_str(), 0600), 0);
       return folder + "/dump";
     },
     "a FIFO",
     [](const std::string& folder) {
       struct stat s {};
       EXPECT_EQ(::lstat((folder + "/dump").c_str(), &s), 0);
       EXPECT_TRUE(S_ISFIFO(s.st_mode));
     }},
    {"MissingFolder", [](const std::string& folder) { return folder + "/missing/dump"; }, "does not exist",
     nullptr},
};

INSTANTIATE_TEST_SUITE_P(Paths, StateDumpPath, testing::ValuesIn(kDumpCases),
                         [](const testing::TestParamInfo<DumpCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vornal::desktop
