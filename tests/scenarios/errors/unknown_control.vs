# refused at line 4: Form2 has no control named Label99
open conformal
expect Label6.Caption ""
expect Label99.Caption ""
