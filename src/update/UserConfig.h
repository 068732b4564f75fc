#pragma once
// The user's configuration folder, where tav-update looks for a sources file
// and a settings file when the command line names neither: what a timer or a
// cron job runs has no arguments and an arbitrary current folder.

#include <string>

namespace tav {

// The sources file read when no --sources is given.
inline constexpr const char* kUserSourcesName = "sources";

// $XDG_CONFIG_HOME/tav when that is an absolute path, else $HOME/.config/tav
// (the home from the password database when HOME is unset or relative); ""
// when there is no home at all. The folder need not exist.
std::string UserConfigFolder();

}  // namespace tav
