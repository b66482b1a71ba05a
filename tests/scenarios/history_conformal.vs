# The conformal console's history: a row per tick, history[K][C] the level beam C showed K ticks before
# the newest, in noise and in simulation, with the interpolation on and off; a ring of three rows
# that drops the oldest once full. Each level is checked on the console first, then in the history,
# which holds it to the hundredth.
history size 3
open conformal
clock
expect history.rows 0
# noise
tick
expect history.rows 1
expect state.displayLevel[96] 3.0999999
expect state.displayLevel[117] 3.0999999
expect state.displayLevel[138] 3.0999999
expect history[0][96] 3.0999999 ~0.00501
expect history[0][117] 3.0999999 ~0.00501
expect history[0][138] 3.0999999 ~0.00501
# noise
tick
expect history.rows 2
expect state.displayLevel[96] 3.01677585
expect state.displayLevel[117] 3.02514505
expect state.displayLevel[138] 3.01916194
expect history[0][96] 3.01677585 ~0.00501
expect history[0][117] 3.02514505 ~0.00501
expect history[0][138] 3.01916194 ~0.00501
expect history[1][96] 3.0999999 ~0.00501
expect history[1][117] 3.0999999 ~0.00501
expect history[1][138] 3.0999999 ~0.00501
# noise
tick
expect history.rows 3
expect state.displayLevel[96] 2.8853662
expect state.displayLevel[117] 2.86403608
expect state.displayLevel[138] 2.89459181
expect history[0][96] 2.8853662 ~0.00501
expect history[0][117] 2.86403608 ~0.00501
expect history[0][138] 2.89459181 ~0.00501
expect history[1][96] 3.01677585 ~0.00501
expect history[1][117] 3.02514505 ~0.00501
expect history[1][138] 3.01916194 ~0.00501
expect history[2][96] 3.0999999 ~0.00501
expect history[2][117] 3.0999999 ~0.00501
expect history[2][138] 3.0999999 ~0.00501
# noise
tick
expect history.rows 3
expect state.displayLevel[96] 2.81856108
expect state.displayLevel[117] 2.86300015
expect state.displayLevel[138] 2.83213139
expect history[0][96] 2.81856108 ~0.00501
expect history[0][117] 2.86300015 ~0.00501
expect history[0][138] 2.83213139 ~0.00501
expect history[1][96] 2.8853662 ~0.00501
expect history[1][117] 2.86403608 ~0.00501
expect history[1][138] 2.89459181 ~0.00501
expect history[2][96] 3.01677585 ~0.00501
expect history[2][117] 3.02514505 ~0.00501
expect history[2][138] 3.01916194 ~0.00501
# noise, interpolation on
click Check2
tick
expect history.rows 3
expect state.displayLevel[96] 2.7999599
expect state.displayLevel[117] 2.59856105
expect state.displayLevel[138] 2.54735041
expect history[0][96] 2.7999599 ~0.00501
expect history[0][117] 2.59856105 ~0.00501
expect history[0][138] 2.54735041 ~0.00501
expect history[1][96] 2.81856108 ~0.00501
expect history[1][117] 2.86300015 ~0.00501
expect history[1][138] 2.83213139 ~0.00501
expect history[2][96] 2.8853662 ~0.00501
expect history[2][117] 2.86403608 ~0.00501
expect history[2][138] 2.89459181 ~0.00501
tick
expect history.rows 3
expect state.displayLevel[96] 2.79995489
expect state.displayLevel[117] 2.65430832
expect state.displayLevel[138] 2.59174085
expect history[0][96] 2.79995489 ~0.00501
expect history[0][117] 2.65430832 ~0.00501
expect history[0][138] 2.59174085 ~0.00501
expect history[1][96] 2.7999599 ~0.00501
expect history[1][117] 2.59856105 ~0.00501
expect history[1][138] 2.54735041 ~0.00501
expect history[2][96] 2.81856108 ~0.00501
expect history[2][117] 2.86300015 ~0.00501
expect history[2][138] 2.83213139 ~0.00501
# simulation (interpolation still on)
click Check4
tick
expect history.rows 3
expect state.displayLevel[96] 2.996732
expect state.displayLevel[117] 1.75135243
expect state.displayLevel[138] 3.06367564
expect history[0][96] 2.996732 ~0.00501
expect history[0][117] 1.75135243 ~0.00501
expect history[0][138] 3.06367564 ~0.00501
expect history[1][96] 2.79995489 ~0.00501
expect history[1][117] 2.65430832 ~0.00501
expect history[1][138] 2.59174085 ~0.00501
expect history[2][96] 2.7999599 ~0.00501
expect history[2][117] 2.59856105 ~0.00501
expect history[2][138] 2.54735041 ~0.00501
tick
expect history.rows 3
expect state.displayLevel[96] 2.98985553
expect state.displayLevel[117] 1.7580384
expect state.displayLevel[138] 3.06396198
expect history[0][96] 2.98985553 ~0.00501
expect history[0][117] 1.7580384 ~0.00501
expect history[0][138] 3.06396198 ~0.00501
expect history[1][96] 2.996732 ~0.00501
expect history[1][117] 1.75135243 ~0.00501
expect history[1][138] 3.06367564 ~0.00501
expect history[2][96] 2.79995489 ~0.00501
expect history[2][117] 2.65430832 ~0.00501
expect history[2][138] 2.59174085 ~0.00501
# simulation, interpolation off
click Check2
tick
expect history.rows 3
expect state.displayLevel[96] 2.98256946
expect state.displayLevel[117] 1.76465881
expect state.displayLevel[138] 3.0642457
expect history[0][96] 2.98256946 ~0.00501
expect history[0][117] 1.76465881 ~0.00501
expect history[0][138] 3.0642457 ~0.00501
expect history[1][96] 2.98985553 ~0.00501
expect history[1][117] 1.7580384 ~0.00501
expect history[1][138] 3.06396198 ~0.00501
expect history[2][96] 2.996732 ~0.00501
expect history[2][117] 1.75135243 ~0.00501
expect history[2][138] 3.06367564 ~0.00501
tick
expect history.rows 3
expect state.displayLevel[96] 2.97486019
expect state.displayLevel[117] 1.7712146
expect state.displayLevel[138] 3.0645268
expect history[0][96] 2.97486019 ~0.00501
expect history[0][117] 1.7712146 ~0.00501
expect history[0][138] 3.0645268 ~0.00501
expect history[1][96] 2.98256946 ~0.00501
expect history[1][117] 1.76465881 ~0.00501
expect history[1][138] 3.0642457 ~0.00501
expect history[2][96] 2.98985553 ~0.00501
expect history[2][117] 1.7580384 ~0.00501
expect history[2][138] 3.06396198 ~0.00501
