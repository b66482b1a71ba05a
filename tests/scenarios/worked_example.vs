# Every snapshot is B1 = 165, B2 = 60, B3 = 2 (floor of draw x 255), so the conformal indices are
# I1 = 256 x (60 And 15) Or 165 = 3237 (bits 0 2 5 7 10 11) and
# I2 = 2048 x (2 And 3) Or 8 x 60 Or 160 / 32 = 4581 (bits 0 2 5 6 7 8 12).
# Before the first clock tick integrationFactor is 0, so each accumulator holds the score of the last
# sample: accumulator k reads table k + 1, at I1 for k 0..5 and at I2 for k 6..12.
draws cycle 0.6471 0.2353 0.0079
open conformal
expect state.integrationFactor 0
tick

# Scores from the pair lists, agreeing pairs c of n: n = 4 scores c, n = 3 scores 0 1 3 4.
# table 1 (0,4)(0,3)(1,2) at I1: none agree, c 0 of 3
expect state.beamAccumulator[0] 0
# table 2 (0,6)(2,5)(3,4): (2,5) (3,4), c 2 of 3
expect state.beamAccumulator[1] 3
# table 3 (0,8)(2,7)(3,6)(4,5): (2,7) (3,6)
expect state.beamAccumulator[2] 2
# table 4 (1,10)(2,9)(3,8)(4,7): (3,8)
expect state.beamAccumulator[3] 1
# table 5 (3,10)(4,9)(5,8)(6,7): (4,9)
expect state.beamAccumulator[4] 1
# table 6 (4,11)(5,10)(6,9)(7,8): (5,10) (6,9)
expect state.beamAccumulator[5] 2
# table 7 (0,7)(1,6)(2,5)(3,4) at I2: (0,7) (2,5) (3,4)
expect state.beamAccumulator[6] 3
# table 8 (1,8)(2,7)(3,6)(4,5): (2,7)
expect state.beamAccumulator[7] 1
# table 9 (2,9)(3,8)(4,7)(5,6): (5,6)
expect state.beamAccumulator[8] 1
# table 10 (2,11)(3,10)(4,9)(5,8): (3,10) (4,9) (5,8)
expect state.beamAccumulator[9] 3
# table 11 (4,12)(5,10)(6,9)(7,8): (7,8)
expect state.beamAccumulator[10] 1
# table 12 (6,12)(7,10)(8,9): (6,12), c 1 of 3
expect state.beamAccumulator[11] 1
# table 13 (8,12)(9,12)(10,11): (8,12) (10,11), c 2 of 3
expect state.beamAccumulator[12] 3

# The first tick runs on the chain's defaults: Fz 1310 (rcSeconds was 0), video gain 750, and the
# readout leaves rcSeconds at 0.1 for the next tick.
expect state.fzLevel 1310
expect state.videoGain 750
expect state.rcSeconds 0.100000001
# Outputs: accumulator k - 1310 at display beam 96 + 8k, the standard fill between them.
expect state.beamOutput[96] -1310
expect state.beamOutput[104] -1307
expect state.beamOutput[100] -1308.5
expect state.beamOutput[144] -1307
expect state.beamOutput[192] -1307
expect state.beamOutput[95] 0
expect state.beamOutput[193] 0
# 3.1 + 1310 / 750 is above 3.16 and shown as 3.1; beams no rule writes sit at 3.1 too.
expect state.displayLevel[96] 3.0999999
expect state.displayLevel[0] 3.0999999
