# Saved by an editor that starts the file with a byte-order mark: the mark is no part of the first line.
open conformal
expect windows Form2
