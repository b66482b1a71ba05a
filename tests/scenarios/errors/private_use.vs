# refused at line 3: a non-printing character \xee\x80\x80 at column 16 (U+E000, a private-use character)
open conformal
expect windows Form2
