# The circular console's history: a row per tick, history[K][C] the level beam C showed K ticks before
# the newest, in noise and in simulation, with the interpolation on and off; a ring of three rows
# that drops the oldest once full. Each level is checked on the console first, then in the history,
# which holds it to the hundredth.
history size 3
open circular
clock
expect history.rows 0
# noise
tick
expect history.rows 1
expect state.displayLevel[0] 3.0999999
expect state.displayLevel[21] 3.0999999
expect state.displayLevel[48] 3.0999999
expect history[0][0] 3.0999999 ~0.00501
expect history[0][21] 3.0999999 ~0.00501
expect history[0][48] 3.0999999 ~0.00501
# noise
tick
expect history.rows 2
expect state.displayLevel[0] 3.0999999
expect state.displayLevel[21] 3.0999999
expect state.displayLevel[48] 3.0999999
expect history[0][0] 3.0999999 ~0.00501
expect history[0][21] 3.0999999 ~0.00501
expect history[0][48] 3.0999999 ~0.00501
expect history[1][0] 3.0999999 ~0.00501
expect history[1][21] 3.0999999 ~0.00501
expect history[1][48] 3.0999999 ~0.00501
# noise
tick
expect history.rows 3
expect state.displayLevel[0] 3.0999999
expect state.displayLevel[21] 3.0999999
expect state.displayLevel[48] 3.0999999
expect history[0][0] 3.0999999 ~0.00501
expect history[0][21] 3.0999999 ~0.00501
expect history[0][48] 3.0999999 ~0.00501
expect history[1][0] 3.0999999 ~0.00501
expect history[1][21] 3.0999999 ~0.00501
expect history[1][48] 3.0999999 ~0.00501
expect history[2][0] 3.0999999 ~0.00501
expect history[2][21] 3.0999999 ~0.00501
expect history[2][48] 3.0999999 ~0.00501
# noise
tick
expect history.rows 3
expect state.displayLevel[0] 3.09816432
expect state.displayLevel[21] 3.08138633
expect state.displayLevel[48] 3.0982461
expect history[0][0] 3.09816432 ~0.00501
expect history[0][21] 3.08138633 ~0.00501
expect history[0][48] 3.0982461 ~0.00501
expect history[1][0] 3.0999999 ~0.00501
expect history[1][21] 3.0999999 ~0.00501
expect history[1][48] 3.0999999 ~0.00501
expect history[2][0] 3.0999999 ~0.00501
expect history[2][21] 3.0999999 ~0.00501
expect history[2][48] 3.0999999 ~0.00501
# noise, interpolation on
click Check2
tick
expect history.rows 3
expect state.displayLevel[0] 3.03427529
expect state.displayLevel[21] 2.71101189
expect state.displayLevel[48] 2.70868778
expect history[0][0] 3.03427529 ~0.00501
expect history[0][21] 2.71101189 ~0.00501
expect history[0][48] 2.70868778 ~0.00501
expect history[1][0] 3.09816432 ~0.00501
expect history[1][21] 3.08138633 ~0.00501
expect history[1][48] 3.0982461 ~0.00501
expect history[2][0] 3.0999999 ~0.00501
expect history[2][21] 3.0999999 ~0.00501
expect history[2][48] 3.0999999 ~0.00501
tick
expect history.rows 3
expect state.displayLevel[0] 3.01756024
expect state.displayLevel[21] 2.67729592
expect state.displayLevel[48] 2.6472652
expect history[0][0] 3.01756024 ~0.00501
expect history[0][21] 2.67729592 ~0.00501
expect history[0][48] 2.6472652 ~0.00501
expect history[1][0] 3.03427529 ~0.00501
expect history[1][21] 2.71101189 ~0.00501
expect history[1][48] 2.70868778 ~0.00501
expect history[2][0] 3.09816432 ~0.00501
expect history[2][21] 3.08138633 ~0.00501
expect history[2][48] 3.0982461 ~0.00501
# simulation (interpolation still on)
click Check4
tick
expect history.rows 3
expect state.displayLevel[0] 3.07948208
expect state.displayLevel[21] 1.11945641
expect state.displayLevel[48] 3.09391236
expect history[0][0] 3.07948208 ~0.00501
expect history[0][21] 1.11945641 ~0.00501
expect history[0][48] 3.09391236 ~0.00501
expect history[1][0] 3.01756024 ~0.00501
expect history[1][21] 2.67729592 ~0.00501
expect history[1][48] 2.6472652 ~0.00501
expect history[2][0] 3.03427529 ~0.00501
expect history[2][21] 2.71101189 ~0.00501
expect history[2][48] 2.70868778 ~0.00501
tick
expect history.rows 3
expect state.displayLevel[0] 3.0811727
expect state.displayLevel[21] 1.12344599
expect state.displayLevel[48] 3.0937233
expect history[0][0] 3.0811727 ~0.00501
expect history[0][21] 1.12344599 ~0.00501
expect history[0][48] 3.0937233 ~0.00501
expect history[1][0] 3.07948208 ~0.00501
expect history[1][21] 1.11945641 ~0.00501
expect history[1][48] 3.09391236 ~0.00501
expect history[2][0] 3.01756024 ~0.00501
expect history[2][21] 2.67729592 ~0.00501
expect history[2][48] 2.6472652 ~0.00501
# simulation, interpolation off
click Check2
tick
expect history.rows 3
expect state.displayLevel[0] 3.08273816
expect state.displayLevel[21] 1.12901807
expect state.displayLevel[48] 3.09351468
expect history[0][0] 3.08273816 ~0.00501
expect history[0][21] 1.12901807 ~0.00501
expect history[0][48] 3.09351468 ~0.00501
expect history[1][0] 3.0811727 ~0.00501
expect history[1][21] 1.12344599 ~0.00501
expect history[1][48] 3.0937233 ~0.00501
expect history[2][0] 3.07948208 ~0.00501
expect history[2][21] 1.11945641 ~0.00501
expect history[2][48] 3.09391236 ~0.00501
tick
expect history.rows 3
expect state.displayLevel[0] 3.08418584
expect state.displayLevel[21] 1.1361593
expect state.displayLevel[48] 3.09328485
expect history[0][0] 3.08418584 ~0.00501
expect history[0][21] 1.1361593 ~0.00501
expect history[0][48] 3.09328485 ~0.00501
expect history[1][0] 3.08273816 ~0.00501
expect history[1][21] 1.12901807 ~0.00501
expect history[1][48] 3.09351468 ~0.00501
expect history[2][0] 3.0811727 ~0.00501
expect history[2][21] 1.12344599 ~0.00501
expect history[2][48] 3.0937233 ~0.00501
