// A file read for the window's replay before any window opens, its every line checked to the end: the
// scenario layer's reading (a line at a time, the runner's bounds on a line and on the ticks), then each
// line the console plays made a step on a console of the file's configuration made without a window, so
// that an unknown control, a value out of range or an entry a list has not is refused before the display.
#pragma once

#include <iosfwd>
#include <string>

#include "scenario/replay_lines.h"

namespace vornal::script {

// The file at path: a regular file, no larger than a session's recording can be.
ReplayRead readReplayScript(const std::string& path);

// The same of a stream named path, with the tick limit and ceiling of ticks (the fuzzer's runner's).
ReplayRead readReplayStream(std::istream& in, const std::string& path, TickCount ticks = {});

}  // namespace vornal::script
