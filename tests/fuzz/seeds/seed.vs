seed 7
open circular
tick 3
print state.snrDb
