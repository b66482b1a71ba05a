# refused at line 4: state.rcSeconds: "0,05" is not a finite number
open conformal
set state.rcSeconds 0.05
set state.rcSeconds 0,05
