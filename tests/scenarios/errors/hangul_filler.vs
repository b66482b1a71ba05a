# refused at line 3: a non-printing character \xe3\x85\xa4 at column 14 (U+3164, a character that prints nothing)
open conformal
click Commandㅤ8
