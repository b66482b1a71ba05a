open illumination
expect windows Form4
expect Form1.Label7.Caption "BASE D'ILLUMINAZIONE >>ATTENDERE CARICA MATRICI"
