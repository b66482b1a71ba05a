#include "tools/script/script_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <system_error>

#include "scenario/characters.h"

namespace vornal::script {

Status runScriptFile(ScriptRunner& runner, const std::string& path, std::ostream& out, std::ostream& err) {
  std::error_code error;
  const std::string name = escapedText(path);
  if (std::filesystem::is_directory(path, error)) {
    // Reading a directory as a file gives no line at all: without this it would pass unnoticed.
    err << name << ": a directory, not a scenario file (give its files, e.g. " << name << "/*.vs)\n";
    return Status::notAScenario;
  }
  errno = 0;
  std::ifstream in(path);
  if (!in) {
    err << name << ": cannot open: " << (errno != 0 ? std::strerror(errno) : "unknown error") << '\n';
    return Status::notAScenario;
  }
  return runScript(runner, in, path, out, err);
}

}  // namespace vornal::script
