// What both programs' --version says after their name and version: who holds the copyright and under which
// licence, as GNU's programs say it, from the facts of LICENSE.
#pragma once

namespace vornal {

inline constexpr const char* kVersionNotice =
    "Copyright (C) 2026 VORNAL console team.\n"
    "License: MIT (Expat) <https://opensource.org/license/mit>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

}  // namespace vornal
