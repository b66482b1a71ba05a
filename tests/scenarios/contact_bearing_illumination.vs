# A strong contact on each preformed beam's own bearing makes that beam the strongest of the illumination
# console's display (state.strongestBeam, the beam F3 names).
open illumination
select Combo2 "RC=0,8"
contact add 1 range 5 bearing 0 course 0 speed 0 level 10
contact set 1 bearing 174.37
tick 80
expect state.strongestBeam 268
contact set 1 bearing 163.12
tick 80
expect state.strongestBeam 260
contact set 1 bearing 191.25
tick 80
expect state.strongestBeam 24
contact set 1 bearing 185.62
tick 80
expect state.strongestBeam 20
contact set 1 bearing 180
tick 80
expect state.strongestBeam 272
contact set 1 bearing 275.62
tick 80
expect state.strongestBeam 84
contact set 1 bearing 286.87
tick 80
expect state.strongestBeam 92
contact set 1 bearing 298.12
tick 80
expect state.strongestBeam 100
contact set 1 bearing 309.37
tick 80
expect state.strongestBeam 108
contact set 1 bearing 320.62
tick 80
expect state.strongestBeam 116
contact set 1 bearing 331.87
tick 80
expect state.strongestBeam 124
contact set 1 bearing 343.12
tick 80
expect state.strongestBeam 132
contact set 1 bearing 354.37
tick 80
expect state.strongestBeam 140
contact set 1 bearing 5.62
tick 80
expect state.strongestBeam 148
contact set 1 bearing 16.87
tick 80
expect state.strongestBeam 156
contact set 1 bearing 28.12
tick 80
expect state.strongestBeam 164
contact set 1 bearing 39.37
tick 80
expect state.strongestBeam 172
contact set 1 bearing 50.62
tick 80
expect state.strongestBeam 180
contact set 1 bearing 61.87
tick 80
expect state.strongestBeam 188
contact set 1 bearing 73.12
tick 80
expect state.strongestBeam 196
contact set 1 bearing 84.37
tick 80
expect state.strongestBeam 204
