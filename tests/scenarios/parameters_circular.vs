# The circular console restores "RC=0,1"; from another entry the list's click writes the row caption.
open circular
clock
tick
expect Command2.BackColor &H8000000F
expect Command8.BackColor &H00C0C0C0
expect Check3.Caption "&Fz"
click Command3
expect state.fzLevel 2625
click Command4
expect Label3.Caption "  0,1 "
expect state.fzLevel 2500
expect Combo2.Text "RC=0,1"
select Combo2 "RC=0,8"
expect state.integrationFactor 0.99991071399999998
expect state.videoGain 12000
expect state.fzLevel 20000
expect Label3.Caption "  0,8"
click Command4
expect Label3.Caption "  0,1"
expect state.rcSeconds 0.100000001
expect state.videoGain 1500
expect Check3.Caption "&Fz "
