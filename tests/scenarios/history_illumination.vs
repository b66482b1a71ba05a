# The illumination console's history: a row per tick, history[K][C] the level beam C showed K ticks before
# the newest, in noise and in simulation, with the interpolation on and off; a ring of three rows
# that drops the oldest once full. Each level is checked on the console first, then in the history,
# which holds it to the hundredth.
history size 3
open illumination
clock
expect history.rows 0
# noise
tick
expect history.rows 1
expect state.displayLevel[84] 3.0999999
expect state.displayLevel[105] 3.0999999
expect state.displayLevel[126] 3.0999999
expect history[0][84] 3.0999999 ~0.00501
expect history[0][105] 3.0999999 ~0.00501
expect history[0][126] 3.0999999 ~0.00501
# noise
tick
expect history.rows 2
expect state.displayLevel[84] 3.05223632
expect state.displayLevel[105] 3.0228405
expect state.displayLevel[126] 3.04174995
expect history[0][84] 3.05223632 ~0.00501
expect history[0][105] 3.0228405 ~0.00501
expect history[0][126] 3.04174995 ~0.00501
expect history[1][84] 3.0999999 ~0.00501
expect history[1][105] 3.0999999 ~0.00501
expect history[1][126] 3.0999999 ~0.00501
# noise
tick
expect history.rows 3
expect state.displayLevel[84] 2.90461159
expect state.displayLevel[105] 2.89438081
expect state.displayLevel[126] 2.89069605
expect history[0][84] 2.90461159 ~0.00501
expect history[0][105] 2.89438081 ~0.00501
expect history[0][126] 2.89069605 ~0.00501
expect history[1][84] 3.05223632 ~0.00501
expect history[1][105] 3.0228405 ~0.00501
expect history[1][126] 3.04174995 ~0.00501
expect history[2][84] 3.0999999 ~0.00501
expect history[2][105] 3.0999999 ~0.00501
expect history[2][126] 3.0999999 ~0.00501
# noise
tick
expect history.rows 3
expect state.displayLevel[84] 2.8446703
expect state.displayLevel[105] 2.89669442
expect state.displayLevel[126] 2.82654977
expect history[0][84] 2.8446703 ~0.00501
expect history[0][105] 2.89669442 ~0.00501
expect history[0][126] 2.82654977 ~0.00501
expect history[1][84] 2.90461159 ~0.00501
expect history[1][105] 2.89438081 ~0.00501
expect history[1][126] 2.89069605 ~0.00501
expect history[2][84] 3.05223632 ~0.00501
expect history[2][105] 3.0228405 ~0.00501
expect history[2][126] 3.04174995 ~0.00501
# noise, interpolation on
click Check2
tick
expect history.rows 3
expect state.displayLevel[84] 2.6732707
expect state.displayLevel[105] 2.53790998
expect state.displayLevel[126] 2.52675819
expect history[0][84] 2.6732707 ~0.00501
expect history[0][105] 2.53790998 ~0.00501
expect history[0][126] 2.52675819 ~0.00501
expect history[1][84] 2.8446703 ~0.00501
expect history[1][105] 2.89669442 ~0.00501
expect history[1][126] 2.82654977 ~0.00501
expect history[2][84] 2.90461159 ~0.00501
expect history[2][105] 2.89438081 ~0.00501
expect history[2][126] 2.89069605 ~0.00501
tick
expect history.rows 3
expect state.displayLevel[84] 2.66996098
expect state.displayLevel[105] 2.52395868
expect state.displayLevel[126] 2.54367614
expect history[0][84] 2.66996098 ~0.00501
expect history[0][105] 2.52395868 ~0.00501
expect history[0][126] 2.54367614 ~0.00501
expect history[1][84] 2.6732707 ~0.00501
expect history[1][105] 2.53790998 ~0.00501
expect history[1][126] 2.52675819 ~0.00501
expect history[2][84] 2.8446703 ~0.00501
expect history[2][105] 2.89669442 ~0.00501
expect history[2][126] 2.82654977 ~0.00501
# simulation (interpolation still on)
click Check4
tick
expect history.rows 3
expect state.displayLevel[84] 2.16358066
expect state.displayLevel[105] 2.92957377
expect state.displayLevel[126] 2.04149103
expect history[0][84] 2.16358066 ~0.00501
expect history[0][105] 2.92957377 ~0.00501
expect history[0][126] 2.04149103 ~0.00501
expect history[1][84] 2.66996098 ~0.00501
expect history[1][105] 2.52395868 ~0.00501
expect history[1][126] 2.54367614 ~0.00501
expect history[2][84] 2.6732707 ~0.00501
expect history[2][105] 2.53790998 ~0.00501
expect history[2][126] 2.52675819 ~0.00501
tick
expect history.rows 3
expect state.displayLevel[84] 2.13288331
expect state.displayLevel[105] 2.92848206
expect state.displayLevel[126] 2.04659534
expect history[0][84] 2.13288331 ~0.00501
expect history[0][105] 2.92848206 ~0.00501
expect history[0][126] 2.04659534 ~0.00501
expect history[1][84] 2.16358066 ~0.00501
expect history[1][105] 2.92957377 ~0.00501
expect history[1][126] 2.04149103 ~0.00501
expect history[2][84] 2.66996098 ~0.00501
expect history[2][105] 2.52395868 ~0.00501
expect history[2][126] 2.54367614 ~0.00501
# simulation, interpolation off
click Check2
tick
expect history.rows 3
expect state.displayLevel[84] 2.11398768
expect state.displayLevel[105] 2.92666531
expect state.displayLevel[126] 2.05164933
expect history[0][84] 2.11398768 ~0.00501
expect history[0][105] 2.92666531 ~0.00501
expect history[0][126] 2.05164933 ~0.00501
expect history[1][84] 2.13288331 ~0.00501
expect history[1][105] 2.92848206 ~0.00501
expect history[1][126] 2.04659534 ~0.00501
expect history[2][84] 2.16358066 ~0.00501
expect history[2][105] 2.92957377 ~0.00501
expect history[2][126] 2.04149103 ~0.00501
tick
expect history.rows 3
expect state.displayLevel[84] 2.10760832
expect state.displayLevel[105] 2.92389703
expect state.displayLevel[126] 2.05665421
expect history[0][84] 2.10760832 ~0.00501
expect history[0][105] 2.92389703 ~0.00501
expect history[0][126] 2.05665421 ~0.00501
expect history[1][84] 2.11398768 ~0.00501
expect history[1][105] 2.92666531 ~0.00501
expect history[1][126] 2.05164933 ~0.00501
expect history[2][84] 2.13288331 ~0.00501
expect history[2][105] 2.92848206 ~0.00501
expect history[2][126] 2.04659534 ~0.00501
