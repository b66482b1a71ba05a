# vornal 1.0.0 recording, 2026-12-25T12:00:00Z, screen 1920x1080
seed 7
open circular
clock
tick
focus Check1
clicked Check1
tick
mousedown Command8
tick
mouseup Command8
clicked Command8
select Combo1 "20"
key HScroll1 up 13 0
key HScroll1 down 17 2
key HScroll1 down 37 2
key HScroll1 up 17 0
key HScroll1 up 37 0
mousedown HScroll1 2
mousedown HScroll1 0
alt F
tick
mousedown form 6123.5 5200.25
maxticks 200000
tick
minute
# the state at the close
expect focus HScroll1
expect HScroll1.Value 149
expect Check1.Value 1
expect Check3.Value 1
expect Combo1.ListIndex 2
expect Label1.Caption "  -25"
expect state.videoGain 1363.63635
expect state.pointedBeam 144
expect state.clockSeconds 1
expect state.displayLevel[150] 1.15898263
