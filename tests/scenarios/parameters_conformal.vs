# The parameter controls of the conformal console: presets, video gain, Fz steps, exclusion and restore.
open conformal
clock
tick
select Combo2 "RC=0,2"
expect state.rcSeconds 0.200000003
expect state.integrationFactor 0.99964280000000005
expect state.videoGain 3000
expect state.fzLevel 5000
expect Label3.Caption "  0,2"
expect focus HScroll1
expect Frame6.BackColor &H00FFFF00
focus Combo2
expect Frame6.BackColor &H8000000F
select Combo2 "RC=0,05"
expect Label3.Caption "  0,05 "
expect state.videoGain 750

# Video gain: one single rounding a press; the button stays cyan after a click until a release.
click Command8
click Command8
click Command8
expect state.videoGain 563.486084
expect Command8.BackColor &H00FFFF00
key Command8 up 71
expect Command8.BackColor &H00C0C0C0
expect focus HScroll1
click Command7
expect state.videoGain 619.834717
mousedown Command7
expect Command7.BackColor &H00FFFF00
expect focus Command7
mouseup Command7
expect Command7.BackColor &H00C0C0C0
expect focus HScroll1

# Fz steps, exclusion and inclusion at RC=0,2.
select Combo2 "RC=0,2"
click Command2
expect state.fzLevel 4761.90479
click Command2
expect state.fzLevel 4535.14746
expect Command2.BackColor &H00FFFF00
click Check3
expect Check3.Caption "&Fz escluso"
expect Check3.BackColor &H00FFFF00
expect state.fzLevel 0
click Command3
expect state.fzLevel 0
click Check3
expect Check3.Caption "&Fz "
expect Check3.BackColor &H00C0C0C0
expect state.fzLevel 5000
# A preset choice includes the bias again.
click Check3
select Combo2 "RC=0,4"
expect Check3.Value 0
expect Check3.Caption "&Fz "
expect state.fzLevel 10000

# Restore the start-up parameters.
click Check3
click Command8
click Command4
expect state.rcSeconds 0.0500000007
expect state.videoGain 750
expect state.fzLevel 1200
expect Label3.Caption "  0,05 "
expect Combo2.Text "RC=0,05"
expect Check3.Value 0
expect Check3.Caption "&Fz "
expect Check3.BackColor &H00C0C0C0
expect Command4.BackColor &H00FFFF00
