// The life of the console window: its creation with layout and event bindings, its load and its timers.
#pragma once

#include <memory>

#include "model/console.h"

namespace vornal {

struct KeyReferences;

// Creates the window with its layout and event bindings; Form_Load has not run yet.
// keys: the key references made once (ui/key_reference.h), or nullptr to make the console's own.
std::unique_ptr<Console> createConsole(ArrayConfiguration configuration, RandomSource& random,
                                       const KeyReferences* keys = nullptr);

// Window and timer events.
void Form_Load(Console& console);
void Timer1_Timer(Console& console);
void Timer2_Timer(Console& console);
void Timer4_Timer(Console& console);

}  // namespace vornal
