open illumination
clock
mousedown form 6185.25 3000
mousedown Command7
mouseup Command7
print state.pointedBeam
