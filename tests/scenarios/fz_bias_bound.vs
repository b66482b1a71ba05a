# The Fz bias stops at its lower bound, where both Fz buttons still move it, and an excluded bias stays 0.
open circular
clock
tick
set state.fzLevel 0.0104
click Command2
expect state.fzLevel 0.00999999978
click Command2
expect state.fzLevel 0.00999999978
click Command3
expect state.fzLevel 0.0104999999
click Command2
expect state.fzLevel 0.00999999978
click Check3
expect state.fzLevel 0
click Command2
click Command3
expect state.fzLevel 0
expect Check3.Caption "&Fz escluso"
