open circular
contact add 1 range 4 bearing 30 course 270 speed 12
contact add 2 range 8 bearing 200 course 0 speed 5 level -3
tick 2
contact set 1 bearing 40
contact remove 2
expect contacts 1
