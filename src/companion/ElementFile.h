#pragma once
// The element file as tav-list and tav-track take it in: checked before a run
// starts, then read whole under the data files' size cap.

#include <cstddef>
#include <string>
#include <string_view>

#include "companion/DataFile.h"
#include "elements/ElementParser.h"

namespace tav {

inline constexpr std::size_t kMaxElementBytes = kMaxDataFileBytes;

// Why a readable element file cannot be read, or "" when it can.
std::string ElementFileProblem(const std::string& hostPath);
// The whole element file into bytes; "" on success, else what went wrong. A
// file past kMaxElementBytes is refused rather than read in part.
std::string ReadElementBytes(const std::string& hostPath, std::string& bytes);
// Every set of the bytes, strictly, as ParseElements gives them: a large file read on the
// machine's cores (elements/ElementPieces), a small one on the calling thread.
ParsedElements ParseElementBytes(std::string_view bytes);

}  // namespace tav
