/*
 * Plays a random operator against one console: it opens the console through the selector window,
 * then mixes operator actions with processing ticks until the wanted number of ticks has run.
 * Steps go through open, act, tick or clockTick, which name the step in current, count it, run it
 * and check the invariants. The session's facts tell the checker what has ticked so far and
 * whether an action came since. The first failed step fills the report and throws Stop, which
 * runSoak catches. Operator and console draw from separate generators started from the one seed
 * that the failure messages name.
 */
#include "tests/soak/soak.h"

#include <bitset>
#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>
#include <random>
#include <string_view>
#include <vector>

#include "app/application.h"
#include "forms/operations.h"
#include "tests/soak/invariants.h"

namespace vornal::soak {
namespace {

constexpr long kSamplesPerTick = 800;
constexpr long kSamplesPerSecond = 14000;
constexpr long kClockTicksPerMinute = 60;
constexpr double kActionShare = 0.4;  // of the steps the loop takes, about 0.67 actions per processing tick
constexpr int kCtrlShift = 2;
// The console window and its beam display, in twips.
constexpr double kWindowWidth = 12100, kWindowHeight = 9000;
constexpr double kDisplayLeft = 692, kDisplayRight = 11204, kDisplayTop = 1000, kDisplayBottom = 4800;
// The display's width over its 288 steps: (11204 - 692) / 288 = 36.5.
constexpr double kColumnSpacing = 36.5;

constexpr const char* kButtons[] = {"Command1", "Command2", "Command3", "Command4",
                                    "Command7", "Command8", "Command14"};
constexpr const char* kPressables[] = {"Command1", "Command2", "Command3",  "Command4",
                                       "Command7", "Command8", "Command14", "Check1",
                                       "Check2",   "Check3",   "Check4"};
constexpr const char* kLists[] = {"Combo1", "Combo2", "Combo3", "Combo4"};
// "&Ins. Aut.", "In&terp.", "&Simul.": bit 0, 1, 2 of a switch setting.
constexpr const char* kSwitches[] = {"Check1", "Check2", "Check4"};
// "&G.video         +", "G.&video         -", "Fz +", "Fz -".
constexpr const char* kSteppers[] = {"Command8", "Command7", "Command2", "Command3"};
constexpr int kArrows[] = {forms::kKeyLeft, forms::kKeyUp, forms::kKeyRight, forms::kKeyDown};
constexpr std::string_view kAnyKeyLetter = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Raised to unwind the session at the first failed step; the report already says why.
struct Stop {};

std::string decimal(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

std::string joined(const std::vector<std::string>& parts) {
  std::string all;
  for (const std::string& p : parts)
    all += (all.empty() ? "" : "; ") + p;
  return all;
}

// The operator's own generator, apart from the console's random source though seeded from the same seed.
// Each configuration has its own operator.
std::mt19937_64 operatorEngine(std::uint64_t seed, ArrayConfiguration configuration) {
  // A seed_seq keeps 32 bits of each element, so the seed goes in as two halves; passed whole,
  // seeds that differ in the upper half alone would give the same operator.
  std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32),
                         static_cast<std::uint32_t>(configuration)};
  return std::mt19937_64(sequence);
}

struct Session {
  Session(ArrayConfiguration configuration, std::uint64_t seed, long ticks, SoakReport& soakReport)
      : report(soakReport),
        random(seed),
        app(random),
        op(operatorEngine(seed, configuration)),
        forms(readoutFormsOf(configuration)),
        targetTicks(ticks) {
    report = SoakReport{};
    report.configuration = configuration;
    report.seed = seed;
  }

