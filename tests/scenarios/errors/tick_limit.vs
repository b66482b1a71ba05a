# refused at line 4 with status 4: tick 2147483647 would pass the file's limit of 100000 timer ticks
open conformal
tick 5
tick 2147483647
