/*
 * Writes files in two ways, both starting from targetOf, which opens the folder and examines what
 * stands at the last component. writeRegularFile fills a temporary file beside the target and
 * renames it into place; openGrowingFile opens the target itself, locks it, empties it and hands
 * the descriptor to the caller, who then uses appendText. Later steps name files relative to the
 * open folder, so they stay in that folder even if its path comes to mean another. Failures travel
 * as a WriteProblem or as one line of text, empty for success.
 */
#include "files/replace_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

namespace vornal::files {
namespace {

// A descriptor closed on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Hands the descriptor over: it is no longer closed here.
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes now, so that a failure to close (a deferred write error) can be reported.
  bool close() {
    // The field is cleared before the call, so the destructor does not close the same number
    // again, even when this close fails.
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::string reason(int error) {
  return std::strerror(error);
}

// Callers have already ruled out a regular file, so whatever matches none of the tests is
// notRegular.
WriteRefusal kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return WriteRefusal::folder;
  if (S_ISFIFO(mode)) return WriteRefusal::fifo;
  if (S_ISCHR(mode)) return WriteRefusal::characterDevice;
  if (S_ISBLK(mode)) return WriteRefusal::blockDevice;
  if (S_ISSOCK(mode)) return WriteRefusal::socket;
  return WriteRefusal::notRegular;
}

bool writeAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    // write may take fewer bytes than asked: if it takes 4 of 10, the loop goes on with the other
    // 6. Empty contents succeed without a call.
    const ssize_t n = ::write(fd, contents.data(), contents.size());
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes sets no errno, so one is given here; callers report errno after a false
    // return.
    if (n == 0) errno = EIO;
    if (n <= 0) return false;
    contents.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A name for the temporary file beside the target, hidden and unguessable; O_EXCL makes it ours.
std::string temporaryName(const std::string& name) {
  std::random_device device;
  char suffix[24];
  std::snprintf(suffix, sizeof suffix, ".%08x%08x", device(), device());
  // Short enough for any file system's name limit, whatever the length of the target's name.
  return "." + name.substr(0, 200) + suffix;
}

// The folder of path, opened by its canonical name, and the last component, which must be missing or a
// regular file; or why not.
struct Target {
  int dir = -1;
  std::string name;
  WriteProblem problem;
};

// The caller owns dir and must close it even when problem is set: a link, a wrong kind of file or
// a failed examination is found after the folder was opened.
Target targetOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // The slash stays with the folder, so "/x" gives "/" and "x" rather than an empty folder. "a/b/"
  // leaves an empty name, refused below.
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  Target t;
  t.name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (t.name.empty() || t.name == "." || t.name == "..") return {-1, {}, {WriteRefusal::namesFolder}};

