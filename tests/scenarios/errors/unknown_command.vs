# refused at line 4: unknown command frob
open conformal
tick
frob Command8
