# The 60 s timer empties both range readouts, also when they are already empty.
open conformal
clock
tick
click Command1
expect Label7.Caption "  24,7"
expect Label9.Caption "  24,7"
minute
expect Label7.Caption ""
expect Label9.Caption ""
minute
expect Label7.Caption ""
