/*
 * Turns a click on one of the selector's labels into the program's single console. The constructor
 * binds each configuration's label to openConsole, which blanks the other labels, creates the
 * console and its history, loads the tables and only then marks the selector closed. The callbacks
 * hold references to the Application, so it has to outlive them.
 */
#include "app/application.h"

#include "app/console_window.h"
#include "forms/operations.h"
#include "model/profile.h"
#include "ui/control_help.h"
#include "ui/selector_layout.h"

namespace vornal {

Application::Application(RandomSource& randomSource, const KeyReferences* keys)
    : random(randomSource), keyReferences(keys) {
  buildSelectorLayout(selector);
  describeSelectorControls(selector, keys);
  // Each configuration's label opens its console.
  for (const ConfigurationProfile& profile : profiles()) {
    const ArrayConfiguration configuration = profile.configuration;
    selector.at(profile.selectorLabel).onClick = [this, configuration] { openConsole(*this, configuration); };
  }
}

std::string Application::windows() const {
  std::string names;
  if (selectorOpen) names = selector.name;
  // Both names appear while openConsole is still loading, because selectorOpen falls only at its
  // end: "Form1 Form2", with the space added just when the first name is there.
  if (console) names += (names.empty() ? "" : " ") + console->form.name;
  return names;
}

void openConsole(Application& app, ArrayConfiguration configuration) {
  if (app.console || !app.selectorOpen) return;  // one console per run
  const ConfigurationProfile& profile = profileOf(configuration);
  for (ArrayConfiguration other : kConfigurations) {
    if (other != configuration) forms::setCaption(app.selector.at(profileOf(other).selectorLabel), "");
  }
  forms::setCaption(app.selector.at(profile.selectorLabel), std::string(profile.waitCaption));
  if (app.waitCaptionShown) app.waitCaptionShown();

  app.console = createConsole(configuration, app.random, app.keyReferences);
  app.history = std::make_unique<history::BeamHistory>(app.historyCapacity);
  // Each tick's levels once the tick is over: the history reads the console and changes nothing of it.
  forms::Control& tick = *app.console->controls.Timer2;
  // The capture moves the handler bound by createConsole into run before the assignment replaces
  // it, so the processing still happens, and happens ahead of the recording.
  tick.onTimer = [&app, run = std::move(tick.onTimer)] {
    run();
    app.history->record(app.console->state.displayLevel);
  };
  if (app.loadTables) {
    app.loadTables(*app.console);
  } else {
    Form_Load(*app.console);
  }
  if (app.consoleShown) app.consoleShown(*app.console);

  app.selectorOpen = false;
  if (app.selectorClosed) app.selectorClosed();
}

}  // namespace vornal
