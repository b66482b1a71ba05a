// The history save's failures in the operator's language: for each reason files/ gives, a phrase with
// none of the command-line programs' English words nor the system's own English text of the error, and
// each reason told apart from the others.
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "desktop/write_problem_text.h"
#include "files/replace_file.h"

namespace vornal::desktop {
namespace {

using files::WriteProblem;
using files::WriteRefusal;

// The name serves twice, as the suffix of the generated test and as the label of a failure in
// EveryReasonIsToldApart, so it must be unique and hold only letters, digits or underscores.
struct Case {
  const char* name;
  WriteProblem problem;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing parameter would be
// printed as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

// The four writeFailed rows differ only in their errno, so the phrase has to depend on both
// members.
const Case kCases[] = {
    {"NamesAFolder", {WriteRefusal::namesFolder}},
    {"FolderMissing", {WriteRefusal::folderMissing}},
    {"FolderUnusable", {WriteRefusal::folderUnusable, ENOTDIR}},
    {"FolderUnopenable", {WriteRefusal::folderUnopenable, EACCES}},
    {"SymbolicLink", {WriteRefusal::symbolicLink}},
    {"Folder", {WriteRefusal::folder}},
    {"Fifo", {WriteRefusal::fifo}},
    {"CharacterDevice", {WriteRefusal::characterDevice}},
    {"BlockDevice", {WriteRefusal::blockDevice}},
    {"Socket", {WriteRefusal::socket}},
    {"NotRegular", {WriteRefusal::notRegular}},
    {"Unexaminable", {WriteRefusal::unexaminable, EIO}},
    {"NoFileInReadOnlyFolder", {WriteRefusal::noFileInFolder, EROFS}},
    {"DiskFull", {WriteRefusal::writeFailed, ENOSPC}},
    {"QuotaExhausted", {WriteRefusal::writeFailed, EDQUOT}},
    {"NameTooLong", {WriteRefusal::writeFailed, ENAMETOOLONG}},
    {"UnnamedError", {WriteRefusal::writeFailed, EOWNERDEAD}},
};

// Words both languages write alike.
const std::set<std::string> kShared = {"FIFO", "file", "socket", "system", "quota"};

// The words of a text, without their punctuation.
std::set<std::string> wordsOf(const std::string& text) {
  std::set<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) {
    // Only trailing marks go: "file:" becomes "file", but "(file" stays whole. The cast matters
    // because ispunct is undefined for negative values, which the bytes of accented letters can
    // be.
    while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.back())))
      word.pop_back();
    if (!word.empty()) words.insert(word);
  }
  return words;
}

class WriteProblemText : public testing::TestWithParam<Case> {};

TEST_P(WriteProblemText, SaysItInItalian) {
  const WriteProblem& problem = GetParam().problem;
  const std::string italian = italianWriteProblem(problem);
  // An empty phrase would pass each check below.
  ASSERT_FALSE(italian.empty());
  const std::set<std::string> said = wordsOf(italian);
  for (const std::string& word : wordsOf(files::problemLine(problem))) {
    // Short words such as "in" belong to both languages. The match is case-sensitive, and a longer
    // word they share fails here until kShared lists it.
    if (word.size() < 3 || kShared.contains(word)) continue;
    EXPECT_FALSE(said.contains(word)) << "English \"" << word << "\" in: " << italian;
  }
  if (problem.error != 0) {
    EXPECT_EQ(italian.find(std::strerror(problem.error)), std::string::npos) << italian;
  }
}

// Names each test by its row, as in Reasons/WriteProblemText.SaysItInItalian/DiskFull, instead of
// by index.
INSTANTIATE_TEST_SUITE_P(Reasons, WriteProblemText, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(WriteProblemText, EveryReasonIsToldApart) {
  std::set<std::string> phrases;
  // insert reports false for a phrase already present, so the failure names the later of the two
  // rows.
  for (const Case& c : kCases)
    EXPECT_TRUE(phrases.insert(italianWriteProblem(c.problem)).second) << c.name;
}

TEST(WriteProblemText, NoProblemSaysNothing) {
  EXPECT_EQ(italianWriteProblem({}), "");
}

}  // namespace
}  // namespace vornal::desktop
