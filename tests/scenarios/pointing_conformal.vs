# Pointing the conformal console by scroll bar, keys with and without Ctrl, and display clicks.
open conformal
clock
tick
scroll HScroll1 150
expect HScroll1.Value 150
expect Frame6.BackColor &H00FFFF00
tick
expect state.pointedBeam 150
# The bearing follows the scroll bar one tick late.
expect Label5.Caption "   0"
tick
expect Label5.Caption "   7,5"
# 144 to 150 leaves the audio step 36 for 37.
expect Command14.BackColor &H00C0C0C0
click Command14
expect Command14.BackColor &H00FFFF00
scroll HScroll1 151
expect Command14.BackColor &H00FFFF00
scroll HScroll1 152
expect Command14.BackColor &H00C0C0C0

key HScroll1 down 39
expect HScroll1.Value 153
key HScroll1 up 39
key HScroll1 down 17
expect HScroll1.SmallChange 20
key HScroll1 down 39
expect HScroll1.Value 173
key HScroll1 down 39
expect HScroll1.Value 193
# The key-down limits act before the step: back to 192, then 20 on.
key HScroll1 down 39
expect HScroll1.Value 212
key HScroll1 up 17
expect HScroll1.SmallChange 1
key HScroll1 down 37
expect HScroll1.Value 191
tick
expect state.pointedBeam 191

# Clicks on the display pick the nearest column, halves to the even one, within 96..192.
mousedown form 6185.25 3000
expect state.pointedBeam 150
expect HScroll1.Value 150
mousedown form 6221.75 3000
expect state.pointedBeam 152
mousedown form 4196 3000
expect state.pointedBeam 96
mousedown form 100 3000
expect state.pointedBeam 96
mousedown form 11000 3000
expect state.pointedBeam 192
tick 2
expect Label5.Caption "   60"
scroll HScroll1 40
tick 2
expect state.pointedBeam 96
expect Label5.Caption "   300"
