open conformal
tick
tick 20
print surface.count surface[0] state.displayLevel[144]
