# refused at line 3: a combining mark \xcc\x81 at column 8 with nothing to combine with (U+0301)
open conformal
select ́Combo2 "RC=0,2"
