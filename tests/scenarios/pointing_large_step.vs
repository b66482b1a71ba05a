# Ctrl goes down on the pointing scroll bar and comes up while a list has the focus: the bar's next plain
# arrow steps one beam, not twenty.
open conformal
clock
tick
key HScroll1 down 17
expect HScroll1.SmallChange 20
focus Combo1
key Combo1 up 17
key HScroll1 down 39
expect HScroll1.SmallChange 1
expect HScroll1.Value 145
# Ctrl on the bar itself still makes the steps larger, and its key-up ends them.
key HScroll1 down 17
key HScroll1 down 39
expect HScroll1.Value 165
key HScroll1 up 17
key HScroll1 down 37
expect HScroll1.Value 164