  // Given a null buffer, realpath allocates the result with malloc, hence free as the deleter.
  const std::unique_ptr<char, decltype(&std::free)> canonical(::realpath(folder.c_str(), nullptr),
                                                              &std::free);
  if (!canonical) {
    const int error = errno;
    if (error == ENOENT) return {-1, {}, {WriteRefusal::folderMissing}};
    return {-1, {}, {WriteRefusal::folderUnusable, error}};
  }
  t.dir = ::open(canonical.get(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (t.dir < 0) return {-1, {}, {WriteRefusal::folderUnopenable, errno}};

  struct stat existing {};
  // The link itself is examined, not what it points to. ENOENT is no problem: the file may be
  // missing.
  if (::fstatat(t.dir, t.name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(existing.st_mode)) t.problem = {WriteRefusal::symbolicLink};
    if (!S_ISLNK(existing.st_mode) && !S_ISREG(existing.st_mode)) t.problem = {kindOf(existing.st_mode)};
  } else if (errno != ENOENT) {
    t.problem = {WriteRefusal::unexaminable, errno};
  }
  return t;
}

// What the refusal says, without the line's end.
std::string problemWords(const WriteProblem& p) {
  switch (p.refusal) {
    case WriteRefusal::none:
      return {};
    case WriteRefusal::namesFolder:
      return "names a folder, not a file";
    case WriteRefusal::folderMissing:
      return "its folder does not exist";
    case WriteRefusal::folderUnusable:
      return "its folder cannot be used: " + reason(p.error);
    case WriteRefusal::folderUnopenable:
      return "its folder cannot be opened: " + reason(p.error);
    case WriteRefusal::symbolicLink:
      return "is a symbolic link";
    case WriteRefusal::folder:
      return "is a folder";
    case WriteRefusal::fifo:
      return "is a FIFO";
    case WriteRefusal::characterDevice:
      return "is a character device";
    case WriteRefusal::blockDevice:
      return "is a block device";
    case WriteRefusal::socket:
      return "is a socket";
    case WriteRefusal::notRegular:
      return "is not a regular file";
    case WriteRefusal::unexaminable:
      return "cannot be examined: " + reason(p.error);
    case WriteRefusal::noFileInFolder:
      return "no file can be made in its folder: " + reason(p.error);
    case WriteRefusal::writeFailed:
      return reason(p.error);
  }
  return {};
}

}  // namespace

std::string problemLine(const WriteProblem& problem) {
  // Tested first, so that success stays an empty string instead of a bare "; not written".
  if (problem.refusal == WriteRefusal::none) return {};
  return problemWords(problem) + "; not written";
}

WriteProblem writeRegularFile(const std::string& path, std::string_view contents) {
  const Target target = targetOf(path);
  // Takes ownership before the problem is looked at, so that the refusal's return closes the
  // folder too.
  Descriptor dir(target.dir);
  if (target.problem.refusal != WriteRefusal::none) return target.problem;
  const std::string& name = target.name;

  std::string temporary;
  int fd = -1;
  // A name already taken (EEXIST) is tried again with a new one, up to 16 times; another error
  // would come back for any name, so it ends the loop. errno still holds the last failure for the
  // return below.
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temporary = temporaryName(name);
    fd = ::openat(dir.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return {WriteRefusal::noFileInFolder, errno};
  Descriptor file(fd);

  // The error comes in as an argument, read from errno before unlinkat can change it.
  const auto giveUp = [&](int error) {
    ::unlinkat(dir.get(), temporary.c_str(), 0);
    return WriteProblem{WriteRefusal::writeFailed, error};
  };
  if (!writeAll(file.get(), contents)) return giveUp(errno);
  // The data must reach the disk before the rename; otherwise a crash could leave the target's
  // name on a file whose contents were never stored.
  if (::fdatasync(file.get()) != 0) return giveUp(errno);
  if (!file.close()) return giveUp(errno);
  // Both names are in the same folder, so the rename replaces the target in one step and the
  // temporary name disappears with it.
  if (::renameat(dir.get(), temporary.c_str(), dir.get(), name.c_str()) != 0) return giveUp(errno);
  return {};
}

std::string replaceRegularFile(const std::string& path, std::string_view contents) {
  return problemLine(writeRegularFile(path, contents));
}

namespace {

std::string contentsProblem(const struct stat& status, ExistingContents existing) {
  // An empty file has nothing to lose and passes either way. One of 120 bytes under keep gives
  // "holds 120 bytes already; not overwritten".
  if (status.st_size == 0 || existing == ExistingContents::replace) return {};
  return "holds " + std::to_string(status.st_size) + " bytes already" + std::string(kNotOverwritten);
}

}  // namespace

std::string checkGrowingFile(const std::string& path, ExistingContents existing) {
  const Target target = targetOf(path);
  Descriptor dir(target.dir);
  if (target.problem.refusal != WriteRefusal::none) return problemLine(target.problem);
  struct stat status {};
  // targetOf accepted the path, so a failure here normally means a missing file, which
  // openGrowingFile would make.
  if (::fstatat(dir.get(), target.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) return {};
  return contentsProblem(status, existing);
}

GrowingFile openGrowingFile(const std::string& path, ExistingContents existing) {
  const Target target = targetOf(path);
  Descriptor dir(target.dir);
  if (target.problem.refusal != WriteRefusal::none) return {-1, false, problemLine(target.problem)};
  // O_EXCL first, to know whether the file is this call's own; O_NONBLOCK: a FIFO put there since the check
  // is not waited on; O_NOFOLLOW: nor a link followed.
  constexpr int kFlags = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  bool made = true;
  int fd = ::openat(dir.get(), target.name.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
  // EEXIST also comes back for a link at the path, even a dangling one; the second open then fails
  // with ELOOP, which gets its own message below.
  if (fd < 0 && errno == EEXIST) {
    made = false;
    fd = ::openat(dir.get(), target.name.c_str(), kFlags);
  }
  Descriptor file(fd);
  if (file.get() < 0) {
    if (errno == ELOOP) return {-1, false, "is a symbolic link; not written"};
    return {-1, false, "cannot be opened: " + reason(errno) + "; not written"};
  }
  struct stat opened {};
  if (::fstat(file.get(), &opened) != 0)
    return {-1, false, "cannot be examined: " + reason(errno) + "; not written"};
  // Checked on the open descriptor, so the answer is about the very file that would be written,
  // whatever the path names by now.
  if (!S_ISREG(opened.st_mode)) return {-1, false, problemLine({kindOf(opened.st_mode)})};
  // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting. The lock goes with
  // the open file, so each refusal below drops it when file closes.
  if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return {-1, false, "is being written by another program; not written"};
    return {-1, false, "cannot be locked: " + reason(errno) + "; not written"};
  }
  // Looked at again under the lock: another program may have written it since the check.
  if (const std::string problem = contentsProblem(opened, existing); !problem.empty())
    return {-1, false, problem};
  // Clearing the flags removes O_NONBLOCK, needed just for the open. Emptying comes last, so a
  // file refused for its contents or its lock keeps what it holds.
  if (::fcntl(file.get(), F_SETFL, 0) != 0 || ::ftruncate(file.get(), 0) != 0)
    return {-1, false, reason(errno) + "; not written"};
  // Without release, file's destructor would close the descriptor and drop the lock before the
  // caller had either.
  return {file.release(), made, {}};
}

void removeIfStillOurs(const std::string& path, int fd) {
  const Target target = targetOf(path);
  Descriptor dir(target.dir);
  if (dir.get() < 0) return;
  struct stat there {
  }, ours{};
  if (::fstatat(dir.get(), target.name.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 || ::fstat(fd, &ours) != 0)
    return;
  // Device and inode together identify a file, and while fd is open its inode cannot be given to
  // another. A file renamed over the path since then differs and is left alone.
  if (S_ISREG(there.st_mode) && there.st_dev == ours.st_dev && there.st_ino == ours.st_ino)
    ::unlinkat(dir.get(), target.name.c_str(), 0);
}

bool appendText(int fd, std::string_view text) {
  // Writing goes on from the descriptor's own offset, 0 after openGrowingFile. A false return may
  // leave the first part of text in the file.
  return writeAll(fd, text);
}

}  // namespace vornal::files
