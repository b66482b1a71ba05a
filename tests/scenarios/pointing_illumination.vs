# The illumination console: bearings over 16..30, 84..204 and 258..272, the mark elsewhere.
open illumination
clock
tick
scroll HScroll1 30
tick 2
expect Label5.Caption "   199,68"
scroll HScroll1 31
tick 2
expect Label5.Caption " <<<>>>"
scroll HScroll1 257
tick 2
expect Label5.Caption " <<<>>>"
scroll HScroll1 258
tick 2
expect Label5.Caption "   160,31"
scroll HScroll1 3
tick 2
expect state.pointedBeam 16
expect Label5.Caption "   180"
mousedown form 692 3000
expect state.pointedBeam 16
mousedown form 20000 3000
expect state.pointedBeam 272
expect HScroll1.Value 272
mousedown form 7904.5 3000
expect state.pointedBeam 198
key HScroll1 down 17
key HScroll1 down 39
expect HScroll1.Value 218
key HScroll1 up 17
scroll HScroll1 280
key HScroll1 down 39
expect HScroll1.Value 273
tick 2
expect state.pointedBeam 272
expect Label5.Caption "   180"
