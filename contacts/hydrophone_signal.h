// The snapshot words of one processing tick with contacts in the water: each bit the sign of its
// hydrophone's noise plus every contact's band-limited signal, delayed and weighted for where it listens.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "contacts/array_geometry.h"
#include "model/contact.h"
#include "model/random_source.h"
#include "model/sampling_rate.h"

namespace vornal {

using TickWords = std::array<std::uint32_t, kSamplesPerTick>;

// snrDb[i] is the ratio per hydrophone of contacts[i] for this tick. Draws, in this order, each contact's 800
// source samples (contact 1 first), then each snapshot's 24 noise values; keeps each contact's past samples.
void drawContactSnapshots(ContactSet& contacts, std::span<const double, kMaxContacts> snrDb,
                          const ArrayGeometry& geometry, RandomSource& random, TickWords& words);

// The band-pass filter of the sources, 1 500 to 3 000 Hz, scaled so that white noise of unit power gives a
// signal of unit power.
std::array<double, kSourceFilterTaps> sourceFilter();

}  // namespace vornal
