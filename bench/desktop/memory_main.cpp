// vornal-memory: the program's peak memory with a console open. Each console is opened in a fresh run of
// this program (one console per run, as in the real program), ticks for a while, and reports the peak
// resident set the kernel recorded for it (VmHWM), against the floor's (vornal-floor, a plain window of the
// same size), run after it for as long.
//
//   vornal-memory [--seconds 5]              every console, one child run each
//   vornal-memory --console conformal        that console only, in this process
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/desktop/measure_session.h"

extern char** environ;

namespace vornal::bench {
namespace {

constexpr double kBudgetMegabytes = 80;  // 10^6 bytes
constexpr double kFloorLimit = 1.3;      // peak memory, as a multiple of the floor's

int measure(ArrayConfiguration configuration, double seconds) {
  DesktopSession session;
  if (!session.openConsole(configuration)) {
    std::fprintf(stderr, "the console window did not appear\n");
    return 2;
  }
  const TickRecorder ticks(*session.console().controls.Timer2, 0);
  runEventLoopFor(std::chrono::duration_cast<TickClock::duration>(std::chrono::duration<double>(seconds)));
  const long peak = statusKibibytes("VmHWM");
  const long now = statusKibibytes("VmRSS");
  if (peak < 0 || ticks.starts().empty()) return 2;
  const double peakMb = megabytes(peak);
  const bool within = peakMb < kBudgetMegabytes;
  const std::string name(nameOf(configuration));
  printFigure("memory " + name,
              "peak RSS " + fixed(peakMb, 1) + " MB, now " + fixed(megabytes(now), 1) + " MB (" +
                  std::to_string(ticks.starts().size()) + " ticks, " + platformDescription() + ")",
              "80 MB", peakMb / kBudgetMegabytes, within);

  // The floor, a plain window of the same size, run now for as long.
  FloorRun floorRun(FloorRegion{}, 0, seconds);
  const std::optional<FloorFigures> floor = floorRun.finish();
  if (!floor) return 2;
  printAgainstFloor("memory " + name + " vs floor", peakMb, megabytes(floor->peakKib), "MB", kFloorLimit, 1);
  return within && peakMb <= kFloorLimit * megabytes(floor->peakKib) ? 0 : 1;
}

// Runs this program again for each console; the worst exit status.
int measureEach(const char* self, const std::string& seconds) {
  int worst = 0;
  for (const ArrayConfiguration configuration : kConfigurations) {
    std::string name(nameOf(configuration));
    std::vector<std::string> args = {self, "--console", name, "--seconds", seconds};
    std::vector<char*> argv;
    for (std::string& a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0) return 2;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 2;
    worst = std::max(worst, WEXITSTATUS(status));
  }
  return worst;
}

}  // namespace
}  // namespace vornal::bench

int main(int argc, char** argv) {
  using namespace vornal::bench;
  const std::optional<Options> options = parseOptions(argc, argv, {"seconds", "console"}, {});
  if (!options) return 2;
  const std::optional<double> seconds = numberOption(*options, "seconds", 5);
  if (!seconds) return 2;
  if (!options->value("console")) {
    std::printf("%-28s %u cores (nproc), each console in its own run\n", "machine", coreCount());
    std::fflush(stdout);
    return measureEach(argv[0], fixed(*seconds, 3));
  }
  const std::optional<vornal::ArrayConfiguration> configuration = consoleOption(*options);
  if (!configuration) return 2;
  choosePlatform();
  QApplication application(argc, argv);
  setUpApplication(application);
  return measure(*configuration, *seconds);
}
