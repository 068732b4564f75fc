#include "update/UserConfig.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace tav {

namespace {

// A relative or empty value means nothing: the folder would move with the
// current folder.
std::string AbsoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? value : "";
}

}  // namespace

std::string UserConfigFolder() {
    if (const std::string config = AbsoluteVariable("XDG_CONFIG_HOME"); !config.empty()) {
        return config + "/tav";
    }
    std::string home = AbsoluteVariable("HOME");
    if (home.empty()) {
        const passwd* user = ::getpwuid(::getuid());
        if (user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] == '/') {
            home = user->pw_dir;
        }
    }
    return home.empty() ? "" : home + "/.config/tav";
}

}  // namespace tav
