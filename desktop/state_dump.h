// For the window tests: when VORNAL_STATE_DUMP names a file, the console's state and its controls'
// properties (their places in the window's twips among them) are written there after every event the window
// mirrors, one "NAME VALUE" a line, numbers as in the C locale, replaced whole each time (never read
// half-written) by the rules of files/replace_file.h.
#pragma once

#include <string>

namespace vornal {
struct Console;
}

namespace vornal::desktop {

inline constexpr const char* kStateDumpVariable = "VORNAL_STATE_DUMP";

std::string stateDump(const Console& console);

// A number as the dump writes it, for every window's lines: as printf's %.9g in the C locale, whatever
// locale the toolkit has set for the process.
std::string dumpNumber(double v);

// Writes the dump when it differs from the last one written there. When the path is refused (a symbolic
// link, no regular file, no folder) or the write fails, says so once on stderr and writes no more.
class StateDumpFile {
 public:
  explicit StateDumpFile(std::string path) : path_(std::move(path)) {}
  // more: lines of other windows' own, after the console's.
  void write(const Console& console, const std::string& more = {});

 private:
  std::string path_;
  std::string last_;
  bool refused_ = false;
};

}  // namespace vornal::desktop
