#pragma once
// The pieces of the station's status lines: positions, frequencies and the
// ways to shorten a line until it fits the screen.

#include <cstddef>
#include <string>
#include <vector>

#include "station/LinkWorker.h"
#include "station/RadioPolicy.h"
#include "station/RotatorPolicy.h"

namespace tav {

// The widest a status line may be: the screen's 80 columns.
inline constexpr std::size_t kStatusWidth = 80;

// "123.4/45.6"
std::string AzElText(const AzEl& p);
// "RX 145.800000 TX 435.000000", of the frequencies there are.
std::string MegahertzText(const RadioFrequencies& f);
// Offsets in Hz of what the radio reads back from what it was set to:
// "RX +0 TX -12 Hz", shorter than the two frequencies again.
std::string OffsetsText(const RadioFrequencies& set, const RadioFrequencies& at);
// The first of the ways to say a line that fits the screen, else the last.
std::string FittedLine(const std::vector<std::string>& ways);
// The line with its gaps closed to single spaces: tighter, every value kept.
std::string TightLine(std::string line);
// The link's state as the end of a status line: "connected to HOST:PORT", or
// just "connected" where the address leaves no room.
std::string ShortState(LinkState state, const std::string& line);

}  // namespace tav
