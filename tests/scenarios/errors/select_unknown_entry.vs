# refused at line 4: Combo2 has no entry "RC=0,3"
open conformal
select Combo2 "RC=0,2"
select Combo2 "RC=0,3"
