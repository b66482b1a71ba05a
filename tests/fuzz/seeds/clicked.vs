open circular
clock
clicked Check1
expect Check1.Value 1
clicked Check1
expect Check1.Value 0
