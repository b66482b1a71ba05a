# The range calculator of the conformal console, from its defaults through each list.
open conformal
clock
tick
set state.snrDb -25
mousedown Command1
expect Command1.BackColor &H00FFFF00
mouseup Command1
expect Command1.BackColor &H00C0C0C0
expect focus Command1
click Command1
expect Label7.Caption "  24,7"
expect Label9.Caption "  24,7"
expect focus HScroll1
expect state.targetNoiseLevel 27
expect state.spreadingCoefficient 20
set state.snrDb 0
click Command1
expect Label7.Caption "  15,8"
set state.snrDb 10
click Command1
expect Label7.Caption "  5,7"
set state.snrDb -25
select Combo1 "25"
expect state.targetNoiseLevel 51
expect Label7.Caption "  5,7"
click Command1
expect Label7.Caption "  <.5 "
expect Label9.Caption "  110,"
select Combo1 "10"
select Combo4 "Sf/C"
expect state.spreadingCoefficient 10
expect Frame6.BackColor &H8000000F
click Command1
expect Label7.Caption "  <.5 "
expect Label9.Caption "  90,1"
select Combo4 "Sfer."
select Combo3 "5"
expect state.seaState 5
click Command1
expect Label7.Caption "  1,9"
expect Label9.Caption "  1,9"
