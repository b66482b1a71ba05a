/*
 * Turns the lines of a replay file into steps on the open form and keeps the clock that says when
 * a timer's tick is due. One ReadingState runs through all the lines in file order, so a line is
 * checked against what the earlier ones left. The first refused line discards the steps gathered
 * so far and returns its problem alone.
 */
#include "session/replay_steps.h"

#include <algorithm>

#include "scenario/values.h"
#include "session/action_reader.h"
#include "session/contact_line.h"

namespace vornal::session {

using script::CommandRole;
using script::ScriptError;

ReplayStep replayStep(forms::Form& form, const script::ReplayLine& line, ReadingState& state) {
  ReplayStep step{line.number, std::nullopt, nullptr, 0, {}};
  const script::CommandSyntax& command = *line.parsed.command;
  if (command.role == CommandRole::direct) {
    runContactLine(state.contacts, line.parsed.args());
    step.contact.assign(line.parsed.args().begin(), line.parsed.args().end());
  } else if (command.role == CommandRole::timer) {
    step.timer = form.find(command.timer);
    if (!step.timer || step.timer->kind != forms::ControlKind::timer)
      throw ScriptError("the console has no timer " + std::string(command.timer));
    step.ticks = line.ticks;
  } else {
    step.action = readAction(form, line.parsed, state, Voice::replay);
  }
  return step;
}

ReplaySteps replaySteps(const script::ReplayScript& script, forms::Form& form) {
  ReplaySteps out;
  ReadingState state;
  for (const script::ReplayLine& line : script.lines) {
    try {
      out.steps.push_back(replayStep(form, line, state));
    } catch (const ScriptError& e) {
      return {{}, script::replayProblem(script.path, line.number, line.text, e.message())};
    }
  }
  return out;
}

// Timers are told apart by address; one not yet played counts 0.
std::uint64_t ReplayPace::ticksOf(const forms::Control& timer) const {
  for (const Count& c : counts_) {
    if (c.timer == &timer) return c.ticks;
  }
  return 0;
}

ReplayPace::Seconds ReplayPace::due(const forms::Control& timer, Seconds period) const {
  return std::max(last_, period * (static_cast<double>(ticksOf(timer) + 1) / speed_));
}

void ReplayPace::played(const forms::Control& timer, Seconds period) {
  // Taken before the count goes up, or last_ would be the time of the tick after this one.
  last_ = due(timer, period);
  for (Count& c : counts_) {
    if (c.timer == &timer) {
      ++c.ticks;
      return;
    }
  }
  counts_.push_back({&timer, 1});
}

}  // namespace vornal::session
