/*
 * Runs scenario files from disk through runScriptFile and checks the status and the error text
 * that come back. Each test writes its files into the fixture's folder and plays them by path. A
 * path that cannot be read as a scenario must be told apart from a scenario that ran and failed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/script/script_file.h"

namespace vornal::script {
namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed afterwards.
class ScriptFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test processes running side by side out of each other's
    // folders.
    dir_ = fs::path(::testing::TempDir()) / ("vornal_script_file_" + std::to_string(getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // Only one test writes locked.vs; in the others this call fails, and the error_code overload
    // keeps that from throwing.
    fs::permissions(dir_ / "locked.vs", fs::perms::owner_all, std::filesystem::perm_options::add,
                    ignoredError_);
    fs::remove_all(dir_);
  }

  std::string write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(dir_ / name) << text;
    return (dir_ / name).string();
  }

  struct Played {
    Status status;
    std::string err;
  };
  Played play(const std::string& path) {
    // A new runner for each call, so no console opened by one script is still there for the next.
    ScriptRunner runner;
    std::ostringstream out, err;
    const Status status = runScriptFile(runner, path, out, err);
    return {status, err.str()};
  }

  fs::path dir_;
  std::error_code ignoredError_;
};

TEST_F(ScriptFile, APathThatIsNoScenarioHasItsOwnStatus) {
  const std::string dir = dir_.string();
  struct Case {
    std::string path, report;
  };
  const Case cases[] = {
      {dir, dir + ": a directory, not a scenario file (give its files, e.g. " + dir + "/*.vs)\n"},
      {dir + "/missing.vs", dir + "/missing.vs: cannot open: No such file or directory\n"},
      {write("empty.vs", ""),
       dir + "/empty.vs: no command in the file (only blank lines and comments), so nothing was checked\n"},
  };
  for (const Case& c : cases) {
    const Played p = play(c.path);
    EXPECT_EQ(p.status, Status::notAScenario) << c.path;
    EXPECT_EQ(p.err, c.report);
  }
}

TEST_F(ScriptFile, AnUnreadableFileHasItsOwnStatus) {
  const std::string path = write("locked.vs", "open conformal\n");
  fs::permissions(path, fs::perms::none);
  // Permission bits do not stop root, so the test tries the file itself before expecting a
  // refusal.
  if (std::ifstream(path)) GTEST_SKIP() << "this user reads any file (root)";
  const Played p = play(path);
  EXPECT_EQ(p.status, Status::notAScenario);
  EXPECT_EQ(p.err, path + ": cannot open: Permission denied\n");
}

TEST_F(ScriptFile, AScenarioPlays) {
  // The two scripts differ only in the window expected.
  EXPECT_EQ(play(write("good.vs", "open conformal\nexpect windows Form2\n")).status, Status::ok);
  EXPECT_EQ(play(write("bad.vs", "open conformal\nexpect windows Form1\n")).status, Status::failed);
}

}  // namespace
}  // namespace vornal::script
