# refused at line 3: no console is open yet
seed 5
tick
open conformal
