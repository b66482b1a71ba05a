// The manual page's key list, written in roff from the rows of the key reference the console shows on F1.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "forms/form.h"

namespace vornal::manual {

// Text as roff prints it: quotes paired as typographic quotes, hyphens as minus signs, a backslash as
// itself, characters beyond ASCII by their code point, nothing a roff request could mistake at a line's
// start.
std::string roffText(std::string_view text);

// One .TP paragraph a key: the key in bold, then where it acts and what it does.
std::string roffKeyList(const std::vector<forms::Form::KeyHelp>& rows);

// The page with its marker line replaced by the key list; the page unchanged but for that line. False, and
// page untouched, when the marker is missing.
bool insertKeyList(std::string& page, std::string_view marker, const std::string& keyList);

}  // namespace vornal::manual
