# "&G.video +" before the first processing tick leaves the unset video gain (0) unset, as "G.&video -" does,
# so that the first tick gives it its default, 750; from then on it divides the gain by 1,1.
open conformal
expect state.videoGain 0
click Command8
expect state.videoGain 0
click Command7
expect state.videoGain 0
tick
expect state.videoGain 750
click Command8
expect state.videoGain 681.818176
