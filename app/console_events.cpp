#include "app/console_events.h"

#include "bearing/interpolation.h"
#include "bearing/pointing.h"
#include "bearing/tracking.h"
#include "dsp/simulation.h"
#include "range/range_prediction.h"
#include "ui/parameter_controls.h"

namespace vornal {
namespace {

ConsoleControls resolveControls(forms::Form& f) {
  return {
      &f.at("Label1"),   &f.at("Label3"),    &f.at("Label5"),   &f.at("Label6"),   &f.at("Label7"),
      &f.at("Label9"),   &f.at("Combo1"),    &f.at("Combo2"),   &f.at("Combo3"),   &f.at("Combo4"),
      &f.at("HScroll1"), &f.at("Check1"),    &f.at("Check2"),   &f.at("Check3"),   &f.at("Check4"),
      &f.at("Command1"), &f.at("Command2"),  &f.at("Command3"), &f.at("Command4"), &f.at("Command7"),
      &f.at("Command8"), &f.at("Command14"), &f.at("Frame6"),   &f.at("Timer1"),   &f.at("Timer2"),
      &f.at("Timer3"),   &f.at("Timer4"),
  };
}

using Handler = void (*)(Console&);

std::function<void()> bind(Console& console, Handler handler) {
  return [&console, handler] { handler(console); };
}

// The four stepping buttons light up while pressed and give the focus back on release, by mouse or key.
void bindSteppingButton(Console& console, forms::Control& button, Handler click, bool keyUpReleases) {
  button.onClick = bind(console, click);
  button.onMouseDown = [&console, &button](const forms::MouseEvent&) { buttonMouseDown(console, button); };
  button.onMouseUp = [&console, &button](const forms::MouseEvent&) { buttonRelease(console, button); };
  if (keyUpReleases) button.onKeyUp = [&console, &button](int, int) { buttonRelease(console, button); };
}

}  // namespace

void bindConsoleEvents(Console& console) {
  console.controls = resolveControls(console.form);
  const ConsoleControls& c = console.controls;

  c.Timer1->onTimer = bind(console, Timer1_Timer);
  c.Timer2->onTimer = bind(console, Timer2_Timer);
  c.Timer4->onTimer = bind(console, Timer4_Timer);

  c.HScroll1->onGotFocus = bind(console, HScroll1_GotFocus);
  c.HScroll1->onChange = bind(console, HScroll1_Change);
  c.HScroll1->onKeyDown = [&console](int key, int shift) { HScroll1_KeyDown(console, key, shift); };
  c.HScroll1->onKeyUp = [&console](int key, int shift) { HScroll1_Keyup(console, key, shift); };
  c.Command14->onClick = bind(console, command14_click);
  if (console.profile.displayClickPoints) {
    console.form.onMouseDown = [&console](const forms::MouseEvent& m) {
      Form_Mousedown(console, m.button, m.shift, m.x, m.y);
    };
  }

  c.Check1->onClick = bind(console, Check1_Click);
  c.Check2->onClick = bind(console, Check2_Click);
  c.Check3->onClick = bind(console, Check3_Click);
  c.Check4->onClick = bind(console, Check4_Click);

  c.Combo2->onClick = bind(console, Combo2_Click);
  c.Combo2->onGotFocus = bind(console, combo2_GotFocus);
  bindSteppingButton(console, *c.Command8, Command8_click, true);
  bindSteppingButton(console, *c.Command7, command7_click, true);
  bindSteppingButton(console, *c.Command2, Command2_click, true);
  bindSteppingButton(console, *c.Command3, Command3_click, true);
  bindSteppingButton(console, *c.Command4, Command4_click, false);

  c.Combo1->onClick = bind(console, Combo1_Click);
  c.Combo3->onClick = bind(console, Combo3_Click);
  c.Combo4->onClick = bind(console, Combo4_Click);
  c.Combo1->onGotFocus = bind(console, combo1_GotFocus);
  c.Combo3->onGotFocus = bind(console, combo3_GotFocus);
  c.Combo4->onGotFocus = bind(console, combo4_GotFocus);
  c.Command1->onClick = bind(console, Command1_click);
  c.Command1->onMouseDown = [&console](const forms::MouseEvent&) { Command1_MouseDown(console); };
  c.Command1->onMouseUp = [&console](const forms::MouseEvent&) { Command1_MouseUp(console); };
}

}  // namespace vornal
