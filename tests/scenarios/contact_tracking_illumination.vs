# With "&Ins. Aut." on, the pointing follows a contact crossing 1 km ahead at 20 knots, 0.59 degrees a
# second at first: within one preformed beam (8 display beams) of its true bearing. The illumination console.
open illumination
select Combo2 "RC=0,1"
scroll HScroll1 148
contact add 1 range 1 bearing 5.62 course 90 speed 20 level 10
tick 20
click Check1
tick 300
expect contact[1].bearing 16.037 ~0.01
expect state.pointedBeam 155 ~8
tick 300
expect contact[1].bearing 24.924 ~0.01
expect state.pointedBeam 162 ~8
tick 300
expect contact[1].bearing 32.697 ~0.01
expect state.pointedBeam 167 ~8
tick 300
expect contact[1].bearing 39.323 ~0.01
expect state.pointedBeam 172 ~8
tick 300
expect contact[1].bearing 44.896 ~0.01
expect state.pointedBeam 176 ~8