  SoakReport& report;
  // Declared before app, which is constructed from it: members are initialised in the order of
  // their declaration, not that of the constructor's list.
  RandomSource random;
  Application app;
  std::mt19937_64 op;
  ReadoutForms forms;
  long targetTicks;
  // Points to the console that app.console owns. It is null until open() has set it, so open()
  // comes before any use of form(), control() and state().
  Console* console = nullptr;
  SessionFacts facts;
  std::string current;  // the step under way, for a report
  std::bitset<8> settingsTicked;
  std::string pressed;  // the control of the last lone mouse-down
  // Shared by arrowKey and ctrlArrows: while it is set, keys sent through arrowKey carry the Ctrl
  // shift bit, also those of a later plain arrows().
  bool ctrlHeld = false;
  std::discrete_distribution<std::size_t> actionChoice;

  // ---- The operator's dice.

  int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(op); }
  double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(op); }
  bool chance(double p) { return std::bernoulli_distribution(p)(op); }
  template <typename T, std::size_t N>
  T pick(const T (&items)[N]) {
    return items[static_cast<std::size_t>(uniform(0, static_cast<int>(N) - 1))];
  }
  forms::MouseEvent anyMouse() {
    constexpr int kButtonsOfMouse[] = {1, 2, 4};
    // The elements of a braced list are evaluated from left to right, so the draws come in a fixed
    // order; as function arguments their order would be the compiler's choice.
    return {pick(kButtonsOfMouse), uniform(0, 7), real(0, kWindowWidth), real(0, kWindowHeight)};
  }

  forms::Form& form() { return console->form; }
  forms::Control& control(std::string_view name) { return console->form.at(name); }
  ConsoleState& state() { return console->state; }

  // ---- Steps: each is checked when it has run.

  [[noreturn]] void fail(const std::string& why) {
    report.failure = "seed " + std::to_string(report.seed) + ", " +
                     std::string(nameOf(report.configuration)) + ", step " + std::to_string(report.steps) +
                     " (after " + std::to_string(report.ticks) + " processing ticks, " +
                     std::to_string(report.actions) + " actions): " + current + ": " + why;
    throw Stop{};
  }

  void check() {
    const std::vector<std::string> failures = checkInvariants(*console, facts, forms);
    if (!failures.empty()) fail(joined(failures));
  }

  template <typename Operation>
  void act(std::string what, Operation&& operation) {
    // Name and step count come before the operation, so that an exception out of it is reported
    // under the right step. The action counts once the operation has returned. justTicked is
    // cleared before the check because the action may have changed a switch that the last tick
    // saw.
    current = std::move(what);
    ++report.steps;
    operation();
    ++report.actions;
    facts.justTicked = false;
    check();
  }

  void tick() {
    current = "tick";
    ++report.steps;
    // Read before the timer runs, since the tick may move the pointed beam while Label5 shows the
    // bearing of the earlier one.
    facts.beamBeforeTick = state().pointedBeam;
    console->controls.Timer2->onTimer();
    ++report.ticks;
    facts.ticked = true;
    facts.justTicked = true;
    // Bit i stands for kSwitches[i]: Check1 and Check4 on with Check2 off give 1 + 4 = 5. The
    // report counts distinct settings, so a repeated one adds nothing.
    std::size_t setting = 0;
    for (std::size_t i = 0; i < std::size(kSwitches); ++i)
      setting |= control(kSwitches[i]).value != 0 ? std::size_t{1} << i : 0;
    settingsTicked.set(setting);
    report.switchSettings = static_cast<int>(settingsTicked.count());
    check();
    facts.justTicked = false;
    // The clock keeps real time: one second per 17.5 processing ticks.
    while (report.ticks * kSamplesPerTick >= (report.clockTicks + 1) * kSamplesPerSecond)
      clockTick();
  }

  // Falls due by samples: 17 processing ticks make 13600, short of 14000; the 18th makes 14400 and
  // brings the first clock tick, the 35th makes exactly 28000 and brings the second. Each sixtieth
  // also fires Timer4, as a step of its own, so a failure tells after which timer it appeared.
  void clockTick() {
    current = "clock";
    ++report.steps;
    console->controls.Timer1->onTimer();
    facts.clockTicks = ++report.clockTicks;
    check();
    if (report.clockTicks % kClockTicksPerMinute != 0) return;
    current = "minute";
    ++report.steps;
    console->controls.Timer4->onTimer();
    ++report.minuteTicks;
    check();
  }

  void open() {
    const std::string label(profileOf(report.configuration).selectorLabel);
    current = "click Form1." + label;
    ++report.steps;
    forms::operatorClick(app.selector, app.selector.at(label));
    if (!app.console) fail("no console opened");
    console = app.console.get();
    if (app.windows() != profileOf(report.configuration).formName) fail("the windows are " + app.windows());
    check();
  }

  void run() {
    open();
    while (report.ticks < targetTicks) {
      if (chance(kActionShare)) {
        anyAction();
      } else {
        tick();
      }
    }
  }

  // ---- Operator actions.

  void anyAction() {
    using Action = void (Session::*)();
    struct Weighted {
      double weight;
      Action action;
    };
    // Weights are relative and add up to 117.4: a click has 20 / 117.4, about 17 %, a burst 0.4 /
    // 117.4, about one choice in 290. One choice can play several actions; arrows() alone plays 2
    // to 7.
    static constexpr Weighted kActions[] = {
        {20, &Session::click},        {6, &Session::mouseDown},  {6, &Session::mouseUp},
        {3, &Session::clickEvent},    {14, &Session::select},    {10, &Session::scroll},
        {12, &Session::arrows},       {6, &Session::ctrlArrows}, {4, &Session::otherKey},
        {10, &Session::displayClick}, {6, &Session::focus},      {8, &Session::accessKey},
        {6, &Session::switchSetting}, {6, &Session::calcolo},    {0.4, &Session::burst},
    };
    // A default-constructed distribution has one probability, so the sizes differ on the first
    // call and the weights are built once.
    if (actionChoice.probabilities().size() != std::size(kActions)) {
      std::vector<double> weights;
      for (const Weighted& w : kActions)
        weights.push_back(w.weight);
      actionChoice = std::discrete_distribution<std::size_t>(weights.begin(), weights.end());
    }
    (this->*kActions[actionChoice(op)].action)();
  }

  void click() {
    const char* name = pick(kPressables);
    const forms::MouseEvent mouse = anyMouse();
    act(std::string("click ") + name, [&] { forms::operatorClick(form(), control(name), mouse); });
  }

  void mouseDown() {
    pressed = pick(kPressables);
    const forms::MouseEvent mouse = anyMouse();
    act("mousedown " + pressed, [&] { forms::operatorMouseDown(form(), control(pressed), mouse); });
  }

  void mouseUp() {
    // Mostly the release that fits the last lone press, otherwise any pressable control, so
    // releases without a press occur too. pressed is not cleared, so the same control can be
    // released twice.
    const std::string name = !pressed.empty() && chance(0.7) ? pressed : std::string(pick(kPressables));
    const forms::MouseEvent mouse = anyMouse();
    act("mouseup " + name, [&] { forms::operatorMouseUp(form(), control(name), mouse); });
  }

  // A widget's clicked signal without mouse events, as the host raises it for the space bar.
  void clickEvent() {
    const char* name = pick(kPressables);
    act(std::string("clicked ") + name, [&] { forms::operatorClickEvent(form(), control(name)); });
  }

  void select() {
    forms::Control& list = control(pick(kLists));
    const int entries = static_cast<int>(list.list.size());
    // One pick in twenty is out of range, half of those -1 and half one past the last entry; the
    // rest are valid. uniform needs lo <= hi, so the list must have an entry.
    const int index = chance(0.05) ? (chance(0.5) ? -1 : entries) : uniform(0, entries - 1);
    const std::string text =
        index >= 0 && index < entries ? "\"" + list.list[index] + "\"" : std::to_string(index);
    const bool disabled = !list.enabled;
    const int shownBefore = list.listIndex;
    const float rcBefore = state().rcSeconds;
    act("select " + list.name + " " + text, [&] { forms::operatorSelect(form(), list, index); });
    // While simulating, the preset list is disabled and a pick must change nothing.
    if (disabled && (list.listIndex != shownBefore || state().rcSeconds != rcBefore))
      fail(list.name + " is disabled, yet the pick changed its entry or the time constant");
  }

  void scroll() {
    int value = uniform(0, 288);
    // Of twelve equal cases two give 0, two give 288 and one gives a value outside the bar's
    // range; the other seven keep the value drawn above.
    const int kind = uniform(0, 11);
    if (kind == 0 || kind == 1) value = 0;
    if (kind == 2 || kind == 3) value = 288;
    if (kind == 4) value = chance(0.5) ? uniform(-500, -1) : uniform(289, 5000);  // the bar keeps to 0..288
    act("scroll HScroll1 " + std::to_string(value),
        [&] { forms::operatorScroll(form(), control("HScroll1"), value); });
  }

  void arrowKey(int key, bool down, forms::Control& target) {
    const int shift = ctrlHeld ? kCtrlShift : 0;
    act("key " + target.name + (down ? " down " : " up ") + std::to_string(key) + " shift " +
            std::to_string(shift),
        [&] {
          if (down) {
            forms::operatorKeyDown(form(), target, key, shift);
          } else {
            forms::operatorKeyUp(form(), target, key, shift);
          }
        });
  }

  // An arrow held down repeats its key-down before the single key-up.
  void arrows() {
    const int key = pick(kArrows);
    const int repeats = uniform(1, 6);
    for (int i = 0; i < repeats; ++i)
      arrowKey(key, true, control("HScroll1"));
    arrowKey(key, false, control("HScroll1"));
  }

  // Ctrl down, arrows, Ctrl up; sometimes Ctrl stays down across ticks and a later call releases it,
  // now and then on another control.
  void ctrlArrows() {
    forms::Control& scrollBar = control("HScroll1");
    if (ctrlHeld) {
      // One release in five goes to a randomly chosen control, so the scroll bar may miss the
      // key-up of the Ctrl it saw go down. ctrlHeld is cleared after the event, which therefore
      // still carries the Ctrl bit.
      forms::Control& target = chance(0.2) ? *pickFocusable() : scrollBar;
      arrowKey(forms::kKeyCtrl, false, target);
      ctrlHeld = false;
      return;
    }
    ctrlHeld = true;
    arrowKey(forms::kKeyCtrl, true, scrollBar);
    const int presses = uniform(1, 10);
    for (int i = 0; i < presses; ++i) {
      const int key = pick(kArrows);
      arrowKey(key, true, scrollBar);
      arrowKey(key, false, scrollBar);
    }
    if (chance(0.7)) {
      arrowKey(forms::kKeyCtrl, false, scrollBar);
      ctrlHeld = false;
    }
  }

  forms::Control* pickFocusable() {
    std::vector<forms::Control*> controls;
    for (const auto& c : form().controls()) {
      switch (c->kind) {
        case forms::ControlKind::commandButton:
        case forms::ControlKind::checkBox:
        case forms::ControlKind::comboBox:
        case forms::ControlKind::hScrollBar:
          controls.push_back(c.get());  // disabled ones too: the operator tries them all the same
          break;
        default:
          break;
      }
    }
    return controls[static_cast<std::size_t>(uniform(0, static_cast<int>(controls.size()) - 1))];
  }

  void otherKey() {
    forms::Control& target = *pickFocusable();
    constexpr int kKeys[] = {
        13, 32, 9, 27, forms::kKeyCtrl, forms::kKeyLeft, forms::kKeyUp, forms::kKeyRight, forms::kKeyDown};
    // Half the keys come from the list, a quarter are letters, a quarter any code from 0 to 255.
    // The shift bits are random, and a Ctrl sent here leaves ctrlHeld alone.
    const int key = chance(0.5) ? pick(kKeys) : chance(0.5) ? uniform('A', 'Z') : uniform(0, 255);
    const int shift = uniform(0, 7);
    act("key " + target.name + " down " + std::to_string(key),
        [&] { forms::operatorKeyDown(form(), target, key, shift); });
    act("key " + target.name + " up " + std::to_string(key),
        [&] { forms::operatorKeyUp(form(), target, key, shift); });
  }

  double anyPosition(double lo, double hi) {
    switch (uniform(0, 5)) {
      case 0:
      case 1:
        return real(lo, hi);
      case 2:
        return real(0, kWindowWidth);  // anywhere in the window
      case 3:
        return -real(1, 1e6);
      case 4:
        // From 1e5 to 1e300 with either sign: finite as a double, but at the upper end far beyond
        // what a float or a 32-bit integer can hold.
        return (chance(0.5) ? 1 : -1) * std::pow(10.0, real(5, 300));
      default:
        // Halfway between two columns, and beyond the last ones.
        return lo + kColumnSpacing / 2 + kColumnSpacing * uniform(-3, 291);
    }
  }

  void displayClick() {
    forms::MouseEvent mouse = anyMouse();
    mouse.x = anyPosition(kDisplayLeft, kDisplayRight);
    mouse.y = anyPosition(kDisplayTop, kDisplayBottom);
    act("mousedown form " + decimal(mouse.x) + " " + decimal(mouse.y),
        [&] { forms::operatorFormMouseDown(form(), mouse); });
  }

  void focus() {
    forms::Control& target = *pickFocusable();
    act("focus " + target.name, [&] { forms::operatorFocus(form(), target); });
  }

  void accessKey() {
    std::string letters;
    for (const auto& c : form().controls()) {
      if (const char letter = forms::accessKeyOf(c->caption)) letters += letter;
    }
    const char letter =
        !letters.empty() && chance(0.8)
            ? letters[static_cast<std::size_t>(uniform(0, static_cast<int>(letters.size()) - 1))]
            : kAnyKeyLetter[static_cast<std::size_t>(uniform(0, static_cast<int>(kAnyKeyLetter.size()) - 1))];
    act(std::string("alt ") + letter, [&] { forms::operatorAccessKey(form(), letter); });
  }

  // Tracking, interpolation and simulation set to one of their eight settings, switch by switch.
  void switchSetting() {
    const int setting = uniform(0, 7);
    for (std::size_t i = 0; i < std::size(kSwitches); ++i) {
      forms::Control& box = control(kSwitches[i]);
      const int wanted = (setting >> i) & 1;
      // A switch already at its wanted value is left alone, since a press would turn it back.
      // Setting 5 asks for Check1 and Check4 on and Check2 off.
      if (box.value == wanted) continue;
      if (chance(0.7)) {
        act("click " + box.name, [&] { forms::operatorClick(form(), box, anyMouse()); });
      } else {
        const char letter = forms::accessKeyOf(box.caption);
        act(std::string("alt ") + letter, [&] { forms::operatorAccessKey(form(), letter); });
      }
    }
  }

  // The range calculator: some of its lists chosen, then "Calcolo", by a click or by its two halves.
  void calcolo() {
    for (const char* name : {"Combo1", "Combo3", "Combo4"}) {
      if (!chance(0.5)) continue;
      forms::Control& list = control(name);
      const int index = uniform(0, static_cast<int>(list.list.size()) - 1);
      act(std::string("select ") + name + " \"" + list.list[index] + "\"",
          [&] { forms::operatorSelect(form(), list, index); });
    }
    forms::Control& calc = control("Command1");
    if (chance(0.8)) {
      act("click Command1", [&] { forms::operatorClick(form(), calc, anyMouse()); });
    } else {
      // Three separate actions, so the console is also checked between press, release and click.
      act("mousedown Command1", [&] { forms::operatorMouseDown(form(), calc, anyMouse()); });
      act("mouseup Command1", [&] { forms::operatorMouseUp(form(), calc, anyMouse()); });
      act("clicked Command1", [&] { forms::operatorClickEvent(form(), calc); });
    }
  }

  // Thousands of the same press in a row, between two ticks or spread thinly over ticks.
  void burst() {
    std::string what;
    std::function<void()> press;
    // Three cases in six press a stepper, one an access key, one an arrow without its key-up, and
    // one Check3 or one of kButtons.
    switch (uniform(0, 5)) {
      case 0:
      case 1:
      case 2: {
        forms::Control& button = control(pick(kSteppers));
        what = "click " + button.name;
        // button is a reference, so the lambda refers to the control itself, which the form holds,
        // and stays valid after this case ends.
        press = [this, &button] { forms::operatorClick(form(), button); };
        break;
      }
      case 3: {
        const char letter = chance(0.5) ? 'G' : 'V';  // the two video gain buttons
        what = std::string("alt ") + letter;
        press = [this, letter] { forms::operatorAccessKey(form(), letter); };
        break;
      }
      case 4: {
        const int key = pick(kArrows);
        what = "key HScroll1 down " + std::to_string(key);
        press = [this, key] { forms::operatorKeyDown(form(), control("HScroll1"), key, 0); };
        break;
      }
      default: {
        forms::Control& box = control(chance(0.5) ? "Check3" : pick(kButtons));
        what = "click " + box.name;
        press = [this, &box] { forms::operatorClick(form(), box); };
        break;
      }
    }
    const int presses = uniform(1000, 5000);
    ++report.longRuns;
    // Half the bursts run with no tick at all; the others tick after 0.1 % to 5 % of the presses,
    // which is about 250 ticks for 5000 presses at the upper end.
    const double tickShare = chance(0.5) ? 0 : real(0.001, 0.05);
    const std::string of = " of " + std::to_string(presses) + ")";
    for (int i = 1; i <= presses; ++i) {
      // press is passed as an lvalue and merely called, so the same function serves all the
      // presses.
      act(what + " (press " + std::to_string(i) + of, press);
      if (tickShare > 0 && chance(tickShare) && report.ticks < targetTicks) tick();
    }
  }
};

}  // namespace

