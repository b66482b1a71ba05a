// The pace of the sampling: the integrator takes 14 000 samples a second, 800 of them in each processing
// tick, so a tick stands for 800 / 14 000 s of signal.
#pragma once

namespace vornal {

inline constexpr int kSamplesPerTick = 800;
inline constexpr double kSamplesPerSecond = 14000;

}  // namespace vornal
