#pragma once
// The settings file ZEVIRI.SQF: eight lines, CR LF, in the current directory.

#include <cstdint>
#include <string>

#include "core/Qth.h"

namespace tav {

class Channels;
struct Program;

inline constexpr const char* kSettingsFile = "ZEVIRI.SQF";

// The time scale of listings and of the status clock. The file spells it "U"
// or "L"; any other text (a file edited by hand) selects neither and is kept,
// shown and saved back as it was.
enum class TimeMode { Utc, Local, Unrecognised };

struct Settings {
    Qth qth;
    std::string dataPath;
    std::string fileMask;
    std::int16_t utcOffsetHours = 0;
    TimeMode timeMode = TimeMode::Unrecognised;
    std::string unrecognisedTimeMode;  // the text when timeMode is Unrecognised
    std::int16_t foregroundColour = 7;
    std::int16_t backgroundColour = 0;
};

// The time mode as the file, the header and the Tools screen spell it.
std::string TimeModeText(const Settings& settings);
// The time mode the file's text names: "U", "L" or the unrecognised text.
void SetTimeModeText(Settings& settings, const std::string& text);

// The whole file as SaveSettings writes it: eight lines, each ended by CR LF.
std::string SettingsFileText(const Settings& settings);
// A text line as LoadSettings reads it: leading blanks removed, up to the
// first comma (a leading double quote starts a quoted field).
std::string ReadSettingsText(const std::string& line);

// Whether ZEVIRI.SQF (in any letter case) is a file in the current directory.
bool SettingsFilePresent();
// The file read through channel 6 of files over base (a short file fails and
// leaves nothing half-read); LoadSettings puts it into the program. tav-update
// also reads one kept in the user's configuration folder, by its path.
Settings ReadSettingsFile(Channels& files, const Settings& base,
                          const std::string& dosName = kSettingsFile);
void LoadSettings(Program& program);
// The listing's hours from UTC: the file's offset in local time, else none.
std::int16_t ListingOffsetHours(const Settings& settings);
// Derives listingOffsetHours and clockOffsetHours from the settings, as the
// program starts (tav-list starts the same way).
void ApplyTimeModeAtStartup(Program& program);
// Replaces the file atomically: a failed save leaves the old file whole, is
// shown with the failure handler's message and name until the space bar, and
// returns with the settings kept in memory.
void SaveSettings(Program& program);
// "Save? (y/n) " at row + 2, column 31.
void AskSaveSettings(Program& program, int row);

}  // namespace tav
