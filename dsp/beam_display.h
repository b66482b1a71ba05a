// The beam display: one column per display beam, a bar rising from the bottom and the background above it.
#pragma once

namespace vornal {

struct Console;

inline constexpr float kBarBottom = 4800;
inline constexpr float kDisplayTop = 1000;
inline constexpr double kLevelScale = 1500;  // twips per display level unit

// Paints every column from the previous tick's levels, then runs the processing chain (calcolo).
void correlazione(Console& console);

}  // namespace vornal
