#pragma once
// A Program on the fake platform in a temporary folder that holds a settings
// file, for the Tools screens.

#include <gtest/gtest.h>

#include <string>

#include "core/Program.h"
#include "core/Settings.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "support/TestText.h"

namespace tav {

class ToolsFixture : public testing::Test {
protected:
    ToolsFixture() {
        program.settings.qth = {8.5f, 51.9f};
        program.settings.dataPath = "";
        program.settings.fileMask = "*.TXT";
        program.settings.utcOffsetHours = 1;
        program.settings.timeMode = TimeMode::Local;
        program.settings.foregroundColour = 7;
        program.settings.backgroundColour = 1;
        savedFile = SettingsFileText(program.settings);
        dir.WriteFile(kSettingsFile, savedFile);
    }

    std::string Row(int row) { return program.Screen().RowText(row); }

    // An 80-column row of blanks with the texts at their columns.
    static std::string Line(std::initializer_list<std::pair<int, std::string>> pieces) {
        return ScreenRow(pieces);
    }
    static std::string Line(int col, const std::string& text) { return Line({{col, text}}); }

    std::string FileOnDisk() const { return dir.ReadFile(kSettingsFile); }
    // A file no save writes, so that a save of unchanged settings shows too.
    void MarkFileOnDisk() const { dir.WriteFile(kSettingsFile, kUntouched); }
    bool FileUntouched() const { return FileOnDisk() == kUntouched; }
    static constexpr const char* kUntouched = "untouched\r\n";
    // The settings file after a save of the settings now in memory.
    std::string FileOfSettings() const { return SettingsFileText(program.settings); }

    void Enter(const std::string& text) {
        platform.Type(text);
        platform.PushKey(Keys::Enter);
    }

    TempDir dir;
    FakePlatform platform;
    Program program{platform};
    std::string savedFile;
};

}  // namespace tav
