# "In&terp." in the illumination console replaces the levels of 84..204 only.
open illumination
clock
tick 20
set state.displayLevel[250] 3.1400001
click Check2
expect Check2.BackColor &H00FFFF00
expect Label1.Caption " *** "
expect state.displayLevel[250] 3.1400001
expect state.snrDb -25
click Check2
expect Check2.BackColor &H00C0C0C0
# Off again, the readout is the plain one: the pointed beam 144 lies between the preformed beams of
# accumulators 12 and 13, whose huge raw values drive u to its clamp.
set state.beamAccumulator[12] 1000000
set state.beamAccumulator[13] 1000000
tick
expect Label1.Caption "  +48"
