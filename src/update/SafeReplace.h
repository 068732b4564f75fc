#pragma once
// Writing into the data folder so that nothing is ever half there: each file
// goes to a temporary file beside it, is synced and then renamed over the old
// one, by the same writer the settings file uses.

#include <string>
#include <string_view>

#include "platform/Failure.h"

namespace tav {

// The previous version of an element file: AMATEUR.TXT keeps AMATEUR.BAK,
// the 8.3 name the chooser shows whole.
std::string BackupName(const std::string& hostPath);

// Replaces the file at hostPath with bytes. Failure{code} when it cannot; the
// old file is then as it was and no temporary file is left.
void ReplaceFile(const std::string& hostPath, std::string_view bytes);

// Writes the new file whole beside the present one, then moves the present
// file (if any) to its backup and the new one into place. A failure leaves the
// element file, and the backup it had, as they were.
void ReplaceKeepingBackup(const std::string& hostPath, std::string_view bytes);

// Fails (Failure{70} for no write access, Failure{61} for a full disk ...)
// when no temporary file can be made beside hostPath; leaves nothing behind.
void ProbeWritable(const std::string& hostPath);

// The failure of a file operation in words, for tav-update's messages.
std::string FailureInWords(FailureCode code);

}  // namespace tav
