# refused at line 3: a control character \x0d at column 5 (U+000D;
open conformal
tick2
