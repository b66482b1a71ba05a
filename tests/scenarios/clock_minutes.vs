# Minute k is shown from the 60 k-th clock tick; red from minute 60 on.
open conformal
clock 59
expect Label6.Caption "   0'"
expect Label6.BackColor &H00FFFFFF
clock
expect Label6.Caption "   1'"
clock 59
expect Label6.Caption "   1'"
clock
expect Label6.Caption "   2'"
clock 3479
expect Label6.Caption "   59'"
expect Label6.BackColor &H00FFFFFF
clock
expect Label6.Caption "   60'"
expect Label6.BackColor &H000000FF
clock 60
expect Label6.Caption "   61'"
expect Label6.BackColor &H000000FF
# The start-up parameters ran once, at the first tick only.
expect state.clockMinutes 61
