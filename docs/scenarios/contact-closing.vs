# The README's second history picture: a contact closing on the conformal console from beyond the range
# calculator's prediction until it shows. Sea state 1, spherical spreading, 10 knots, RC=0,8: R.Port. is
# 8,69 km. The contact starts dead ahead at 10 km and closes at 10 knots on course 180, to 1 km.
open conformal
select Combo2 "RC=0,8"
select Combo3 "1"
clock
tick
set state.snrDb -25
click Command1
expect Label9.Caption "  8,69"
contact add 1 range 10 bearing 0 course 180 speed 10
tick 4457
expect contact[1].range 8.69 ~0.01
tick 26162
expect contact[1].range 1 ~0.01
