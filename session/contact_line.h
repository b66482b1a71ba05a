// A contact line (contact add|set|remove), carried out alike by the runner and the window's replay: one
// reading, one set of refusals, and the line written back as a recording holds it.
#pragma once

#include <string>

#include "model/contact.h"
#include "scenario/commands.h"

namespace vornal::session {

// Carries out a contact line's words after "contact" on contacts; raises ScriptError, changing nothing, for
// one it cannot.
void runContactLine(ContactSet& contacts, script::Args args);

// The line of those words, as a recording writes it: the words are bare, so they are written as read.
std::string contactLine(script::Args args);

}  // namespace vornal::session
