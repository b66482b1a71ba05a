// The manual page's lists, written in roff from the program's rows: the key reference the console shows on
// F1, the options and the exit statuses.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/program_options.h"
#include "forms/form.h"

namespace vornal::manual {

// Text as roff prints it: quotes paired as typographic quotes, hyphens as minus signs, a backslash as
// itself, characters beyond ASCII by their code point, nothing a roff request could mistake at a line's
// start.
std::string roffText(std::string_view text);

// One .TP paragraph a key: the key in bold, then where it acts and what it does.
std::string roffKeyList(const std::vector<forms::Form::KeyHelp>& rows);

// One .TP paragraph an option: its short and long spellings in bold, then what it does.
std::string roffOptions(std::span<const CommandLineOption> options);

// One .TP paragraph an exit status: the status in bold, then what it means.
std::string roffExitStatuses(std::span<const ExitStatus> statuses);

// The page with its marker line replaced by the key list; the page unchanged but for that line. False, and
// page untouched, when the marker is missing.
bool insertKeyList(std::string& page, std::string_view marker, const std::string& keyList);

}  // namespace vornal::manual
