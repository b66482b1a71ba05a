# refused at line 3: a console is already open
open illumination
open conformal
