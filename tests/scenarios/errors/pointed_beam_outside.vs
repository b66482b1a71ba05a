# refused at line 4: state.pointedBeam: 301 is outside 0..300
open circular
set state.pointedBeam 300
set state.pointedBeam 301
tick
