# The circular console's larger array: both ranges 36,8 on its start-up preset.
open circular
clock
tick
set state.snrDb -25
click Command1
expect Label7.Caption "  36,8"
expect Label9.Caption "  36,8"
click Check2
click Command1
expect Label7.Caption "nulla"
expect Label9.Caption "nulla"
