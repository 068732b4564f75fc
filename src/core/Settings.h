#pragma once
// The settings file ZEVIRI.SQF: eight lines, CR LF, in the current directory.

#include <cstdint>
#include <string>

#include "orbit/Qth.h"

namespace tav {

struct Program;

inline constexpr const char* kSettingsFile = "ZEVIRI.SQF";

struct Settings {
    Qth qth;
    std::string dataPath;
    std::string fileMask;
    std::int16_t utcOffsetHours = 0;
    std::string timeMode;  // "U" or "L"
    std::int16_t foregroundColour = 7;
    std::int16_t backgroundColour = 0;
};

// The whole file as SaveSettings writes it: eight lines, each ended by CR LF.
std::string SettingsFileText(const Settings& settings);
// A text line as LoadSettings reads it: leading blanks removed, up to the
// first comma (a leading double quote starts a quoted field).
std::string ReadSettingsText(const std::string& line);

void LoadSettings(Program& program);
// Replaces the file atomically: a failed save leaves the old file whole.
void SaveSettings(Program& program);
// "Save? (y/n) " at row + 2, column 31.
void AskSaveSettings(Program& program, int row);

}  // namespace tav
