open conformal
clock
click Command8
click Check4
click Check2
click Check3
click Command14
tick 5
print Command8.BackColor Check4.Value
