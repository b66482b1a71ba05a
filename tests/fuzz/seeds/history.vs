history size 4
open conformal
tick 6
expect history.rows 4
print history[0][144] history[3][0]
