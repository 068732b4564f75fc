#pragma once
// What the trackers take from a satellite's transmitters: the downlink to
// listen on, the CTCSS tone its description asks for, and the radio mode
// nearest to its own.

#include <optional>
#include <string_view>
#include <vector>

#include "companion/Transmitters.h"

namespace tav {

// The first live transmitter of the satellite with a downlink, in the list's
// order; with a mode, the first whose mode is that one (any letter case).
// Nothing when there is none.
const Transmitter* ChooseDownlink(const std::vector<Transmitter>& transmitters, long catalogNumber,
                                  std::string_view mode = {});

// The CTCSS tone a description gives, as "67 Hz", "67.0Hz" or "CTCSS 67"
// (also "CTCSS: 67"), within the tone band 67.0 to 254.1 Hz; nothing when it
// gives none, so that "1200 Hz" or "436.795 MHz" are never taken for a tone.
std::optional<double> CtcssToneHz(std::string_view description);

enum class RadioMode { None, FM, USB, LSB, CW, AM };

// The radio mode for a transmitter's mode: the voice modes as they are, SSB
// as USB (the convention above 10 MHz), data sent through an FM radio (AFSK,
// FSK, GMSK, SSTV, APRS, ...) as FM, phase-shift keying (BPSK, QPSK) as USB;
// None for a mode no radio mode carries (LoRa, digital voice) or an unknown one.
RadioMode RadioModeFor(std::string_view transmitterMode);

// "FM", "USB", "LSB", "CW", "AM"; "" for None.
std::string_view RadioModeName(RadioMode mode);

}  // namespace tav
