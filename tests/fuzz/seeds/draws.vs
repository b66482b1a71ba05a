draws 0.25 0.5 0.75
open conformal
tick
draws cycle 0.1 0.9
tick 2
draws off
tick
print state.beamAccumulator[0]
