/*
 * Decides which folder downloads go to and, when there is none, puts the reason into why. An
 * explicit folder settles the matter alone; otherwise a settings file is located, read through a
 * headless platform's channels, and its data path resolved as a DOS directory. Failure exceptions
 * from those steps are caught here and end as an empty result.
 */
#include "update/DataFolder.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "core/Settings.h"
#include "platform/Channels.h"
#include "platform/DosNames.h"
#include "platform/Failure.h"
#include "platform/HeadlessPlatform.h"
#include "update/FileWords.h"

namespace tav {

namespace {

bool IsFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A --dir that is not there yet is made, with the folders above it.
bool MakeFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // The path is tested again, so success means that a folder is really there, not just that no
    // error was reported.
    return !error && IsFolder(path);
}

std::string ReadFailureInWords(FailureCode code) {
    switch (code) {
        case FailureCode::InputPastEnd:
            return "it ends before its eighth line";
        case FailureCode::PermissionDenied:
            return "no access";
        case FailureCode::FileNotFound:
            return "not found";
        default:
            return "failure " + std::to_string(static_cast<int>(code));
    }
}

// The settings file tav-update reads: its DOS name, the name its messages
// give it, and the folder a relative data path starts from ("" the current one).
struct SettingsPlace {
    std::string dosName;
    std::string shownName;
    std::string base;
};

// The current folder wins over configFolder. The base stays empty for it, which later leaves the
// data path as written.
std::optional<SettingsPlace> FindSettings(const std::string& configFolder) {
    if (SettingsFilePresent()) return SettingsPlace{kSettingsFile, kSettingsFile, ""};
    if (configFolder.empty()) return std::nullopt;
    try {
        const std::string path = configFolder + "/" + kSettingsFile;
        // A path that cannot be resolved throws Failure, which counts here as no settings file.
        if (IsFile(ResolveDosPath(path, true))) return SettingsPlace{path, path, configFolder};
    } catch (const Failure&) {
    }
    return std::nullopt;
}

// A drive prefix makes a path not relative, even "C:DATA" without a slash. An empty path counts as
// relative, so it stands for the base folder itself.
bool IsRelativeDosPath(const std::string& path) {
    const bool drive = path.size() >= 2 && path[1] == ':';
    return !drive && (path.empty() || (path[0] != '/' && path[0] != '\\'));
}

}  // namespace

std::optional<std::string> FindDataFolder(const std::optional<std::string>& dir,
                                          const std::string& configFolder, std::string& why) {
    // A folder that was given but cannot be used ends the search: falling back to the settings
    // would write somewhere the user did not ask for.
    if (dir) {
        if (!IsFolder(*dir) && !MakeFolder(*dir)) {
            why = "--dir " + EchoedValue(*dir) + ": not a folder";
            return std::nullopt;
        }
        return *dir;
    }
    const std::optional<SettingsPlace> place = FindSettings(configFolder);
    if (!place) {
        why = std::string("no ") + kSettingsFile + " in this folder" +
              (configFolder.empty() ? "" : " or in " + configFolder) +
              ": copy the one tav saves into either, or give the data folder with --dir";
        return std::nullopt;
    }
    Settings settings;
    try {
        // The channels are built on the platform, so it is declared first and outlives them.
        HeadlessPlatform platform;
        Channels files(platform);
        settings = ReadSettingsFile(files, settings, place->dosName);
    } catch (const Failure& failure) {
        why = place->shownName + " cannot be read (" + ReadFailureInWords(failure.code) + ")";
        return std::nullopt;
    }
    const std::string& dataPath = settings.dataPath;
    // With the base "/home/me/cfg", the data path "DATA" becomes "/home/me/cfg/DATA", while
    // "C:\DATA" or "\DATA" is passed on unchanged.
    const bool fromBase = !place->base.empty() && IsRelativeDosPath(dataPath);
    try {
        return ResolveDosDirectory(fromBase ? place->base + "/" + dataPath : dataPath);
    } catch (const Failure&) {
        why = "the data path \"" + dataPath + "\" of " + place->shownName + " names no folder" +
              (place->base.empty() ? " here" : " in " + place->base);
        return std::nullopt;
    }
}

}  // namespace tav
