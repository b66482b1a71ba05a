open conformal
clock
key HScroll1 down 17
key HScroll1 down 39
key HScroll1 up 17
key HScroll1 down 37
key HScroll1 up 37
print HScroll1.Value
