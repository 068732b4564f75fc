#pragma once
// Catalogue numbers as the element files write them, to the decimal digits
// ElementSet::catalogNumber keeps.

#include <string>
#include <string_view>

namespace tav {

// Blanks and tabs around the value go. Digits are the number (any count:
// an OMM file or a later AMSAT file may give more than five); a letter and
// four digits are an Alpha-5 number, the letter standing for 10 to 33 (A to
// Z without I and O): A0000 is 100000, Z9999 is 339999. The result has no
// leading zeros; anything else gives "".
std::string CatalogNumberFromText(std::string_view text);

}  // namespace tav
