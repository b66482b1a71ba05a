# refused at line 3: a non-printing character \xe2\x80\x8b at column 5
open conformal
tick​ 2
