// vornal-work-floor: the floor (bench/desktop/floor_run.h) with the console's own processing tick run before
// each repaint, in one process: what the console would cost if its drawing cost no more than the floor's.
// It links the console's core and Qt's widgets, nothing of the console's desktop.
//
//   vornal-work-floor --console conformal|circular|illumination [the floor's options]
#include <cstdio>
#include <optional>
#include <string_view>

#include "app/application.h"
#include "bench/desktop/floor_run.h"
#include "model/array_configuration.h"
#include "model/random_source.h"

int main(int argc, char** argv) {
  std::optional<vornal::ArrayConfiguration> configuration;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::string_view(argv[i]) == "--console") configuration = vornal::configurationNamed(argv[i + 1]);
  }
  if (!configuration) {
    std::fprintf(stderr,
                 "usage: %s --console conformal|circular|illumination [--seconds S] [--warmup S] "
                 "[--rects N] [--pixels P] [--spawned-at NS]\n",
                 argv[0]);
    return 2;
  }
  // The console as the program opens it, its history included, ticking as its processing timer does.
  vornal::RandomSource random(1);
  vornal::Application application(random);
  vornal::openConsole(application, *configuration);
  forms::Control& tick = *application.console->controls.Timer2;
  const int status = vornal::bench::runFloor(argc, argv, "work-floor", [&tick] { tick.onTimer(); });
  if (status == 2) std::fprintf(stderr, "%s: an option's value is not a number\n", argv[0]);
  return status;
}
