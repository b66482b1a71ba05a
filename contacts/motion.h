// How a contact moves from tick to tick, and the signal-to-noise ratio its hydrophones hear at its range.
#pragma once

#include "model/contact.h"

namespace vornal {

// The time one processing tick stands for: its samples at the sampling rate.
double tickSeconds();

// The contact after seconds on its course at its speed, own ship still: range and bearing from its new place.
void moveContact(Contact& contact, double seconds);

// The target level at 1 kHz of the range calculator's speed table, linear in the speed between its entries
// and held at its end values outside them.
double targetLevelAtSpeed(double knots);

// The ratio per hydrophone in dB: the explicit level if it has one, else the sonar equation's at its range
// for the console's sea state, propagation law (0: the calculator's default) and array.
double contactSnrDb(const Contact& contact, int seaState, double spreading, double arrayArea);

}  // namespace vornal
