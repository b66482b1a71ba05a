// The floor the console's figures are measured against: a plain Qt window, maximised as the console is,
// repainting at the pace of the processing tick a region of the console's size, with, for the work floor,
// a piece of work before each repaint. Nothing of the console is linked here.
#pragma once

#include <functional>
#include <string_view>

namespace vornal::bench {

// Runs the floor with the command line's options ([--seconds 10] [--warmup 2] [--rects 1] [--pixels 85000]
// [--spawned-at NS]; other options are left to the caller), work (when set) before each tick's repaint, and
// prints one line: "LABEL launch_ms L cpu_ms C ticks T seconds S peak_kib P" (L from --spawned-at, the
// steady clock's nanoseconds when the parent started it, to the window's first exposure; C the CPU time of
// the process over the S measured seconds, after the warm-up). Returns the exit status: 2 for options
// that are not numbers.
int runFloor(int argc, char** argv, std::string_view label, const std::function<void()>& work);

}  // namespace vornal::bench
