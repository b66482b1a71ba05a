// The operator's key reference, in Italian: every key the console answers, where and what it does; the
// access keys come from the console layout's rows.
#pragma once

#include "forms/form.h"

namespace vornal {

void addKeyReference(forms::Form& form);

}  // namespace vornal
