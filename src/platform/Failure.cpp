/*
 * Looks failure codes up in one constant table and turns them into a name, a handler message or
 * diagnostic text. Name, message and own-message query each go through the same linear search and
 * supply their own fallback when it finds no row.
 */
#include "platform/Failure.h"

#include <ostream>

namespace tav {

namespace {

constexpr const char* kUnknownFailure = "  unknown failure          ";

// Returns a pointer into the static table, so it stays valid for the whole run; null means the
// code has no row, as with an integer cast to FailureCode.
const FailureInfo* Find(FailureCode code) {
    for (const FailureInfo& info : kFailureTable) {
        if (info.code == code) return &info;
    }
    return nullptr;
}

}  // namespace

// The bound 16 is repeated in the header. With fewer rows the rest would be zero-filled, and code
// 0 would then match a row whose name is null.
const FailureInfo kFailureTable[16] = {
    {FailureCode::IllegalFunctionCall, "IllegalFunctionCall", nullptr},
    {FailureCode::Overflow, "Overflow", nullptr},
    {FailureCode::DeviceNotReady, "DeviceNotReady", "  Device not ready:   "},
    {FailureCode::BadFileNameOrNumber, "BadFileNameOrNumber", "  Filename or number not valid   "},
    {FailureCode::FileNotFound, "FileNotFound", "File not found      "},
    {FailureCode::BadFileMode, "BadFileMode", nullptr},
    {FailureCode::FileAlreadyOpen, "FileAlreadyOpen", nullptr},
    {FailureCode::DeviceIoError, "DeviceIoError", nullptr},
    {FailureCode::DiskFull, "DiskFull", nullptr},
    {FailureCode::InputPastEnd, "InputPastEnd", nullptr},
    {FailureCode::BadFileName, "BadFileName", "  Path/Filename not valid  "},
    {FailureCode::TooManyFiles, "TooManyFiles", nullptr},
    {FailureCode::PermissionDenied, "PermissionDenied", "  No access,     "},
    {FailureCode::DiskNotReady, "DiskNotReady", "  Disk not ready,        "},
    {FailureCode::PathFileAccessError, "PathFileAccessError", nullptr},
    {FailureCode::PathNotFound, "PathNotFound", "  Path not found     "},
};

const char* FailureName(FailureCode code) {
    const FailureInfo* info = Find(code);
    return info ? info->name : "unknown";
}

const char* FailureMessage(FailureCode code) {
    const FailureInfo* info = Find(code);
    return info && info->message ? info->message : kUnknownFailure;
}

bool HasOwnFailureMessage(FailureCode code) {
    const FailureInfo* info = Find(code);
    return info && info->message;
}

std::ostream& operator<<(std::ostream& out, FailureCode code) {
    // The cast selects the stream's int output; streaming the code itself would call this operator
    // again without end.
    return out << static_cast<int>(code) << ' ' << FailureName(code);
}

}  // namespace tav
