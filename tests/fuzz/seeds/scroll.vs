open illumination
clock
scroll HScroll1 150
tick
print HScroll1.Value state.pointedBeam Label5.Caption
