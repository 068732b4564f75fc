#pragma once
// OMM element files (the CCSDS Orbit Mean-Elements Message as CSV or JSON),
// the form the public element services use for catalogue numbers above 99999.

#include <functional>
#include <streambuf>

#include "elements/OmmFields.h"

namespace tav {

enum class OmmForm { None, Csv, Json };

// Every object of the text in turn, complete or not, until the sink returns
// false or the text ends. CSV: the rows after the header, by the header's
// names; JSON: the objects of the top-level array, or the top-level object;
// a JSON error ends the text after the objects before it.
using OmmSink = std::function<bool(const OmmObject&)>;
void ReadOmmCsvObjects(std::streambuf& in, const OmmSink& sink);
void ReadOmmJsonObjects(std::streambuf& in, const OmmSink& sink);

}  // namespace tav
