// What a file the program writes may replace, and what it leaves behind, case by case in a private folder.
#include <dirent.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "file_text.h"
#include "files/replace_file.h"

namespace vornal::files {
namespace {

using testing_support::contentsOf;

void writeText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

struct stat lstatOf(const std::string& path) {
  struct stat s {};
  EXPECT_EQ(::lstat(path.c_str(), &s), 0) << path;
  return s;
}

std::set<std::string> entriesOf(const std::string& folder) {
  std::set<std::string> names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir))
      names.insert(entry->d_name);
    ::closedir(dir);
  }
  return names;
}

// The private folder of one case: ROOT holds "odd  name/" (two spaces), where each case aims.
struct Folder {
  std::string root;
  std::string odd() const { return root + "/odd  name"; }
};

struct Case {
  const char* name;
  // Makes what the case needs and returns the path to write; may skip the case.
  std::function<std::string(const Folder&)> prepare;
  // Empty when the file is to be written; else a fragment of the refusal.
  const char* refusal;
  // What must hold afterwards, besides the written contents or no change.
  std::function<void(const Folder&)> check;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

constexpr const char* kContents = "state.videoGain 750\nfocus HScroll1\n";

class PrivateFolder : public testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/vornal-replace-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    folder_.root = name;
    ASSERT_EQ(::mkdir(folder_.odd().c_str(), 0755), 0);
  }
  void TearDown() override {
    // The folder is the test's own, made by mkdtemp; remove_all removes links, never what they name.
    std::filesystem::remove_all(folder_.root);
  }
  Folder folder_;
};

class ReplaceRegularFile : public PrivateFolder, public testing::WithParamInterface<Case> {};

TEST_P(ReplaceRegularFile, WritesOnlyARegularFile) {
  const Case& c = GetParam();
  const std::string path = c.prepare(folder_);
  if (testing::Test::IsSkipped()) return;
  const std::set<std::string> rootBefore = entriesOf(folder_.root);
  const std::set<std::string> oddBefore = entriesOf(folder_.odd());
  const mode_t previousMask = ::umask(027);
  const std::string problem = replaceRegularFile(path, kContents);
  ::umask(previousMask);

  if (*c.refusal == '\0') {
    EXPECT_EQ(problem, "");
  } else {
    EXPECT_NE(problem.find(c.refusal), std::string::npos) << problem;
    EXPECT_NE(problem.find("not written"), std::string::npos) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << problem;
    // Nothing was made or removed anywhere: no temporary file left, no target created.
    EXPECT_EQ(entriesOf(folder_.root), rootBefore);
    EXPECT_EQ(entriesOf(folder_.odd()), oddBefore);
  }
  if (c.check) c.check(folder_);
}

// Only the target, and nothing beside it, is new in the folder.
void onlyTheDumpAdded(const std::string& folder, std::set<std::string> before) {
  before.insert("dump");
  EXPECT_EQ(entriesOf(folder), before);
}

