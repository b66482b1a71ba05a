#include "ui/control_help.h"

#include <string_view>

#include "ui/key_reference.h"

namespace vornal {
namespace {

// The beam display lies between the border strips, from the readout panel down to the base line.
constexpr std::string_view kDisplayName = "Display dei fasci";
constexpr double kDisplayLeft = 600, kDisplayTop = 1140, kDisplayRight = 11350, kDisplayBottom = 5200;

}  // namespace

void describeConsoleControls(forms::Form& form) {
  form.surfaceName = kDisplayName;
  form.surfaceLeft = kDisplayLeft;
  form.surfaceTop = kDisplayTop;
  form.surfaceWidth = kDisplayRight - kDisplayLeft;
  form.surfaceHeight = kDisplayBottom - kDisplayTop;
  addKeyReference(form);
  form.changed = true;
}

void describeSelectorControls(forms::Form& form) {
  addKeyReference(form);
  form.changed = true;
}

}  // namespace vornal
