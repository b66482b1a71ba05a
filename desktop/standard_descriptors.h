// Standard input, output and error as the program expects them: open. A program started with one closed
// would hand its number to the next file it opens, and what the toolkit writes to stderr would land there.
#pragma once

namespace vornal::desktop {

// Which of them were closed when the program started.
struct ClosedDescriptors {
  bool input = false, output = false, error = false;
};

// Opens each of descriptors 0, 1 and 2 that is closed on /dev/null (read-only for 0, write-only for the
// others), and says which were. Call first in main, before anything opens a file.
ClosedDescriptors openClosedStandardDescriptors();

}  // namespace vornal::desktop
