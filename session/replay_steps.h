// The lines of a file read for the window's replay (scenario/replay_lines.h) as steps on the console's form,
// once the console they name is open: each control found, each value checked.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "forms/form.h"
#include "scenario/replay_lines.h"
#include "session/action_reader.h"
#include "session/operator_action.h"

namespace vornal::session {

// One step of the replay on the console's form: an action, ticks of a timer, or a contact line's words after
// "contact" (runContactLine), checked against the contacts the lines before it left.
struct ReplayStep {
  long line = 0;
  std::optional<OperatorAction> action;
  forms::Control* timer = nullptr;
  int ticks = 0;
  std::vector<script::Token> contact;
};

struct ReplaySteps {
  std::vector<ReplayStep> steps;
  std::string problem;  // as ReplayRead's: the first line whose control or value the console has not
};

// One line as its step on form, each control found and each value checked as the runner checks it; raises
// ScriptError for what the console has not. state: what the file's lines before it left, and after.
ReplayStep replayStep(forms::Form& form, const script::ReplayLine& line, ReadingState& state);

// The lines as steps on form, each control found and each value checked as the runner checks it; a key's
// and a press's shift state, when the line writes none, is Ctrl while the file holds key 17 down.
ReplaySteps replaySteps(const script::ReplayScript& script, forms::Form& form);

// The replay's clock: when each tick is due, as time from the replay's start, at speed times the real pace.
// A timer's n-th tick is due n of its periods from the start, but never before the step played last: the
// file's order rules, so a clock line after a hundred ticks comes with the hundredth tick, not a second in.
class ReplayPace {
 public:
  using Seconds = std::chrono::duration<double>;
  explicit ReplayPace(double speed) : speed_(speed) {}

  // The next tick of the timer of this period (the timer's own count, from one).
  Seconds due(const forms::Control& timer, Seconds period) const;
  // That tick has been played.
  void played(const forms::Control& timer, Seconds period);

 private:
  struct Count {
    const forms::Control* timer;
    std::uint64_t ticks;
  };
  std::uint64_t ticksOf(const forms::Control& timer) const;

  double speed_;
  Seconds last_{0};
  std::vector<Count> counts_;
};

}  // namespace vornal::session
