maxticks 20
open circular
tick 15
clock 4
minute
print state.clockSeconds
