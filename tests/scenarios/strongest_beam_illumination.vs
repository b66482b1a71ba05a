# The beam the strongest-beam question (F3) names, as the runner reads it: none while the display shows no
# bar, then the beam of the simulated target, inside the sector.
open illumination
tick 10
expect state.strongestBeam -1
clock
click Check4
tick 60
expect state.strongestBeam 121
