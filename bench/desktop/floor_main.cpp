// vornal-floor: the least a Qt program does for what the console shows, the floor the console's figures are
// measured against (bench/desktop/floor_run.h). It links nothing of the console: only Qt's widgets.
//
//   vornal-floor [--seconds 10] [--warmup 2] [--rects 1] [--pixels 85000] [--spawned-at NS]
#include <cstdio>

#include "bench/desktop/floor_run.h"

int main(int argc, char** argv) {
  const int status = vornal::bench::runFloor(argc, argv, "floor", {});
  if (status == 2) {
    std::fprintf(stderr, "usage: %s [--seconds S] [--warmup S] [--rects N] [--pixels P] [--spawned-at NS]\n",
                 argv[0]);
  }
  return status;
}
