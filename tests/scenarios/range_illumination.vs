# The illumination console: sea state 3, speed 15 and RC=0,2 give 13 on both readouts.
open illumination
clock
tick
select Combo3 "3"
select Combo1 "15"
select Combo2 "RC=0,2"
set state.snrDb -25
click Command1
expect Label7.Caption "  13"
expect Label9.Caption "  13"
select Combo2 "RC=0,8"
select Combo3 "1"
set state.seaState 0
select Combo1 "10"
click Command1
expect Label7.Caption "  39,6"
expect Label9.Caption "  39,6"
