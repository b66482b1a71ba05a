open circular
clock
clock 59
expect Label6.Caption "   1'"
print state.clockSeconds state.clockMinutes
