# The circular console keeps its target moving while "&Simul." is off; "In&terp." reads " nullo".
open circular
clock
tick 10
expect state.simTickCount 10
expect state.simFadeClock 0.05 ~1e-12
click Check4
tick
expect state.simTickCount 11
expect state.simTargetPosition 11.1 ~1e-9
click Check2
expect Label1.Caption " nullo"
tick
expect Label1.Caption " nullo"
click Check2
tick
expect Label1.Caption "   -25"
