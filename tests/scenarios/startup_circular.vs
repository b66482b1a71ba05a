# The circular console: selector captions while loading, its preset, the scroll bar from 0 to 144.
expect Form1.Label4.Caption "BASE CIRCOLARE"
open circular
expect windows Form3
expect form.Caption "PROGETTO VORNAL PER BASE CIRCOLARE "
expect HScroll1.Value 0
expect Label6.Caption ""
expect Label3.Caption "   0,1"
expect Combo2.ListIndex -1
tick
# Before the parameters: Fz 1310, video gain 750, rcSeconds 0.1 from the readout.
expect state.fzLevel 1310
expect state.videoGain 750
expect state.rcSeconds 0.100000001
expect Label5.Caption "  180,00"
clock
expect Label6.Caption "   0'"
expect state.integrationFactor 0.99928570000000005
expect state.rcSeconds 0.100000001
expect state.videoGain 1500
expect state.fzLevel 2500
expect Combo2.Text "RC=0,1"
expect Label3.Caption "  0,1"
expect state.pointedBeam 144
expect HScroll1.Value 144
expect Command14.BackColor &H00FFFF00
expect Frame6.BackColor &H00FFFF00
expect focus HScroll1
tick 2
expect Label5.Caption "  0,00"