const Case kCases[] = {
    {"NewFile", [](const Folder& f) { return f.odd() + "/dump"; }, "",
     [](const Folder& f) {
       EXPECT_EQ(contentsOf(f.odd() + "/dump"), kContents);
       const struct stat s = lstatOf(f.odd() + "/dump");
       EXPECT_TRUE(S_ISREG(s.st_mode));
       // 0666 less the umask of the write (027).
       EXPECT_EQ(s.st_mode & 07777, 0640u);
       EXPECT_EQ(entriesOf(f.odd()), (std::set<std::string>{".", "..", "dump"}));
     }},
    {"RegularFileReplacedWhole",
     [](const Folder& f) {
       writeText(f.odd() + "/dump",
                 "old contents, longer than the new ones, so a write in place would show\n");
       // A second name of the old file: a replacement leaves it as it was, a write in place would not.
       EXPECT_EQ(::link((f.odd() + "/dump").c_str(), (f.odd() + "/old").c_str()), 0);
       return f.odd() + "/dump";
     },
     "",
     [](const Folder& f) {
       EXPECT_EQ(contentsOf(f.odd() + "/dump"), kContents);
       EXPECT_EQ(contentsOf(f.odd() + "/old"),
                 "old contents, longer than the new ones, so a write in place would show\n");
       EXPECT_NE(lstatOf(f.odd() + "/dump").st_ino, lstatOf(f.odd() + "/old").st_ino);
       EXPECT_EQ(entriesOf(f.odd()), (std::set<std::string>{".", "..", "dump", "old"}));
     }},
    {"SymbolicLinkToAVictim",
     [](const Folder& f) {
       writeText(f.root + "/victim", "another user's file\n");
       EXPECT_EQ(::symlink((f.root + "/victim").c_str(), (f.odd() + "/dump").c_str()), 0);
       return f.odd() + "/dump";
     },
     "symbolic link",
     [](const Folder& f) {
       EXPECT_EQ(contentsOf(f.root + "/victim"), "another user's file\n");
       EXPECT_TRUE(S_ISLNK(lstatOf(f.odd() + "/dump").st_mode));
     }},
    {"DanglingSymbolicLink",
     [](const Folder& f) {
       EXPECT_EQ(::symlink((f.root + "/victim").c_str(), (f.odd() + "/dump").c_str()), 0);
       return f.odd() + "/dump";
     },
     "symbolic link",
     [](const Folder& f) {
       struct stat s {};
       EXPECT_EQ(::lstat((f.root + "/victim").c_str(), &s), -1);
     }},
    {"Fifo",
     [](const Folder& f) {
       EXPECT_EQ(::mkfifo((f.odd() + "/dump").c_str(), 0644), 0);
       return f.odd() + "/dump";
     },
     "a FIFO", [](const Folder& f) { EXPECT_TRUE(S_ISFIFO(lstatOf(f.odd() + "/dump").st_mode)); }},
    {"CharacterDevice",
     [](const Folder& f) {
       // The numbers of the null device, made in the private folder: the real one is never aimed at.
       if (::mknod((f.odd() + "/dump").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
         if (errno == EPERM) {
           [] { GTEST_SKIP() << "making a device node needs CAP_MKNOD"; }();
         } else {
           ADD_FAILURE() << "mknod: " << std::strerror(errno);
         }
       }
       return f.odd() + "/dump";
     },
     "a character device", [](const Folder& f) { EXPECT_TRUE(S_ISCHR(lstatOf(f.odd() + "/dump").st_mode)); }},
    {"Folder",
     [](const Folder& f) {
       EXPECT_EQ(::mkdir((f.odd() + "/dump").c_str(), 0755), 0);
       return f.odd() + "/dump";
     },
     "a folder", [](const Folder& f) { EXPECT_TRUE(S_ISDIR(lstatOf(f.odd() + "/dump").st_mode)); }},
    {"TrailingSlash", [](const Folder& f) { return f.odd() + "/dump/"; }, "names a folder", nullptr},
    {"MissingFolder", [](const Folder& f) { return f.root + "/missing/dump"; }, "does not exist", nullptr},
    {"FolderIsAFile",
     [](const Folder& f) {
       writeText(f.root + "/plain", "a file, not a folder\n");
       return f.root + "/plain/dump";
     },
     "its folder cannot be used",
     [](const Folder& f) { EXPECT_EQ(contentsOf(f.root + "/plain"), "a file, not a folder\n"); }},
    // A symbolic link and odd spellings in the folder are resolved, not refused: only the last component
    // must not be a link.
    {"FolderThroughALinkOddlySpelt",
     [](const Folder& f) {
       EXPECT_EQ(::symlink("odd  name", (f.root + "/link to folder").c_str()), 0);
       return f.root + "//link to folder/../odd  name/./..//link to folder//dump";
     },
     "",
     [](const Folder& f) {
       EXPECT_EQ(contentsOf(f.odd() + "/dump"), kContents);
       EXPECT_TRUE(S_ISLNK(lstatOf(f.root + "/link to folder").st_mode));
       onlyTheDumpAdded(f.odd(), {".", ".."});
     }},
};

INSTANTIATE_TEST_SUITE_P(Targets, ReplaceRegularFile, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// A growing file: the same refusals, but an existing regular file is written in place, from its start, and
// only an empty one unless the caller may replace what it holds.
struct GrowingCase {
  const char* name;
  std::function<std::string(const Folder&)> prepare;
  const char* refusal;  // empty: opened
  std::function<void(const Folder&)> check;
  ExistingContents existing = ExistingContents::keep;
};

void PrintTo(const GrowingCase& c, std::ostream* os) {
  *os << c.name;
}

class OpenGrowingFile : public PrivateFolder, public testing::WithParamInterface<GrowingCase> {};

constexpr const char* kLines = "seed 7\nopen circular\n";

TEST_P(OpenGrowingFile, WritesOnlyARegularFileFromItsStart) {
  const GrowingCase& c = GetParam();
  const std::string path = c.prepare(folder_);
  const std::set<std::string> oddBefore = entriesOf(folder_.odd());
  // The check says what the opening will, and changes nothing.
  const std::string checked = checkGrowingFile(path, c.existing);
  EXPECT_EQ(entriesOf(folder_.odd()), oddBefore);
  const bool existed = ::access(path.c_str(), F_OK) == 0;
  const GrowingFile file = openGrowingFile(path, c.existing);
  EXPECT_EQ(checked, file.problem);
  if (*c.refusal == '\0') {
    ASSERT_GE(file.fd, 0) << file.problem;
    EXPECT_EQ(file.problem, "");
    EXPECT_EQ(file.made, !existed);
    // A line at a time, each on the disk as soon as it is written.
    EXPECT_TRUE(appendText(file.fd, "seed 7\n"));
    EXPECT_EQ(contentsOf(path), "seed 7\n");
    EXPECT_TRUE(appendText(file.fd, "open circular\n"));
    ::close(file.fd);
    EXPECT_EQ(contentsOf(path), kLines);
  } else {
    EXPECT_EQ(file.fd, -1);
    EXPECT_NE(file.problem.find(c.refusal), std::string::npos) << file.problem;
    EXPECT_NE(file.problem.find("not "), std::string::npos) << file.problem;
    EXPECT_EQ(entriesOf(folder_.odd()), oddBefore);
  }
  if (c.check) c.check(folder_);
}

const GrowingCase kGrowingCases[] = {
    {"NewFile", [](const Folder& f) { return f.odd() + "/drill.vs"; }, "", nullptr},
    {"EmptyFileTaken",
     [](const Folder& f) {
       writeText(f.odd() + "/drill.vs", "");
       return f.odd() + "/drill.vs";
     },
     "", nullptr},
    {"FileThatHoldsSomethingKept",
     [](const Folder& f) {
       writeText(f.odd() + "/drill.vs", "an older recording\n");
       return f.odd() + "/drill.vs";
     },
     "holds 19 bytes already; not overwritten",
     [](const Folder& f) { EXPECT_EQ(contentsOf(f.odd() + "/drill.vs"), "an older recording\n"); }},
    {"LongerFileReplacedEmptiedFirst",
     [](const Folder& f) {
       writeText(f.odd() + "/drill.vs", "an older recording, longer than the new lines by far\n");
       return f.odd() + "/drill.vs";
     },
     "", nullptr, ExistingContents::replace},
    {"SymbolicLinkToAVictim",
     [](const Folder& f) {
       writeText(f.root + "/victim", "another user's file\n");
       EXPECT_EQ(::symlink((f.root + "/victim").c_str(), (f.odd() + "/drill.vs").c_str()), 0);
       return f.odd() + "/drill.vs";
     },
     "symbolic link",
     [](const Folder& f) { EXPECT_EQ(contentsOf(f.root + "/victim"), "another user's file\n"); }},
    {"DanglingSymbolicLink",
     [](const Folder& f) {
       EXPECT_EQ(::symlink((f.root + "/victim").c_str(), (f.odd() + "/drill.vs").c_str()), 0);
       return f.odd() + "/drill.vs";
     },
     "symbolic link",
     [](const Folder& f) {
       struct stat s {};
       EXPECT_EQ(::lstat((f.root + "/victim").c_str(), &s), -1);
     }},
    // Refused before it is opened: opening a FIFO for writing would wait for a reader.
    {"Fifo",
     [](const Folder& f) {
       EXPECT_EQ(::mkfifo((f.odd() + "/drill.vs").c_str(), 0644), 0);
       return f.odd() + "/drill.vs";
     },
     "a FIFO", nullptr},
    {"Folder",
     [](const Folder& f) {
       EXPECT_EQ(::mkdir((f.odd() + "/drill.vs").c_str(), 0755), 0);
       return f.odd() + "/drill.vs";
     },
     "a folder", nullptr},
    {"MissingFolder", [](const Folder& f) { return f.root + "/missing/drill.vs"; }, "does not exist",
     nullptr},
};

INSTANTIATE_TEST_SUITE_P(Targets, OpenGrowingFile, testing::ValuesIn(kGrowingCases),
                         [](const testing::TestParamInfo<GrowingCase>& info) { return info.param.name; });

// Two programs recording to one file would write over each other: the second is refused while the first
// holds it, whatever it may replace, and takes it once the first has closed it.
TEST_F(PrivateFolder, GrowingFileRefusesASecondWriter) {
  const std::string path = folder_.odd() + "/drill.vs";
  const GrowingFile first = openGrowingFile(path, ExistingContents::keep);
  ASSERT_GE(first.fd, 0) << first.problem;
  for (const ExistingContents existing : {ExistingContents::keep, ExistingContents::replace}) {
    const GrowingFile second = openGrowingFile(path, existing);
    EXPECT_EQ(second.fd, -1);
    EXPECT_EQ(second.problem, "is being written by another program; not written");
  }
  ::close(first.fd);
  const GrowingFile later = openGrowingFile(path, ExistingContents::keep);
  EXPECT_GE(later.fd, 0) << later.problem;
  ::close(later.fd);
}

// A program that gives up before its first line removes the file it made, and only that file.
TEST_F(PrivateFolder, RemovesOnlyTheFileItMade) {
  const std::string path = folder_.odd() + "/drill.vs";
  const GrowingFile made = openGrowingFile(path, ExistingContents::keep);
  ASSERT_GE(made.fd, 0) << made.problem;
  ASSERT_EQ(::rename(path.c_str(), (folder_.odd() + "/moved.vs").c_str()), 0);
  writeText(path, "someone else's file\n");
  removeIfStillOurs(path, made.fd);
  EXPECT_EQ(contentsOf(path), "someone else's file\n");
  removeIfStillOurs(folder_.odd() + "/moved.vs", made.fd);
  EXPECT_EQ(::access((folder_.odd() + "/moved.vs").c_str(), F_OK), -1);
  ::close(made.fd);
}

}  // namespace
}  // namespace vornal::files
