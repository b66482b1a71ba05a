// A scenario file given by its path, as the program plays it.
#pragma once

#include <iosfwd>
#include <string>

#include "tools/script/interpreter.h"

namespace vornal::script {

// Plays the file at path with runScript. A directory, a file that cannot be opened and one that cannot be
// read to its end are Status::notAScenario, reported on err as "PATH: what is wrong".
Status runScriptFile(ScriptRunner& runner, const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace vornal::script
