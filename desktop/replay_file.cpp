#include "desktop/replay_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>

#include "app/console_window.h"
#include "model/console.h"
#include "model/random_source.h"
#include "scenario/characters.h"
#include "session/replay_steps.h"

namespace vornal::script {
namespace {

// A recording of the longest session the runner plays without raising its limit is a few megabytes.
constexpr std::streamoff kLargestFile = std::streamoff{256} << 20;

}  // namespace

ReplayRead readReplayStream(std::istream& in, const std::string& path, TickCount ticks) {
  // The console the lines are checked against: its layout and bindings, without its tables (no line's check
  // reads them) and without a window.
  RandomSource random(1);
  std::unique_ptr<Console> console;
  session::ReadingState reading;
  ReplayChecks checks;
  checks.opened = [&](ArrayConfiguration configuration) { console = createConsole(configuration, random); };
  checks.line = [&](const ReplayLine& line) { session::replayStep(console->form, line, reading); };
  return readReplayLines(in, path, ticks, checks);
}

ReplayRead readReplayScript(const std::string& path) {
  const std::string name = escapedText(path);
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return {std::nullopt, name + ": " + std::strerror(errno)};
  if (!S_ISREG(status.st_mode)) return {std::nullopt, name + ": not a regular file"};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {std::nullopt, name + ": cannot be opened: " + std::strerror(errno)};
  if (status.st_size > kLargestFile) return {std::nullopt, name + ": larger than 256 MiB; not a session"};
  return readReplayStream(in, path);
}

}  // namespace vornal::script
