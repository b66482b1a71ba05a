/*
 * Turns the operator's actions on the parameter controls into changes of the console state and
 * keeps the controls' look in step. The steppers scale video gain or Fz level within fixed bounds,
 * the Fz box switches the bias off and on, and the list and the restore button load a whole
 * integration preset. Press and release handlers only manage highlight and focus.
 */
#include "ui/parameter_controls.h"

#include <algorithm>

#include "forms/operations.h"
#include "model/console.h"
#include "model/integration_preset.h"

namespace vornal {
namespace {

void pressButton(forms::Control& button) {
  forms::setBackColor(button, forms::kCyan);
}

void releaseButton(Console& console, forms::Control& button) {
  forms::setBackColor(button, forms::kLightGrey);
  focusPointing(console);
}

// Compares the whole text exactly. The pointer leads into the preset table itself, not to a copy,
// and is null when no entry matches.
const IntegrationPreset* presetWithEntry(const std::string& entry) {
  for (const IntegrationPreset& preset : kIntegrationPresets) {
    if (preset.entry == entry) return &preset;
  }
  return nullptr;
}

}  // namespace

void Combo2_Click(Console& console) {
  // The box is unticked before the preset is applied, so the preset's values are written last. A
  // text that matches no preset leaves state and caption alone, but the box is still cleared and
  // the focus still moves.
  forms::setValue(*console.controls.Check3, 0);
  if (const IntegrationPreset* preset = presetWithEntry(console.controls.Combo2->text())) {
    applyIntegrationPreset(console.state, *preset);
    forms::setCaption(*console.controls.Label3, std::string(preset->caption));
  }
  focusPointing(console);
}

void combo2_GotFocus(Console& console) {
  dimPointingFrame(console);
}

// A gain of 1.1 steps to 1.0; 0.0105 would give about 0.0095 and is held at the floor of 0.01.
void Command8_click(Console& console) {
  float& gain = console.state.videoGain;
  // An unset gain (0, until the first tick gives it its default) stays unset, as it does under the other
  // steppers: raised to the floor it would no longer read as unset and the display would saturate.
  if (gain > 0) gain = std::max(static_cast<float>(gain / kVideoGainStep), kMinVideoGain);
  // Painted here as well as in MouseDown, so a press that arrives without the mouse is highlighted
  // too.
  forms::setBackColor(*console.controls.Command8, forms::kCyan);
}

void command7_click(Console& console) {
  forms::setBackColor(*console.controls.Command7, forms::kCyan);
  float& gain = console.state.videoGain;
  // No test for 0 is needed: 0 times the step is 0, and the upper bound leaves it there.
  gain = std::min(static_cast<float>(gain * kVideoGainStep), kMaxVideoGain);
}

void Command2_click(Console& console) {
  float& fz = console.state.fzLevel;
  // An excluded bias (0) stays 0.
  if (fz > 0) fz = std::max(static_cast<float>(fz / kFzStep), kMinFzLevel);
  forms::setBackColor(*console.controls.Command2, forms::kCyan);
}

void Command3_click(Console& console) {
  float& fz = console.state.fzLevel;
  // An excluded bias stays excluded here too, since multiplying 0 gives 0.
  fz = std::min(static_cast<float>(fz * kFzStep), kMaxFzLevel);
  forms::setBackColor(*console.controls.Command3, forms::kCyan);
}

void Check3_Click(Console& console) {
  forms::Control& box = *console.controls.Check3;
  ConsoleState& s = console.state;
  if (box.value != 0) {
    forms::setCaption(box, "&Fz escluso");
    forms::setBackColor(box, forms::kCyan);
    // 0 is the mark of an excluded bias, which both Fz steppers leave as it is. The former level
    // is not kept.
    s.fzLevel = 0;
  } else {
    forms::setBackColor(box, forms::kLightGrey);
    forms::setCaption(box, "&Fz ");
    // The preset's bias for the present time constant, by exact single-precision equality.
    for (const IntegrationPreset& preset : kIntegrationPresets) {
      // A level stepped away from its preset comes back as the preset's value. If no preset has
      // the present time constant, fzLevel is not touched.
      if (s.rcSeconds == preset.rcSeconds) s.fzLevel = preset.fzLevel;
    }
  }
  focusPointing(console);
}

void Command4_click(Console& console) {
  const ConsoleControls& c = console.controls;
  forms::setBackColor(*c.Command4, forms::kCyan);
  forms::setValue(*c.Check3, 0);
  forms::setBackColor(*c.Check3, forms::kLightGrey);
  forms::setCaption(*c.Check3, "&Fz ");
  // startupPreset is an index into the preset table and must lie within it.
  const IntegrationPreset& preset = kIntegrationPresets[console.profile.startupPreset];
  applyIntegrationPreset(console.state, preset);
  forms::setCaption(*c.Label3, std::string(console.profile.restoreRcCaption));
  // The list position is looked up by the preset's own text, so the selected entry and the applied
  // values come from the same preset.
  forms::setListIndex(*c.Combo2, forms::findEntry(*c.Combo2, preset.entry));
}

// MouseUp and Keyup share one release, so the button ends grey and the pointing has the focus
// whichever way the press ended.
void Command8_MouseDown(Console& console) {
  pressButton(*console.controls.Command8);
}
void Command8_MouseUp(Console& console) {
  releaseButton(console, *console.controls.Command8);
}
void Command8_Keyup(Console& console) {
  releaseButton(console, *console.controls.Command8);
}
void Command7_MouseDown(Console& console) {
  pressButton(*console.controls.Command7);
}
void Command7_MouseUp(Console& console) {
  releaseButton(console, *console.controls.Command7);
}
void Command7_Keyup(Console& console) {
  releaseButton(console, *console.controls.Command7);
}
void Command2_MouseDown(Console& console) {
  pressButton(*console.controls.Command2);
}
void Command2_MouseUp(Console& console) {
  releaseButton(console, *console.controls.Command2);
}
void Command2_Keyup(Console& console) {
  releaseButton(console, *console.controls.Command2);
}
void Command3_MouseDown(Console& console) {
  pressButton(*console.controls.Command3);
}
void Command3_MouseUp(Console& console) {
  releaseButton(console, *console.controls.Command3);
}
void Command3_Keyup(Console& console) {
  releaseButton(console, *console.controls.Command3);
}
// Command4_click leaves the focus alone; the release below is what returns it to the pointing.
void Command4_MouseDown(Console& console) {
  pressButton(*console.controls.Command4);
}
void Command4_MouseUp(Console& console) {
  releaseButton(console, *console.controls.Command4);
}

}  // namespace vornal
