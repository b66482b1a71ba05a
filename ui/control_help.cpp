/*
 * Fills in what a form tells the operator beyond its controls' own rows. For a console it sets the
 * beam display's name, rectangle and tooltip, then attaches the key reference. The selector gets
 * the key reference alone.
 */
#include "ui/control_help.h"

#include <string>
#include <string_view>

#include "ui/console_layout.h"
#include "ui/key_reference.h"

namespace vornal {
namespace {

// The beam display lies between the border strips, from the readout panel down to the base line.
constexpr std::string_view kDisplayName = "Display dei fasci";
constexpr std::string_view kDisplayShows = "Una barra per fascio, più alta quanto più il fascio è forte";
constexpr double kDisplayLeft = 600, kDisplayTop = 1140, kDisplayRight = 11350, kDisplayBottom = 5200;

}  // namespace

void describeConsoleControls(forms::Form& form, ArrayConfiguration configuration, const KeyReferences* keys) {
  form.surfaceName = kDisplayName;
  form.surfaceLeft = kDisplayLeft;
  form.surfaceTop = kDisplayTop;
  // The edges give the size: 11350 - 600 = 10750 wide and 5200 - 1140 = 4060 high.
  form.surfaceWidth = kDisplayRight - kDisplayLeft;
  form.surfaceHeight = kDisplayBottom - kDisplayTop;
  form.surfaceToolTip = std::string(kDisplayShows);
  for (const HelpClaim& claim : consoleHelpClaims(configuration)) {
    if (claim.action == HelpAction::displayClick) form.surfaceToolTip += "; " + claim.text;
  }
  for (const KeyRow& row : windowKeyRows()) {
    // Rows with an empty tip stay out of the tooltip; in the present table F2 and F3 carry one.
    if (!row.tip.empty()) form.surfaceToolTip += "; " + std::string(row.tip);
  }
  addKeyReference(form, configuration, keys);
  form.changed = true;
}

void describeSelectorControls(forms::Form& form, const KeyReferences* keys) {
  addKeyReference(form, std::nullopt, keys);
  form.changed = true;
}

}  // namespace vornal
