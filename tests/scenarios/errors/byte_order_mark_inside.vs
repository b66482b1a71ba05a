# refused at line 3: a byte-order mark \xef\xbb\xbf at column 1 (accepted only at the start of a file)
open conformal
﻿tick
