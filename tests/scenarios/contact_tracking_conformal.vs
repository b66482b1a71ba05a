# With "&Ins. Aut." on, the pointing follows a contact crossing 1 km ahead at 20 knots, 0.59 degrees a
# second at first: within one preformed beam (8 display beams) of its true bearing. The conformal console.
open conformal
select Combo2 "RC=0,1"
scroll HScroll1 144
contact add 1 range 1 bearing 0 course 90 speed 20 level 10
tick 20
click Check1
tick 300
expect contact[1].bearing 10.655 ~0.01
expect state.pointedBeam 153 ~8
tick 300
expect contact[1].bearing 20.028 ~0.01
expect state.pointedBeam 160 ~8
tick 300
expect contact[1].bearing 28.409 ~0.01
expect state.pointedBeam 167 ~8
tick 300
expect contact[1].bearing 35.651 ~0.01
expect state.pointedBeam 173 ~8
tick 300
expect contact[1].bearing 41.786 ~0.01
expect state.pointedBeam 177 ~8
