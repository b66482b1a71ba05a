// The console window's layout: every control with its role, kind, caption, geometry, font, colours, style,
// list entries, initial value, accessible name, tooltip and access key. The configurations share one table;
// what differs comes from their profiles.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "forms/form.h"
#include "model/array_configuration.h"

namespace vornal {

// Adds every control of the console window of that configuration to form and sets the window's caption,
// back colour and design geometry. Handlers are bound elsewhere. A line control carries its colour in
// foreColor and its width in borderWidth.
void buildConsoleLayout(forms::Form& form, ArrayConfiguration configuration);

// What the operator does to a control, as its help names it.
enum class HelpAction : std::uint8_t {
  click,
  space,
  accessKey,
  arrowLeft,
  arrowRight,
  ctrlArrowLeft,
  ctrlArrowRight,
  displayClick,
};

// What follows, as the help says it.
enum class HelpEffect : std::uint8_t {
  none,
  videoGainDivided,
  videoGainMultiplied,
  fzBiasDivided,
  fzBiasMultiplied,
  fzSwitched,
  simulationSwitched,
  trackingSwitched,
  interpolationSwitched,
  parametersRestored,
  rangesComputed,
  audioPointingMarked,
  focusToFirstList,
  beamStepped,  // by step
  clickedBeamPointed,
  nothing,  // the action changes nothing
};

// One statement of a control's tooltip (and, for a key, of the key reference): doing action to control
// has effect; text is the words both say it in.
struct HelpClaim {
  std::string_view control;
  HelpAction action;
  HelpEffect effect;
  int step = 0;
  char accessKey = 0;
  std::string text;
};

// Every statement the console window of that configuration makes about its keys and clicks, in tab order.
std::vector<HelpClaim> consoleHelpClaims(ArrayConfiguration configuration);

// The short name code and tests call a control of the console window by ("BRQ readout"); empty for a name
// the layout does not hold.
std::string_view roleOf(std::string_view control);

}  // namespace vornal
