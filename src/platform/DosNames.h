#pragma once
// DOS names on a case-sensitive file system: "\" and "/" both separate
// directories, each component is matched against the real directory (an exact
// match first, then any letter case, then the 8.3 alias the directory listing
// gave it), and a drive prefix such as "C:" names no directory here.

#include <string>

#include "platform/Failure.h"

namespace tav {

// The host path for an existing file or directory, or the path to create a
// new file under (its directory must exist). Failure{76} for a missing or
// drive-prefixed directory, Failure{53} for a missing file when mustExist,
// Failure{64} for a name the file system refuses (an empty name, NUL bytes).
std::string ResolveDosPath(const std::string& dosName, bool mustExist);

// The host path of an existing directory ("" is the current one); every
// miss, and a drive prefix, is Failure{76}.
std::string ResolveDosDirectory(const std::string& dosName);

// The failure code for an errno of a file operation: 53 missing file, 76
// missing directory, 70 no access, 64 bad name, 71 no medium, 61 disk full,
// 75 a directory, 67 too many files, 57 for every other.
FailureCode FailureForErrno(int error);

// True for "LPT1", "LPT1:" and "PRN" in any case.
bool IsPrinterName(const std::string& dosName);
// True for "SCRN:" in any case.
bool IsScreenName(const std::string& dosName);

}  // namespace tav
