# A strong contact on each preformed beam's own bearing makes that beam the strongest of the conformal
# console's display (state.strongestBeam, the beam F3 names).
# Not the edge beams, whose tables look a little outside the sector: beam 1 (display beam 96, 300 degrees),
# whose pairs are centred at 290-295, is outdone at 300 by beam 2 (310); beam 13 (display beam 192, 60
# degrees), centred at 65-70, is outdone at 60 by beam 12 (50), which has a pair centred at 55.
open conformal
select Combo2 "RC=0,8"
contact add 1 range 5 bearing 0 course 0 speed 0 level 10
contact set 1 bearing 310
tick 80
expect state.strongestBeam 104
contact set 1 bearing 320
tick 80
expect state.strongestBeam 112
contact set 1 bearing 330
tick 80
expect state.strongestBeam 120
contact set 1 bearing 340
tick 80
expect state.strongestBeam 128
contact set 1 bearing 350
tick 80
expect state.strongestBeam 136
contact set 1 bearing 0
tick 80
expect state.strongestBeam 144
contact set 1 bearing 10
tick 80
expect state.strongestBeam 152
contact set 1 bearing 20
tick 80
expect state.strongestBeam 160
contact set 1 bearing 30
tick 80
expect state.strongestBeam 168
contact set 1 bearing 40
tick 80
expect state.strongestBeam 176
contact set 1 bearing 50
tick 80
expect state.strongestBeam 184
