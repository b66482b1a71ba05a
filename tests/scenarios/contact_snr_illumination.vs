# The S/N readout on a contact's beam reads the ratio each hydrophone hears, L dB, at the longest time
# constant; without a contact it reads the noise's value. The illumination console, its beam 148 at 5.62 degrees.
open illumination
select Combo2 "RC=0,8"
scroll HScroll1 148
tick 60
expect state.snrDb -24 ~2
contact add 1 range 5 bearing 5.62 course 0 speed 0 level -10
contact set 1 level -10
tick 60
expect state.snrDb -10 ~1
tick 7
expect state.snrDb -10 ~1
contact set 1 level -5
tick 60
expect state.snrDb -5 ~1
tick 7
expect state.snrDb -5 ~1
contact set 1 level 0
tick 60
expect state.snrDb 0 ~1
tick 7
expect state.snrDb 0 ~1
contact set 1 level 5
tick 60
expect state.snrDb 5 ~1
tick 7
expect state.snrDb 5 ~1
contact set 1 level 10
tick 60
expect state.snrDb 10 ~1
tick 7
expect state.snrDb 10 ~1
contact remove 1
tick 80
expect state.snrDb -24 ~2
