#pragma once
// Writing into the data folder so that nothing is ever half there: each file
// goes to a temporary file beside it, is synced and then renamed over the old
// one, by the same writer the settings file uses.

#include <functional>
#include <string>
#include <string_view>

#include "platform/Failure.h"

namespace tav {

// The previous version of an element file: the whole name and ".BAK"
// (AMATEUR.TXT keeps AMATEUR.TXT.BAK), so that X.TXT and X.CSV never share one.
std::string BackupName(const std::string& hostPath);

// The steps of ReplaceKeepingBackup, for a caller that watches between them.
enum class ReplaceStep { NewWritten, BackupMade, NewInPlace };

// Replaces the file at hostPath with bytes. Failure{code} when it cannot; the
// old file is then as it was and no temporary file is left.
void ReplaceFile(const std::string& hostPath, std::string_view bytes);

// Writes the new file whole beside the present one, links the present file
// (if any) to its backup and renames the new one over it: the element file is
// there, old or new, at every instant. A failure leaves the element file, and
// the backup it had, as they were. after, when given, runs after each step.
void ReplaceKeepingBackup(const std::string& hostPath, std::string_view bytes,
                          const std::function<void(ReplaceStep)>& after = {});

// Fails (Failure{70} for no write access, Failure{61} for a full disk ...)
// when no temporary file can be made beside hostPath; leaves nothing behind.
void ProbeWritable(const std::string& hostPath);

// The failure of a file operation in words, for tav-update's messages.
std::string FailureInWords(FailureCode code);

}  // namespace tav
