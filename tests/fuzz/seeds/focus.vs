open circular
focus Combo2
expect focus Combo2
focus HScroll1
print focus
