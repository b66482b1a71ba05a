// For the window tests: when VORNAL_STATE_DUMP names a file, the console's state and its controls'
// properties (their places in the window's twips among them) are written there after every event the window
// mirrors, one "NAME VALUE" a line, replaced whole each time (never read half-written).
#pragma once

#include <string>

namespace vornal {
struct Console;
}

namespace vornal::desktop {

inline constexpr const char* kStateDumpVariable = "VORNAL_STATE_DUMP";

std::string stateDump(const Console& console);

// Writes the dump when it differs from the last one written there.
class StateDumpFile {
 public:
  explicit StateDumpFile(std::string path) : path_(std::move(path)) {}
  void write(const Console& console);

 private:
  std::string path_;
  std::string last_;
};

}  // namespace vornal::desktop
