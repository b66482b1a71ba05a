// Why a file was not written, in the console's language: the refusals of files/ and the system's errors,
// phrased for the operator instead of the command-line programs' English.
#pragma once

#include <string>

#include "files/replace_file.h"

namespace vornal::desktop {

// The system's error as a phrase ("il disco è pieno"); one it does not know by its number.
[[nodiscard]] std::string italianSystemError(int error);

// The refusal as a phrase that follows "Immagine non salvata in PATH: " (empty for none).
[[nodiscard]] std::string italianWriteProblem(const files::WriteProblem& problem);

}  // namespace vornal::desktop
