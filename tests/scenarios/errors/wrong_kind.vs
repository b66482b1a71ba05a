# refused at line 3: scroll needs a scroll bar; Combo2 is a list
open conformal
scroll Combo2 3
