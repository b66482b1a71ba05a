// A loaded console of one configuration, driven directly through its handlers and the forms operations.
#pragma once

#include <memory>

#include "app/console_window.h"
#include "forms/operations.h"

namespace vornal::testing_support {

// Construction also runs Form_Load, so a test starts from a loaded console. Time does not pass by
// itself: timer handlers run only when a test calls ticks or clocks.
struct LoadedConsole {
  explicit LoadedConsole(ArrayConfiguration configuration, std::uint64_t seed = 1)
      : random(seed), console(createConsole(configuration, random)) {
    Form_Load(*console);
  }

  Console& operator*() { return *console; }
  Console* operator->() { return console.get(); }
  ConsoleState& state() { return console->state; }
  forms::Control& control(const char* name) { return console->form.at(name); }

  void ticks(int n = 1) {
    for (int i = 0; i < n; ++i)
      Timer2_Timer(*console);
  }
  void clocks(int n = 1) {
    for (int i = 0; i < n; ++i)
      Timer1_Timer(*console);
  }
  void click(const char* name) { forms::operatorClick(console->form, control(name)); }

  // Must stay declared before console: members are initialised in this order, and createConsole
  // receives the seeded random. Destruction runs in reverse, so console goes first.
  RandomSource random;
  std::unique_ptr<Console> console;
};

}  // namespace vornal::testing_support
