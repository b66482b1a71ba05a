#include "app/application.h"

#include "app/console_window.h"
#include "forms/operations.h"
#include "ui/control_help.h"
#include "ui/selector_layout.h"

namespace vornal {

Application::Application(RandomSource& randomSource) : random(randomSource) {
  buildSelectorLayout(selector);
  describeSelectorControls(selector);
  selector.at("Label4").onClick = [this] { Label4_Click(*this); };
  selector.at("Label6").onClick = [this] { Label6_Click(*this); };
  selector.at("Label7").onClick = [this] { Label7_Click(*this); };
}

std::string Application::windows() const {
  std::string names;
  if (selectorOpen) names = selector.name;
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

  app.console = createConsole(configuration, app.random);
  if (app.loadTables) {
    app.loadTables(*app.console);
  } else {
    Form_Load(*app.console);
  }
  if (app.consoleShown) app.consoleShown(*app.console);

  app.selectorOpen = false;
  if (app.selectorClosed) app.selectorClosed();
}

void Label4_Click(Application& app) {
  openConsole(app, ArrayConfiguration::circular);
}
void Label6_Click(Application& app) {
  openConsole(app, ArrayConfiguration::conformal);
}
void Label7_Click(Application& app) {
  openConsole(app, ArrayConfiguration::illumination);
}

}  // namespace vornal
