// vornal-launch: the time from the program's start to its selector window's first exposure, against the
// floor's (vornal-floor: a plain Qt window) from its start to its window's. The two are started in turn,
// each a fresh process, as many times as asked; the medians are compared.
//
//   vornal-launch [--runs 15]
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/desktop/measure_session.h"

extern char** environ;

namespace vornal::bench {
namespace {

constexpr double kFloorLimit = 1.3;

// Runs this program again as the child that shows the selector; its launch in milliseconds.
std::optional<double> launchConsole(const char* self) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::vector<std::string> args = {self, "--spawned-at", std::to_string(steadyNanoseconds(TickClock::now()))};
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const bool spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; spawned && (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<std::size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  if (!spawned || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return std::nullopt;
  }
  double ms = 0;
  if (std::sscanf(text.c_str(), "launch_ms %lf", &ms) != 1) return std::nullopt;
  return ms;
}

int measure(const char* self, int runs) {
  std::vector<double> console, floor;
  for (int i = 0; i < runs; ++i) {
    const std::optional<double> c = launchConsole(self);
    FloorRun floorRun(FloorRegion{}, 0, 0.001);
    const std::optional<FloorFigures> f = floorRun.finish();
    if (!c || !f || f->launchMs < 0) {
      std::fprintf(stderr, "a launch did not complete\n");
      return 2;
    }
    console.push_back(*c);
    floor.push_back(f->launchMs);
  }
  const Distribution c = distributionOf(console), f = distributionOf(floor);
  printNote("machine", std::to_string(coreCount()) + " cores (nproc), platform " +
                           (qEnvironmentVariableIsEmpty("DISPLAY") ? std::string("offscreen") : "xcb") +
                           ", " + std::to_string(runs) + " launches of each, in turn");
  printAgainstFloor("launch to selector, median", c.p50, f.p50, "ms", kFloorLimit, 1);
  printNote("launch to selector, max", fixed(c.max, 1) + " ms, floor " + fixed(f.max, 1) + " ms");
  return c.p50 <= kFloorLimit * f.p50 ? 0 : 1;
}

// The child: the program's windows as main() makes them, until the selector is on the screen.
int showSelector(int argc, char** argv, long long spawnedAt) {
  choosePlatform();
  QApplication application(argc, argv);
  setUpApplication(application);
  DesktopSession session;
  if (!session.showSelector()) return 2;
  std::printf("launch_ms %.3f\n",
              milliseconds(*session.selectorExposedAt - fromSteadyNanoseconds(spawnedAt)));
  return 0;
}

}  // namespace
}  // namespace vornal::bench

int main(int argc, char** argv) {
  using namespace vornal::bench;
  const std::optional<Options> options = parseOptions(argc, argv, {"runs", "spawned-at"}, {});
  if (!options) return 2;
  if (const std::optional<std::string> spawnedAt = options->value("spawned-at")) {
    return showSelector(argc, argv, std::stoll(*spawnedAt));
  }
  const std::optional<double> runs = numberOption(*options, "runs", 15);
  if (!runs) return 2;
  return measure(argv[0], static_cast<int>(*runs));
}
