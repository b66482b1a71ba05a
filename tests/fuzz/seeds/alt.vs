open circular
clock
alt F
expect Check3.Value 1
alt C
