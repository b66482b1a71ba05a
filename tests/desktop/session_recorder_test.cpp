// A session recorded without a window: the actions and ticks the host would pass, written by the recorder and
// played by the runner with every expectation holding, in the C and in an Italian locale (numbers are the
// runner's either way); contact lines written where they came among the ticks; the tick limit raised in the
// file before the tick that would pass it; and a file that cannot grow (a full disk) cut back to its last
// whole line.
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/application.h"
#include "files/replace_file.h"
#include "model/console.h"
#include "model/random_source.h"
#include "scenario/recording_header.h"
#include "session/contact_line.h"
#include "session/session_recorder.h"
#include "tests/unit/file_text.h"
#include "tools/script/interpreter.h"

namespace vornal::session {
namespace {

using Kind = OperatorAction::Kind;

struct Case {
  const char* name;
  const char* locale;  // nullptr: the C locale
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class Recording : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    char name[] = "/tmp/vornal-recording-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    folder_ = name;
  }
  void TearDown() override {
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    std::filesystem::remove_all(folder_);
  }
  std::string folder_;
};

// What an operator does, in the order the window would pass it on, with timer ticks between.
void operate(Console& console, SessionRecorder& recorder) {
  const ConsoleControls& c = console.controls;
  const auto tick = [&](forms::Control* timer, int n) {
    for (int i = 0; i < n; ++i) {
      recorder.ticking(*timer);
      timer->onTimer();
    }
  };
  forms::MouseEvent display;
  display.x = 6123.5;
  display.y = 5200.25;
  const std::vector<OperatorAction> actions = {
      {Kind::focus, c.Check1},
      {Kind::clickEvent, c.Check1},
      {Kind::mouseDown, c.Command8},
      {Kind::mouseUp, c.Command8},
      {Kind::clickEvent, c.Command8},
      {Kind::select, c.Combo1, 2},
      {Kind::keyDown, c.HScroll1, 17, 2},
      {Kind::keyDown, c.HScroll1, 39, 2},
      {Kind::keyUp, c.HScroll1, 17, 0},
      {Kind::keyUp, c.HScroll1, 39, 0},
      {Kind::scroll, c.HScroll1, 120},
      {Kind::accessKey, nullptr, 'S'},
      {Kind::formMouseDown, nullptr, 0, 0, display},
  };
  tick(c.Timer1, 1);
  for (const OperatorAction& a : actions) {
    recorder.acting(a);
    perform(console.form, a);
    tick(c.Timer2, 3);
  }
  tick(c.Timer1, 2);
  tick(c.Timer4, 1);
}

TEST_P(Recording, ReplaysWithEveryExpectationHolding) {
  if (GetParam().locale) {
    if (!std::setlocale(LC_ALL, GetParam().locale)) GTEST_SKIP() << GetParam().locale << " is not installed";
    std::locale::global(std::locale(GetParam().locale));
  }
  const std::string path = folder_ + "/drill.vs";
  const files::GrowingFile file = files::openGrowingFile(path, files::ExistingContents::keep);
  ASSERT_GE(file.fd, 0) << file.problem;
  {
    RandomSource random(987654321);
    Application app(random);
    SessionRecorder recorder(file.fd, path);
    ASSERT_TRUE(recorder.begin("2026-12-25T12:00:00Z", 1920, 1080, 987654321));
    openConsole(app, ArrayConfiguration::circular);
    ASSERT_TRUE(app.console);
    recorder.opened(*app.console);
    operate(*app.console, recorder);
    recorder.closed(*app.console);
  }
  std::setlocale(LC_ALL, "C");
  std::locale::global(std::locale::classic());
  const std::string text = testing_support::contentsOf(path);
  EXPECT_NE(text.find("\nseed 987654321\nopen circular\nclock\n"), std::string::npos) << text.substr(0, 200);
  EXPECT_NE(text.find("\nmousedown form 6123.5 5200.25\n"), std::string::npos);
  EXPECT_NE(text.find("\nselect Combo1 \""), std::string::npos);
  EXPECT_NE(text.find("\nexpect state.displayLevel[300] "), std::string::npos);
  // The ticks between two actions are one line, before the next action.
  EXPECT_NE(text.find("\ntick 3\nclicked Check1\n"), std::string::npos) << text.substr(0, 400);
  EXPECT_EQ(text.find("\ntick\ntick\n"), std::string::npos);

  script::ScriptRunner runner;
  std::istringstream in(text);
  std::ostringstream out, err;
  EXPECT_EQ(script::runScript(runner, in, path, out, err), script::Status::ok) << err.str();
}

const Case kCases[] = {{"CLocale", nullptr}, {"ItalianLocale", "it_IT.UTF-8"}};

INSTANTIATE_TEST_SUITE_P(Locales, Recording, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Contact lines carried out between ticks are written where they came, after the ticks before them, so the
// runner plays the file with the contacts where the session had them and every closing level holds.
TEST(RecordingContacts, ReplaysWithTheContactsWhereTheyCame) {
  char name[] = "/tmp/vornal-recording-XXXXXX";
  ASSERT_NE(::mkdtemp(name), nullptr);
  const std::string path = std::string(name) + "/contacts.vs";
  const files::GrowingFile file = files::openGrowingFile(path, files::ExistingContents::keep);
  ASSERT_GE(file.fd, 0) << file.problem;
  ContactSet recorded{};
  {
    RandomSource random(4242);
    Application app(random);
    SessionRecorder recorder(file.fd, path);
    ASSERT_TRUE(recorder.begin("2026-12-25T12:00:00Z", 1920, 1080, 4242));
    openConsole(app, ArrayConfiguration::conformal);
    ASSERT_TRUE(app.console);
    recorder.opened(*app.console);
    Console& console = *app.console;
    const auto tick = [&](int n) {
      for (int i = 0; i < n; ++i) {
        recorder.ticking(*console.controls.Timer2);
        console.controls.Timer2->onTimer();
      }
    };
    const auto contact = [&](const std::string& line) {
      const script::ParsedLine parsed = script::parseLine(line);
      runContactLine(console.contacts, parsed.args());
      recorder.contacting(contactLine(parsed.args()));
    };
    tick(2);
    contact("contact add 3 range 2.5 bearing 80 course 200 speed 14");
    tick(4);
    contact("contact set 3 level 5 bearing 95");
    contact("contact add 1 range 6 bearing 300 course 0 speed 4");
    tick(3);
    contact("contact remove 1");
    tick(2);
    recorder.closed(console);
    recorded = console.contacts;
  }
  const std::string text = testing_support::contentsOf(path);
  EXPECT_NE(
      text.find("\ntick 4\ncontact set 3 level 5 bearing 95\ncontact add 1 range 6 bearing 300 course 0 "
                "speed 4\ntick 3\ncontact remove 1\ntick 2\n"),
      std::string::npos)
      << text.substr(0, 400);

  script::ScriptRunner runner;
  std::istringstream in(text);
  std::ostringstream out, err;
  EXPECT_EQ(script::runScript(runner, in, path, out, err), script::Status::ok) << err.str();
  const ContactSet& replayed = runner.application().console->contacts;
  ASSERT_FALSE(replayed[0]);
  ASSERT_TRUE(replayed[2] && recorded[2]);
  EXPECT_EQ(replayed[2]->bearingDeg, recorded[2]->bearingDeg);
  EXPECT_EQ(replayed[2]->rangeKm, recorded[2]->rangeKm);
  EXPECT_EQ(replayed[2]->pastSignal, recorded[2]->pastSignal);
  std::filesystem::remove_all(name);
}

// Counted, not run: the file raises the runner's limit just before the tick past it, and only then.
TEST(RecordingTickLimit, RaisedBeforeTheTickThatWouldPassIt) {
  char name[] = "/tmp/vornal-recording-XXXXXX";
  ASSERT_NE(::mkdtemp(name), nullptr);
  const std::string path = std::string(name) + "/long.vs";
  const files::GrowingFile file = files::openGrowingFile(path, files::ExistingContents::keep);
  ASSERT_GE(file.fd, 0) << file.problem;
  {
    RandomSource random(1);
    Application app(random);
    SessionRecorder recorder(file.fd, path);
    openConsole(app, ArrayConfiguration::conformal);
    recorder.opened(*app.console);
    for (int i = 0; i < 100000; ++i)
      recorder.ticking(*app.console->controls.Timer2);
    recorder.ticking(*app.console->controls.Timer1);
  }
  std::istringstream lines(testing_support::contentsOf(path));
  std::vector<std::string> all;
  for (std::string line; std::getline(lines, line);)
    all.push_back(line);
  // Ticks in lines of a second's worth (17), the last of them cut where the limit is raised.
  constexpr std::size_t kFullLines = 100000 / 17;
  ASSERT_EQ(all.size(), 1u + kFullLines + 1u + 2u);
  EXPECT_EQ(all[0], "open conformal");
  for (std::size_t i = 1; i <= kFullLines; ++i)
    ASSERT_EQ(all[i], "tick 17") << i;
  EXPECT_EQ(all[kFullLines + 1], "tick " + std::to_string(100000 - kFullLines * 17));
  EXPECT_EQ(all[kFullLines + 2], "maxticks 200000");
  EXPECT_EQ(all[kFullLines + 3], "clock");
  std::filesystem::remove_all(name);
}

// A minute of an idle console, its three timers fired at their own pace as the window fires them: a few
// hundred lines before the closing state, every processing tick in them, and no line of ticks holding more
// than a second's worth.
TEST(RecordingTickLimit, IdleMinuteIsAFewHundredLines) {
  char name[] = "/tmp/vornal-recording-XXXXXX";
  ASSERT_NE(::mkdtemp(name), nullptr);
  const std::string path = std::string(name) + "/idle.vs";
  const files::GrowingFile file = files::openGrowingFile(path, files::ExistingContents::keep);
  ASSERT_GE(file.fd, 0) << file.problem;
  constexpr double kTickMs = 1000.0 * kSamplesPerTick / kSamplesPerSecond;
  std::uint64_t processingTicks = 0;
  {
    RandomSource random(1);
    Application app(random);
    SessionRecorder recorder(file.fd, path);
    openConsole(app, ArrayConfiguration::conformal);
    recorder.opened(*app.console);
    const ConsoleControls& c = app.console->controls;
    double nextTick = kTickMs;
    for (int ms = 1; ms <= 60000; ++ms) {
      for (; nextTick <= ms; nextTick += kTickMs, ++processingTicks)
        recorder.ticking(*c.Timer2);
      if (ms % 1000 == 0) recorder.ticking(*c.Timer1);
      if (ms % 60000 == 0) recorder.ticking(*c.Timer4);
    }
    recorder.closed(*app.console);
  }
  std::istringstream lines(testing_support::contentsOf(path));
  std::size_t count = 0;
  std::uint64_t recordedTicks = 0;
  // The session's lines, up to the state's expectations at the close, which are as many however long it ran.
  for (std::string line; std::getline(lines, line) && !script::promisedExpectations(line); ++count) {
    if (line == "tick") {
      ++recordedTicks;
    } else if (line.rfind("tick ", 0) == 0) {
      const std::uint64_t n = std::stoull(line.substr(5));
      EXPECT_LE(n, static_cast<std::uint64_t>(kSamplesPerSecond / kSamplesPerTick)) << line;
      recordedTicks += n;
    }
  }
  EXPECT_EQ(recordedTicks, processingTicks);
  EXPECT_LE(count, 300u);
  std::filesystem::remove_all(name);
}

// The file may grow to a few bytes only, as on a disk that fills: a write past them fails, part of its line
// on the disk (the size limit of the process stands in for the full disk, its signal ignored).
class FullDisk : public testing::TestWithParam<off_t> {
 protected:
  void SetUp() override {
    char name[] = "/tmp/vornal-recording-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    folder_ = name;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved_), 0);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
  }
  void TearDown() override {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
    std::filesystem::remove_all(folder_);
  }
  void limitFileSize(off_t bytes) {
    rlimit limit = saved_;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  }
  std::string folder_;
  rlimit saved_{};
  void (*previous_)(int) = SIG_DFL;
};

TEST_P(FullDisk, CutsTheRecordingBackToItsLastWholeLine) {
  const std::string path = folder_ + "/drill.vs";
  const files::GrowingFile file = files::openGrowingFile(path, files::ExistingContents::keep);
  ASSERT_GE(file.fd, 0) << file.problem;
  const off_t room = GetParam();
  bool begun = false, finished = true;
  {
    RandomSource random(5);
    Application app(random);
    SessionRecorder recorder(file.fd, path);
    limitFileSize(room);
    begun = recorder.begin("2026-12-25T12:00:00Z", 1920, 1080, 5);
    openConsole(app, ArrayConfiguration::circular);
    recorder.opened(*app.console);
    operate(*app.console, recorder);
    recorder.closed(*app.console);
    EXPECT_LE(recorder.wholeBytes().load(), room);
    finished = recorder.finish();
  }
  ::setrlimit(RLIMIT_FSIZE, &saved_);
  const std::string text = testing_support::contentsOf(path);
  EXPECT_FALSE(finished);
  EXPECT_LE(static_cast<off_t>(text.size()), room);
  if (!begun) {
    EXPECT_EQ(text, "");
    return;
  }
  ASSERT_FALSE(text.empty());
  EXPECT_EQ(text.back(), '\n');
  // Whole lines only: the runner plays what is there, to where the disk filled, and says it checked nothing.
  script::ScriptRunner runner;
  std::istringstream in(text);
  std::ostringstream out, err;
  EXPECT_EQ(script::runScript(runner, in, path, out, err), script::Status::unchecked) << err.str() << text;
}

// Room for part of the header; for the header and part of the open line; for many lines and part of one.
INSTANTIATE_TEST_SUITE_P(Rooms, FullDisk, testing::Values(off_t{20}, off_t{80}, off_t{700}),
                         [](const testing::TestParamInfo<off_t>& info) {
                           return "Room" + std::to_string(info.param) + "Bytes";
                         });

}  // namespace
}  // namespace vornal::session
