// The program's windows: the selector Form1 and, once a configuration is picked, its one console.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "forms/form.h"
#include "history/beam_history.h"
#include "model/array_configuration.h"
#include "model/console.h"
#include "model/random_source.h"

namespace vornal {

struct KeyReferences;

class Application {
 public:
  // keys: the windows' key references made once, for a caller that makes many applications; without them
  // each window makes its own.
  explicit Application(RandomSource& random, const KeyReferences* keys = nullptr);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  forms::Form selector{"Form1"};
  std::unique_ptr<Console> console;
  // The display levels after each processing tick since the console opened, historyCapacity rows at most.
  std::unique_ptr<history::BeamHistory> history;
  std::size_t historyCapacity = history::kProgramCapacity;
  RandomSource& random;
  const KeyReferences* keyReferences;
  bool selectorOpen = true;

  // Hooks for the desktop host, all optional: paint the wait caption before the long table build; show
  // the loaded console maximised; close the selector window.
  std::function<void()> waitCaptionShown;
  std::function<void(Console&)> consoleShown;
  std::function<void()> selectorClosed;

  // Fills a new console's tables in place of Form_Load's build, for a caller that opens many consoles: the
  // tables depend on nothing but the configuration. Empty: Form_Load builds them.
  std::function<void(Console&)> loadTables;

  // The open windows' names in opening order, e.g. "Form2".
  std::string windows() const;
};

// What a click on a configuration's label of the selector does.
void openConsole(Application& app, ArrayConfiguration configuration);

}  // namespace vornal
