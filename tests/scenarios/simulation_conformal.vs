# "&Simul." on in the conformal console: the parameters of RC=0,1 without touching the list, the three
# targets, the simulated S/N readout, then "In&terp." on top of it.
open conformal
clock
tick
click Check4
expect Check4.BackColor &H000000FF
expect focus HScroll1
expect state.videoGain 1500
expect state.fzLevel 2500
expect state.rcSeconds 0.100000001
expect Combo2.Text "RC=0,05"
expect Label3.Caption "  0,05 "
tick 2
expect Combo2.Enabled False
# One off tick advanced the state once, then two on ticks.
expect state.simTickCount 3
expect state.simTargetPosition 10.09 ~1e-9
expect state.simFadeClock 0.15 ~1e-9
# No target at 144: the ripple on 3.1, and -25 dB after three blanks.
expect Label1.Caption "   -25"
expect state.displayLevel[0] 3.0999999
expect state.displayLevel[193] 3.0999999
# The fading target at 120 and the fixed one at 180.
scroll HScroll1 120
tick 2
expect state.displayLevel[120] 1.62589204
expect Label1.Caption "  +8"
# snrDb holds the readout's own estimate at the end of the tick.
expect state.snrDb -25
scroll HScroll1 180
tick 2
expect Label1.Caption "   -6"
click Command1
expect Label7.Caption "nulla"
expect Label9.Caption "nulla"
click Check2
expect Check2.BackColor &H00FFFF00
expect Label1.Caption " *** "
tick
expect Label1.Caption " *** "
expect state.displayLevel[120] 1.62589204 ~0.05
click Check2
click Check4
expect Check4.BackColor &H00C0C0C0
tick
expect Combo2.Enabled True
