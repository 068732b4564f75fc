#pragma once
// A failed file, device or console operation. It is thrown and travels to the
// one top loop, which hands it to the failure handler; nothing below that loop
// catches it.

#include <iosfwd>

namespace tav {

// The codes are BASIC's error numbers, which TAV has always used: a code
// keeps its number wherever it is shown or compared.
enum class FailureCode : int {
    IllegalFunctionCall = 5,  // e.g. a colour the console refuses
    Overflow = 6,             // a value that does not fit its field
    DeviceNotReady = 25,
    BadFileNameOrNumber = 52,
    FileNotFound = 53,
    BadFileMode = 54,
    FileAlreadyOpen = 55,
    DeviceIoError = 57,
    DiskFull = 61,
    InputPastEnd = 62,
    BadFileName = 64,
    TooManyFiles = 67,
    PermissionDenied = 70,
    DiskNotReady = 71,
    PathFileAccessError = 75,
    PathNotFound = 76,
};

struct Failure {
    FailureCode code;
};

[[noreturn]] inline void Fail(FailureCode code) { throw Failure{code}; }

// Each code with its name and the failure handler's message; a code without
// a message is shown as "unknown failure".
struct FailureInfo {
    FailureCode code;
    const char* name;
    const char* message;  // nullptr: none of its own
};
extern const FailureInfo kFailureTable[16];

// The code's name; "unknown" for a code outside the table.
const char* FailureName(FailureCode code);
// The handler's message for a code ("  unknown failure          " for the
// codes without one and for every code outside the table).
const char* FailureMessage(FailureCode code);
bool HasOwnFailureMessage(FailureCode code);
// The code's number and name, for diagnostics ("53 FileNotFound").
std::ostream& operator<<(std::ostream& out, FailureCode code);

}  // namespace tav
