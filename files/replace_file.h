// The rules for a file the program writes at a path it was given: only ever a regular file, never through a
// symbolic link, never over a FIFO, a device, a socket or a folder, and replaced whole, so that a reader
// sees either the old contents or the new ones.
#pragma once

#include <string>
#include <string_view>

namespace vornal::files {

// Writes contents to a new file in path's folder and renames it over path. The folder is taken by its
// canonical name (symbolic links in it are followed; it must exist); the last component must be missing or a
// regular file, and a symbolic link there is refused, never followed. The new file is made with O_EXCL, its
// mode 0666 less the umask, as for any file the user makes: the user's umask, not this function, decides who
// may read it. Returns an empty string when the file was written; otherwise one line saying why not, and
// nothing at path has changed and nothing is left in the folder.
[[nodiscard]] std::string replaceRegularFile(const std::string& path, std::string_view contents);

// Why a file was not written, for a caller that says it in its own words.
enum class WriteRefusal {
  none,
  namesFolder,       // the path ends in a folder's name, not a file's
  folderMissing,     // its folder does not exist
  folderUnusable,    // its folder cannot be resolved (error says why)
  folderUnopenable,  // its folder cannot be opened (error)
  symbolicLink,      // a symbolic link stands at the path
  // What else stands at the path: a folder, a FIFO, a device, a socket, another kind of file.
  folder,
  fifo,
  characterDevice,
  blockDevice,
  socket,
  notRegular,
  unexaminable,    // what stands at the path cannot be examined (error)
  noFileInFolder,  // no new file can be made in its folder (error)
  writeFailed,     // writing, flushing or renaming the new file failed (error)
};

struct WriteProblem {
  WriteRefusal refusal = WriteRefusal::none;
  int error = 0;  // the system's errno where the refusal has one, else 0
};

// replaceRegularFile, saying why not as a refusal and the system's error.
[[nodiscard]] WriteProblem writeRegularFile(const std::string& path, std::string_view contents);

// The one line replaceRegularFile returns for a problem (empty for none): the command-line programs' words.
[[nodiscard]] std::string problemLine(const WriteProblem& problem);

// A file the program writes as it goes, a line at a time, so that a reader (or what is left after a crash)
// has every line written so far.
struct GrowingFile {
  int fd = -1;          // open for writing, closed on exec, locked against a second writer; -1 when refused
  bool made = false;    // the file did not exist: this call made it
  std::string problem;  // why it was refused: one line
};

// Whether a file that already holds something may be emptied: only when the user has said so.
enum class ExistingContents { keep, replace };

// How the refusal of a file that holds something ends, for a caller that says how to have it emptied.
inline constexpr std::string_view kNotOverwritten = "; not overwritten";

// Says why openGrowingFile would refuse path, changing nothing on the disk (empty when it would not): the
// refusals of openGrowingFile but for the lock, so that a program can refuse its file before anything else.
[[nodiscard]] std::string checkGrowingFile(const std::string& path, ExistingContents existing);

// Opens path to be written from its start. The folder is taken as replaceRegularFile takes it; a symbolic
// link, a FIFO, a device, a socket or a folder at path is refused, never followed nor opened for writing (a
// FIFO is not waited on). A missing file is made (mode 0666 less the umask); an empty one is taken; one that
// holds something is refused unless existing is replace, and only then emptied. The file is locked (flock)
// while the descriptor is open, so that a second program writing it is refused.
[[nodiscard]] GrowingFile openGrowingFile(const std::string& path, ExistingContents existing);

// Writes text whole at the file's end, past any interruption; false (errno set) when it cannot.
[[nodiscard]] bool appendText(int fd, std::string_view text);

// Removes the file at path if it is still the one open as fd (a file openGrowingFile made and nothing was
// written to): a program that gives up before its first line leaves nothing behind. Never follows a link.
void removeIfStillOurs(const std::string& path, int fd);

}  // namespace vornal::files
