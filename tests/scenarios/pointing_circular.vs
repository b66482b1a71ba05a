# The circular console: no limits but the scroll bar's range, and clicks on its display are ignored.
open circular
clock
tick
scroll HScroll1 0
tick 2
expect state.pointedBeam 0
expect Label5.Caption "  180,00"
key HScroll1 down 37
expect HScroll1.Value 0
scroll HScroll1 288
tick 2
expect state.pointedBeam 288
expect Label5.Caption "  180,00"
key HScroll1 down 17
key HScroll1 down 39
expect HScroll1.Value 288
key HScroll1 down 37
expect HScroll1.Value 268
key HScroll1 up 17
key HScroll1 down 37
expect HScroll1.Value 267
mousedown form 4000 3000
expect HScroll1.Value 267
scroll HScroll1 2
tick 2
expect Label5.Caption "  182,50"
