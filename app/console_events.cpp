/*
 * Connects a console's controls and window to the functions that act on them. bindConsoleEvents
 * resolves the controls by name, stores the pointers in the console and then assigns the
 * callbacks, most of them through small adapters that fit a handler taking just the console to the
 * event's signature. The callbacks hold a reference to the console, so it must neither move nor be
 * destroyed while its events can still fire.
 */
#include "app/console_events.h"

#include "app/console_window.h"
#include "bearing/interpolation.h"
#include "bearing/pointing.h"
#include "bearing/strongest_beam.h"
#include "bearing/tracking.h"
#include "dsp/simulation.h"
#include "range/range_prediction.h"
#include "ui/parameter_controls.h"

namespace vornal {
namespace {

// Designated: the compiler checks every member's name and order against ConsoleControls.
ConsoleControls resolveControls(forms::Form& f) {
  // These are addresses of controls inside the form, so they are good only while the form keeps
  // those controls in place.
  return {
      .Label1 = &f.at("Label1"),
      .Label3 = &f.at("Label3"),
      .Label5 = &f.at("Label5"),
      .Label6 = &f.at("Label6"),
      .Label7 = &f.at("Label7"),
      .Label9 = &f.at("Label9"),
      .Combo1 = &f.at("Combo1"),
      .Combo2 = &f.at("Combo2"),
      .Combo3 = &f.at("Combo3"),
      .Combo4 = &f.at("Combo4"),
      .HScroll1 = &f.at("HScroll1"),
      .Check1 = &f.at("Check1"),
      .Check2 = &f.at("Check2"),
      .Check3 = &f.at("Check3"),
      .Check4 = &f.at("Check4"),
      .Command1 = &f.at("Command1"),
      .Command2 = &f.at("Command2"),
      .Command3 = &f.at("Command3"),
      .Command4 = &f.at("Command4"),
      .Command7 = &f.at("Command7"),
      .Command8 = &f.at("Command8"),
      .Command14 = &f.at("Command14"),
      .Frame6 = &f.at("Frame6"),
      .Timer1 = &f.at("Timer1"),
      .Timer2 = &f.at("Timer2"),
      .Timer3 = &f.at("Timer3"),
      .Timer4 = &f.at("Timer4"),
  };
}

using Handler = void (*)(Console&);

// The handler is a plain function pointer and is copied; the console is captured by reference, so
// the callback sees its current state.
std::function<void()> bind(Console& console, Handler handler) {
  return [&console, handler] { handler(console); };
}

// Drops the event's details, so a handler bound this way cannot tell which button was pressed or
// where.
std::function<void(const forms::MouseEvent&)> bindMouse(Console& console, Handler handler) {
  return [&console, handler](const forms::MouseEvent&) { handler(console); };
}

// Drops the key code and shift state, so the handler runs for whichever key is released on the
// control.
std::function<void(int, int)> bindKey(Console& console, Handler handler) {
  return [&console, handler](int, int) { handler(console); };
}

}  // namespace

void bindConsoleEvents(Console& console) {
  // Has to come first: the assignments below go through these pointers, and the handlers
  // themselves read console.controls when they run.
  console.controls = resolveControls(console.form);
  const ConsoleControls& c = console.controls;

  c.Timer1->onTimer = bind(console, Timer1_Timer);
  // openConsole later wraps this handler to record the history, so it must be in place by the time
  // createConsole returns.
  c.Timer2->onTimer = bind(console, Timer2_Timer);
  c.Timer4->onTimer = bind(console, Timer4_Timer);

  c.HScroll1->onGotFocus = bind(console, HScroll1_GotFocus);
  c.HScroll1->onChange = bind(console, HScroll1_Change);
  // The key handlers are written out because they need the key code and shift state: Ctrl down
  // selects the large pointing step and Ctrl up returns to a step of 1.
  c.HScroll1->onKeyDown = [&console](int key, int shift) { HScroll1_KeyDown(console, key, shift); };
  c.HScroll1->onKeyUp = [&console](int key, int shift) { HScroll1_Keyup(console, key, shift); };
  // Only the shift state matters here: a press without Ctrl puts the bar's step back to 1.
  c.HScroll1->onMouseDown = [&console](const forms::MouseEvent& m) { HScroll1_MouseDown(console, m.shift); };
  c.Command14->onClick = bind(console, command14_click);
  console.form.onAnnounceRequest = bind(console, reportStrongestBeam);
  // Only profiles with displayClickPoints let a click on the display move the pointing; for the
  // others no mouse handler is set on the form here.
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
  // Click, press and release are separate events with a handler each. Command8, Command7, Command2
  // and Command3 also act on key-up, while Command4 and Command1 do not.
  c.Command8->onClick = bind(console, Command8_click);
  c.Command8->onMouseDown = bindMouse(console, Command8_MouseDown);
  c.Command8->onMouseUp = bindMouse(console, Command8_MouseUp);
  c.Command8->onKeyUp = bindKey(console, Command8_Keyup);
  c.Command7->onClick = bind(console, command7_click);
  c.Command7->onMouseDown = bindMouse(console, Command7_MouseDown);
  c.Command7->onMouseUp = bindMouse(console, Command7_MouseUp);
  c.Command7->onKeyUp = bindKey(console, Command7_Keyup);
  c.Command2->onClick = bind(console, Command2_click);
  c.Command2->onMouseDown = bindMouse(console, Command2_MouseDown);
  c.Command2->onMouseUp = bindMouse(console, Command2_MouseUp);
  c.Command2->onKeyUp = bindKey(console, Command2_Keyup);
  c.Command3->onClick = bind(console, Command3_click);
  c.Command3->onMouseDown = bindMouse(console, Command3_MouseDown);
  c.Command3->onMouseUp = bindMouse(console, Command3_MouseUp);
  c.Command3->onKeyUp = bindKey(console, Command3_Keyup);
  c.Command4->onClick = bind(console, Command4_click);
  c.Command4->onMouseDown = bindMouse(console, Command4_MouseDown);
  c.Command4->onMouseUp = bindMouse(console, Command4_MouseUp);

  c.Combo1->onClick = bind(console, Combo1_Click);
  c.Combo3->onClick = bind(console, Combo3_Click);
  c.Combo4->onClick = bind(console, Combo4_Click);
  c.Combo1->onGotFocus = bind(console, combo1_GotFocus);
  c.Combo3->onGotFocus = bind(console, combo3_GotFocus);
  c.Combo4->onGotFocus = bind(console, combo4_GotFocus);
  c.Command1->onClick = bind(console, Command1_click);
  c.Command1->onMouseDown = bindMouse(console, Command1_MouseDown);
  c.Command1->onMouseUp = bindMouse(console, Command1_MouseUp);
}

}  // namespace vornal
