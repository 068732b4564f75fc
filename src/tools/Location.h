#pragma once
// The observer's location: longitude/latitude in degrees or a Maidenhead locator.

#include <string>

#include "core/Maidenhead.h"
#include "core/Qth.h"

namespace tav {

struct Program;

void InputLocation(Program& program);
// Blanks row 24, beeps on an invalid text.
LocatorValue DecodeLocator(Program& program, const std::string& upperText);
// Empty answer: valid == false.
LocatorValue EnterLocator(Program& program, int promptRow);

}  // namespace tav
