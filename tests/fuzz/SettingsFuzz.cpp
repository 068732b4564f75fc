// The settings file ZEVIRI.SQF as LoadSettings reads it at start-up: a value
// for every field or a failure that leaves the settings as they were; and what
// it read, saved again, reads back the same.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzKit.h"
#include "core/Program.h"
#include "core/Settings.h"
#include "platform/Failure.h"
#include "platform/HeadlessPlatform.h"

using namespace tav;

namespace {

bool SameSettings(const Settings& a, const Settings& b) {
    return a.qth.longitude == b.qth.longitude && a.qth.latitude == b.qth.latitude &&
           a.dataPath == b.dataPath && a.fileMask == b.fileMask &&
           a.utcOffsetHours == b.utcOffsetHours && TimeModeText(a) == TimeModeText(b) &&
           a.foregroundColour == b.foregroundColour && a.backgroundColour == b.backgroundColour;
}

// A text field that a plain line gives back unchanged: no comma (the field
// would end there), no leading blank and no leading quote.
bool SavesPlainly(const std::string& text) {
    return text.find(',') == std::string::npos &&
           (text.empty() || (text[0] != ' ' && text[0] != '\t' && text[0] != '"'));
}

bool Close(float saved, float read) {
    // A single is written with 7 significant digits.
    return std::fabs(saved - read) <= 1e-6f * std::fabs(saved);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::EnterScratchFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteScratchFile(kSettingsFile, data, size);
    HeadlessPlatform platform;
    const auto program = std::make_unique<Program>(platform);
    const Settings before = program->settings;
    try {
        LoadSettings(*program);
    } catch (const Failure& failure) {
        // A number beyond its field (6, overflow), or a file of fewer than eight lines.
        const int code = static_cast<int>(failure.code);
        fuzz::Require(code == 6 || code == static_cast<int>(FailureCode::InputPastEnd),
                      "a bad settings file fails with overflow or input past end",
                      std::to_string(code));
        fuzz::Require(SameSettings(program->settings, before),
                      "a failed load leaves the settings as they were");
        return 0;
    }
    const Settings read = program->settings;
    fuzz::Require(std::isfinite(read.qth.longitude) && std::isfinite(read.qth.latitude),
                  "the location is finite");
    fuzz::Require(!program->Files().IsOpen(6), "the settings channel is closed");

    if (!SavesPlainly(read.dataPath) || !SavesPlainly(read.fileMask) ||
        !SavesPlainly(TimeModeText(read))) {
        return 0;
    }
    try {
        SaveSettings(*program);
        LoadSettings(*program);
    } catch (const Failure& failure) {
        fuzz::Broken("saved settings do not read back, code",
                     std::to_string(static_cast<int>(failure.code)));
    }
    const Settings again = program->settings;
    fuzz::Require(Close(read.qth.longitude, again.qth.longitude) &&
                      Close(read.qth.latitude, again.qth.latitude),
                  "the saved location reads back",
                  std::to_string(read.qth.longitude) + "/" + std::to_string(read.qth.latitude));
    fuzz::Require(again.dataPath == read.dataPath && again.fileMask == read.fileMask &&
                      again.timeMode == read.timeMode,
                  "the saved texts read back");
    fuzz::Require(again.utcOffsetHours == read.utcOffsetHours &&
                      again.foregroundColour == read.foregroundColour &&
                      again.backgroundColour == read.backgroundColour,
                  "the saved whole numbers read back");
    return 0;
}
