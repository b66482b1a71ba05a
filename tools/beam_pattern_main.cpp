// vornal-beam-pattern CONSOLE FILE [STEP [TICKS]]: the plot of every preformed beam's mean score against a
// contact's bearing, 0 to 360 degrees in STEP degree columns (0,5 unless told), TICKS ticks a bearing (4).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "files/replace_file.h"
#include "tools/beam_pattern/beam_pattern.h"

namespace {

int usage() {
  std::fputs("uso: vornal-beam-pattern conformal|circular|illumination FILE.png [PASSO_GRADI [TICK]]\n",
             stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5) return usage();
  const auto configuration = vornal::configurationNamed(argv[1]);
  if (!configuration) return usage();
  double step = 0.5;
  int ticks = 4;
  try {
    if (argc > 3) step = std::stod(argv[3]);
    if (argc > 4) ticks = std::stoi(argv[4]);
  } catch (const std::exception&) {
    return usage();
  }
  if (!(step >= 0.1 && step <= 90) || ticks < 1 || ticks > 1000) return usage();
  const vornal::beam_pattern::PatternSweep sweep = vornal::beam_pattern::sweep(*configuration, step, ticks);
  const std::string problem =
      vornal::files::replaceRegularFile(argv[2], vornal::beam_pattern::patternPng(sweep, argv[1]));
  if (!problem.empty()) {
    std::fprintf(stderr, "vornal-beam-pattern: %s\n", problem.c_str());
    return 1;
  }
  return 0;
}
