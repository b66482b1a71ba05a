# The README's first history picture: a contact crossing the conformal console's whole sector, from 300
# degrees 1 km off to 60 degrees, on course 90 at 25 knots, 0,5 km off at its closest (dead ahead, after
# 67 s); its ratio per hydrophone is the sonar equation's at sea state 0 with spherical spreading.
open conformal
select Combo2 "RC=0,8"
contact add 1 range 1 bearing 300 course 90 speed 25
tick 1178
expect contact[1].range 0.5 ~0.001
tick 1222
expect contact[1].bearing 61 ~1
