# refused at line 3: has no closing quote
open conformal
expect form.Caption "PROGETTO VORNAL PER BASE CONFORME
