# With "&Ins. Aut." on, the pointing follows a contact crossing 1 km ahead at 20 knots, 0.59 degrees a
# second at first: within one preformed beam (8 display beams) of its true bearing. The circular console.
open circular
select Combo2 "RC=0,1"
scroll HScroll1 148
contact add 1 range 1 bearing 5 course 90 speed 20 level 10
tick 20
click Check1
tick 300
expect contact[1].bearing 15.448 ~0.01
expect state.pointedBeam 156 ~8
tick 300
expect contact[1].bearing 24.390 ~0.01
expect state.pointedBeam 164 ~8
tick 300
expect contact[1].bearing 32.230 ~0.01
expect state.pointedBeam 170 ~8
tick 300
expect contact[1].bearing 38.921 ~0.01
expect state.pointedBeam 175 ~8
tick 300
expect contact[1].bearing 44.554 ~0.01
expect state.pointedBeam 180 ~8
