# refused at line 5: index 301 outside state.displayLevel (0..300)
open conformal
tick
print state.displayLevel[300]
print state.displayLevel[301]
