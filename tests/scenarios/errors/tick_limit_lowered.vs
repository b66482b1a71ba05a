# refused at line 5 with status 4: clock 10 would pass the file's limit of 40 timer ticks (tick, clock and minute together, 31 run so far)
maxticks 40
open conformal
clock 31
clock 10
