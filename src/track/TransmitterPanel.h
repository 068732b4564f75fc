#pragma once
// The followed satellite's transmitters as the live screen shows them: the
// chosen one in two lines beside the pass, and the whole list on the help
// page.

#include <string>
#include <vector>

#include "track/TrackState.h"

namespace tav {

// "Tx 1/3 USB  Mode B linear transponder" and "D 145.950123  U 432.149877  +100 Hz /10";
// empty when the satellite has no transmitter.
std::vector<std::string> ChosenTransmitterLines(const SatelliteNow& s, double tuneStepHz);

// One line per transmitter, the chosen one marked with '>'.
std::vector<std::string> TransmitterListLines(const SatelliteNow& s);

}  // namespace tav
