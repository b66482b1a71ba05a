// The operator's key reference, in Italian: every key the console answers, where and what it does; the
// pointing's keys, the access keys and the display click in the words of the console layout's claims.
#pragma once

#include <optional>

#include "forms/form.h"
#include "model/array_configuration.h"

namespace vornal {

// The reference of that configuration's console; without one, the selector's, which names what the
// display click does in each console.
void addKeyReference(forms::Form& form, std::optional<ArrayConfiguration> configuration);

}  // namespace vornal
