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

}  // namespace vornal::files
