// The five integration presets of the list "Integra&zione".
#pragma once

#include <array>
#include <string_view>

namespace vornal {

struct ConsoleState;

struct IntegrationPreset {
  std::string_view entry;  // the list entry that selects it
  float rcSeconds;
  double integrationFactor;
  float videoGain;
  float fzLevel;
  std::string_view caption;  // shown in Label3
};

inline constexpr std::array<IntegrationPreset, 5> kIntegrationPresets = {{
    {"RC=0,05", 0.05f, 0.9985714, 750.0f, 1200.0f, "  0,05 "},
    {"RC=0,1", 0.1f, 0.9992857, 1500.0f, 2500.0f, "  0,1"},
    {"RC=0,2", 0.2f, 0.9996428, 3000.0f, 5000.0f, "  0,2"},
    {"RC=0,4", 0.4f, 0.9998214, 6000.0f, 10000.0f, "  0,4"},
    {"RC=0,8", 0.8f, 0.999910714, 12000.0f, 20000.0f, "  0,8"},
}};

inline constexpr int kPresetRc01 = 1;  // the preset the simulation switches to

void applyIntegrationPreset(ConsoleState& state, const IntegrationPreset& preset);

}  // namespace vornal
