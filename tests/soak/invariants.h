// What must hold of a console after every operator action and every timer tick, whatever the operator did:
// finite numbers, levels and pointing within their ranges, a full display and readouts in the forms the
// console writes.
#pragma once

#include <cstdint>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "model/console.h"

namespace vornal::soak {

// What the checker needs to know of the session besides the console itself.
struct SessionFacts {
  bool ticked = false;      // a processing tick has run: levels clamped, pointing limited, surface drawn
  bool justTicked = false;  // this check follows a processing tick, with no action in between
  std::int16_t beamBeforeTick = 0;  // pointedBeam when that tick began: the BRQ readout shows its bearing
  long clockTicks = 0;              // ticks of Timer1 so far
};

// The readout forms of one configuration, compiled once.
struct ReadoutForms {
  ArrayConfiguration configuration;
  std::regex snr;           // Label1, written by the readouts or by the simulation
  std::regex snrSimulated;  // Label1 after a tick with "&Simul." on and "In&terp." off
  std::string snrWhileInterpolating;
  std::regex bearing;  // Label5 once a tick has run
  std::string bearingAtLoad;
  bool bearingHasMark;
  std::vector<BeamRange> bearingShown;  // where Label5 shows a bearing rather than the mark
  std::vector<std::string> rcCaptions;  // every caption Label3 can hold
  std::regex range;                     // Label7 and Label9 holding a range
  std::size_t surfaceLines;             // lines drawn by one processing tick
};

ReadoutForms readoutFormsOf(ArrayConfiguration configuration);

// Every invariant that fails, each described with the field or control and the value it holds; empty when
// all hold.
std::vector<std::string> checkInvariants(const Console& console, const SessionFacts& facts,
                                         const ReadoutForms& forms);

}  // namespace vornal::soak
