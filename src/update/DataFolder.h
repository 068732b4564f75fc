#pragma once
// The data folder tav-update writes into: --dir, or the data path of the
// settings file ZEVIRI.SQF.

#include <optional>
#include <string>

namespace tav {

// --dir when given (made, with the folders above it, when missing); else the
// data path of ZEVIRI.SQF in the current folder, as the programs read it;
// else that of ZEVIRI.SQF in configFolder (when not ""), a relative data path
// then being relative to configFolder. Nothing, and why in one line, when
// none of them gives a folder.
std::optional<std::string> FindDataFolder(const std::optional<std::string>& dir,
                                          const std::string& configFolder, std::string& why);

}  // namespace tav
