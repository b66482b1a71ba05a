# The illumination console: its window, its preset, and the out-of-sector mark before the pointing.
open illumination
expect windows Form4
expect form.Caption "PROGETTO VORNAL PER BASE D'ILLUMINAZIONE "
expect HScroll1.Value 72
tick
# pointedBeam is 0 on the first tick: display beams 0..30 carry a bearing (the table holds 0 there).
expect Label5.Caption "   0"
tick
# Now pointedBeam is 72 from the scroll bar: outside the coverage.
expect Label5.Caption " <<<>>>"
clock
expect state.rcSeconds 0.0500000007
expect state.videoGain 750
expect state.fzLevel 1200
expect Label3.Caption "  0,05 "
tick 2
expect Label5.Caption "   0"
expect surface.count 514
