open conformal
clock
expect state.rcSeconds 0.05 ~1e-6
expect Combo2.Text "RC=0,05"
expect Label5.Visible True
expect HScroll1.Value 144
