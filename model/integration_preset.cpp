/*
 * Copies a preset's four numeric settings into the console state in one go, leaving its list entry
 * and caption unused.
 */
#include "model/integration_preset.h"

#include "model/console_state.h"

namespace vornal {

void applyIntegrationPreset(ConsoleState& state, const IntegrationPreset& preset) {
  state.integrationFactor = preset.integrationFactor;
  state.rcSeconds = preset.rcSeconds;
  state.videoGain = preset.videoGain;
  state.fzLevel = preset.fzLevel;
}

}  // namespace vornal
