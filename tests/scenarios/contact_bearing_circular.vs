# A strong contact on each preformed beam's own bearing makes that beam the strongest of the circular
# console's display (state.strongestBeam, the beam F3 names).
open circular
select Combo2 "RC=0,8"
contact add 1 range 5 bearing 0 course 0 speed 0 level 10
contact set 1 bearing 175
tick 80
expect state.strongestBeam 284
contact set 1 bearing 185
tick 80
expect state.strongestBeam 4
contact set 1 bearing 195
tick 80
expect state.strongestBeam 12
contact set 1 bearing 205
tick 80
expect state.strongestBeam 20
contact set 1 bearing 215
tick 80
expect state.strongestBeam 28
contact set 1 bearing 225
tick 80
expect state.strongestBeam 36
contact set 1 bearing 235
tick 80
expect state.strongestBeam 44
contact set 1 bearing 245
tick 80
expect state.strongestBeam 52
contact set 1 bearing 255
tick 80
expect state.strongestBeam 60
contact set 1 bearing 265
tick 80
expect state.strongestBeam 68
contact set 1 bearing 275
tick 80
expect state.strongestBeam 76
contact set 1 bearing 285
tick 80
expect state.strongestBeam 84
contact set 1 bearing 295
tick 80
expect state.strongestBeam 92
contact set 1 bearing 305
tick 80
expect state.strongestBeam 100
contact set 1 bearing 315
tick 80
expect state.strongestBeam 108
contact set 1 bearing 325
tick 80
expect state.strongestBeam 116
contact set 1 bearing 335
tick 80
expect state.strongestBeam 124
contact set 1 bearing 345
tick 80
expect state.strongestBeam 132
contact set 1 bearing 355
tick 80
expect state.strongestBeam 140
contact set 1 bearing 5
tick 80
expect state.strongestBeam 148
contact set 1 bearing 15
tick 80
expect state.strongestBeam 156
contact set 1 bearing 25
tick 80
expect state.strongestBeam 164
contact set 1 bearing 35
tick 80
expect state.strongestBeam 172
contact set 1 bearing 45
tick 80
expect state.strongestBeam 180
contact set 1 bearing 55
tick 80
expect state.strongestBeam 188
contact set 1 bearing 65
tick 80
expect state.strongestBeam 196
contact set 1 bearing 75
tick 80
expect state.strongestBeam 204
contact set 1 bearing 85
tick 80
expect state.strongestBeam 212
contact set 1 bearing 95
tick 80
expect state.strongestBeam 220
contact set 1 bearing 105
tick 80
expect state.strongestBeam 228
contact set 1 bearing 115
tick 80
expect state.strongestBeam 236
contact set 1 bearing 125
tick 80
expect state.strongestBeam 244
contact set 1 bearing 135
tick 80
expect state.strongestBeam 252
contact set 1 bearing 145
tick 80
expect state.strongestBeam 260
contact set 1 bearing 155
tick 80
expect state.strongestBeam 268
contact set 1 bearing 165
tick 80
expect state.strongestBeam 276