// 1050 ticks make one minute: 1050 x 800 / 14000 = 60 s. The cast comes first so that the
// divisions keep their fractions.
double SoakReport::consoleMinutes() const {
  return static_cast<double>(ticks) * kSamplesPerTick / kSamplesPerSecond / 60;
}

bool runSoak(ArrayConfiguration configuration, std::uint64_t seed, long ticks, SoakReport& report) {
  Session session(configuration, seed, ticks, report);
  try {
    // Stop needs no handling since fail() has already filled the report; other standard exceptions
    // are put into a similar text below, with the step that was under way.
    session.run();
  } catch (const Stop&) {
  } catch (const std::exception& e) {
    report.failure = "seed " + std::to_string(seed) + ", " + std::string(nameOf(configuration)) + ", step " +
                     std::to_string(report.steps) + ": " + session.current + ": threw " + e.what();
  }
  return report.passed();
}

std::string summaryLine(const SoakReport& r) {
  char minutes[32];
  std::snprintf(minutes, sizeof minutes, "%.1f", r.consoleMinutes());
  return std::string(nameOf(r.configuration)) + ": seed " + std::to_string(r.seed) + ", " +
         std::to_string(r.ticks) + " ticks, " + std::to_string(r.clockTicks) + " clock ticks, " +
         std::to_string(r.minuteTicks) + " minute ticks, " + std::to_string(r.actions) + " actions (" +
         std::to_string(r.longRuns) + " long runs), " + minutes + " min of console time, " +
         std::to_string(r.switchSettings) + "/8 switch settings: " + (r.passed() ? "passed" : "FAILED");
}

}  // namespace vornal::soak
