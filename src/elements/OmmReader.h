#pragma once
// OMM element files (the CCSDS Orbit Mean-Elements Message as CSV or JSON),
// the form the public element services use for catalogue numbers above 99999.

#include <functional>
#include <streambuf>

#include "elements/OmmFields.h"

namespace tav {

class Channels;
struct Program;

enum class OmmForm { None, Csv, Json };

// From the channel's position, the first line that is not blank decides:
// a JSON text when it begins with "[" or "{", a CSV header when it names at
// least OBJECT_NAME, EPOCH and MEAN_MOTION, otherwise no OMM file. A UTF-8
// byte order mark before it is passed over.
OmmForm DetectOmmForm(Channels& files, int channel);

// Every object of the text in turn, complete or not, until the sink returns
// false or the text ends. CSV: the rows after the header, by the header's
// names; JSON: the objects of the top-level array, or the top-level object;
// a JSON error ends the text after the objects before it.
using OmmSink = std::function<bool(const OmmObject&)>;
void ReadOmmCsvObjects(std::streambuf& in, const OmmSink& sink);
void ReadOmmJsonObjects(std::streambuf& in, const OmmSink& sink);

// Reads the channel from its first byte into the table as the other readers
// do (every object with the needed keywords stored, at most 300), sets
// satCount and closes the channel. A JSON text without an object that has
// OBJECT_NAME, EPOCH and MEAN_MOTION is no OMM file after all: false, with
// the table and the channel untouched.
bool ReadOmmRecords(Program& program, int channel, OmmForm form);

}  // namespace tav
