#pragma once
// What the companions say on standard error about the sets of a file that
// they read but cannot use: sets the model cannot predict, and two-line sets
// whose checksum fails. Plain text, without the program's name in front.

#include <cstddef>
#include <string>
#include <vector>

#include "elements/ElementParser.h"

namespace tav {

// How many names a note lists before it only counts.
inline constexpr std::size_t kNamedSets = 3;

// Why a set is not predictable ("eccentricity out of range", ...); "" when it is.
std::string UnpredictableReason(const ElementSet& set);

// "NAME: cannot be predicted (reason); left out" for the first sets that are
// not predictable, then "N more sets cannot be predicted; left out".
std::vector<std::string> UnpredictableNotes(const ParsedElements& parsed, std::size_t named = 10);

// "N sets fail the two-line checksum (A, B, C, ...)", "" when none does.
std::string ChecksumNote(const ParsedElements& parsed);

}  // namespace tav
