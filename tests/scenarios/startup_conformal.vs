# The conformal console starts on its preset and points at display beam 144.
open conformal
expect windows Form2
expect form.Caption "PROGETTO VORNAL PER BASE CONFORME "
tick
clock
expect Label6.Caption "   0'"
expect state.rcSeconds 0.0500000007
expect HScroll1.Value 144
click Command8
expect state.videoGain 681.818176
expect Command8.BackColor &H00FFFF00
scroll HScroll1 150
tick 2
print state.pointedBeam Label5.Caption
