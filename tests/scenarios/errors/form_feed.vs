# refused at line 3: a control character \x0c at column 1
open conformal
tick
