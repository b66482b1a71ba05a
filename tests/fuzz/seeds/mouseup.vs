open circular
mousedown Command2
mouseup Command2
mousedown Command3
mouseup Command3
print state.videoGain
