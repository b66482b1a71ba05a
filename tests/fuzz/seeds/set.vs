open conformal
set state.simTickCount 3999
set state.displayLevel[144] 2.5
set state.coincidenceTable[1][0] 4
click Check4
tick 3
