// The lines of a file read for the window's replay (scenario/replay_lines.h) as steps on the console's form,
// once the console they name is open: each control found, each value checked.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "desktop/operator_action.h"
#include "forms/form.h"
#include "scenario/replay_lines.h"

namespace vornal::desktop {

// One step of the replay on the console's form: an action, or ticks of a timer.
struct ReplayStep {
  long line = 0;
  std::optional<OperatorAction> action;
  forms::Control* timer = nullptr;
  int ticks = 0;
};

struct ReplaySteps {
  std::vector<ReplayStep> steps;
  std::string problem;  // as ReplayRead's: the first line whose control or value the console has not
};

// The lines as steps on form, each control found and each value checked as the runner checks it; a key's
// and a press's shift state, when the line writes none, is Ctrl while the file holds key 17 down.
ReplaySteps replaySteps(const script::ReplayScript& script, forms::Form& form);

}  // namespace vornal::desktop
