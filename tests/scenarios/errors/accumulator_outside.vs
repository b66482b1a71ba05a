# refused at line 4: index 13 outside state.beamAccumulator (0..12)
open conformal
print state.beamAccumulator[12]
print state.beamAccumulator[13]
