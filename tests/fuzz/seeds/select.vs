open conformal
clock
select Combo2 "RC=0,4"
select Combo1 "15"
select Combo3 "3"
click Command1
print Label7.Caption Label9.Caption Combo4.ListIndex
