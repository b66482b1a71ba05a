// The console window's layout: every control with its role, kind, caption, geometry, font, colours, style,
// list entries, initial value, accessible name, tooltip and access key. The configurations share one table;
// what differs comes from their profiles.
#pragma once

#include <string_view>
#include <vector>

#include "forms/form.h"
#include "model/array_configuration.h"

namespace vornal {

// Adds every control of the console window of that configuration to form and sets the window's caption,
// back colour and design geometry. Handlers are bound elsewhere. A line control carries its colour in
// foreColor and its width in borderWidth.
void buildConsoleLayout(forms::Form& form, ArrayConfiguration configuration);

// An access key of the console window, in tab order, and what it does as the key reference says it.
struct AccessKeyUse {
  char key;
  std::string_view effect;
};
std::vector<AccessKeyUse> consoleAccessKeys();

// The short name code and tests call a control of the console window by ("BRQ readout"); empty for a name
// the layout does not hold.
std::string_view roleOf(std::string_view control);

}  // namespace vornal
