#pragma once
// The followed satellite's transmitters as the live screen shows them: the
// chosen one in two lines beside the pass, and the whole list on the help
// page.

#include <string>
#include <vector>

#include "track/TrackState.h"

namespace tav {

// The narrowest the panel beside the plot is (an 80-column screen).
inline constexpr std::size_t kTransmitterPanelWidth = 40;

// "Tx 1/3 USB  Mode B linear transponder" and "Down 145.950123 Up 432.149877 step 1 kHz",
// the second within kTransmitterPanelWidth; empty when the satellite has no transmitter.
std::vector<std::string> ChosenTransmitterLines(const SatelliteNow& s, double tuneStepHz);

// One line per transmitter, the chosen one marked with '>'.
std::vector<std::string> TransmitterListLines(const SatelliteNow& s);

}  // namespace tav
