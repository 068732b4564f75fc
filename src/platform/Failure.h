#pragma once
// A failed file, device or console operation. It is thrown and travels to the
// one top loop, which hands it to the failure handler; nothing below that loop
// catches it.

namespace tav {

struct Failure {
    int code;
};

// The codes the failure handler knows by name. Every other code is "unknown".
namespace FailureCode {
inline constexpr int IllegalFunctionCall = 5;  // e.g. a colour the console refuses
inline constexpr int DeviceNotReady = 25;
inline constexpr int BadFileNameOrNumber = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEnd = 62;
inline constexpr int BadFileName = 64;
inline constexpr int PermissionDenied = 70;
inline constexpr int DiskNotReady = 71;
inline constexpr int PathNotFound = 76;
}  // namespace FailureCode

[[noreturn]] inline void Fail(int code) { throw Failure{code}; }

}  // namespace tav
