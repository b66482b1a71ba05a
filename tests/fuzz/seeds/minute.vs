open conformal
click Command1
minute
expect Label7.Caption ""
minute 2
