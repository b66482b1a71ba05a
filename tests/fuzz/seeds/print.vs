open illumination
tick
print windows focus form.Caption Label4.Caption Combo2.List[0] Line1.X1 HScroll1.SmallChange Label5.FontName
