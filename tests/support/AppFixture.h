#pragma once
// A TAV on the fake platform in a temporary folder holding a settings file.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Startup.h"
#include "core/Program.h"
#include "support/FakePlatform.h"
#include "support/TempDir.h"
#include "support/TestText.h"

namespace tav {

// The demo settings: 8.9 E, 51.9 N, no data path, *.*, offset 1, UTC, 7 on 1.
inline const std::string kDemoSettings = SettingsText();

template <class PlatformType = FakePlatform>
class AppTest : public ::testing::Test {
protected:
    AppTest() : program(std::make_unique<Program>(platform)) {}

    VirtualScreen& Screen() { return platform.Screen(); }
    std::string Row(int row) { return Screen().RowText(row); }
    // A row as a whole 80-column text: text from column col, blanks elsewhere.
    static std::string RowWith(const std::string& text, int col = 1) {
        return ScreenRow({{col, text}}).substr(0, 80);
    }

    // Runs TAV until the script of keys is over; returns false when it ended itself.
    bool RunUntilScriptEnds(Entry first = Entry::Startup) {
        try {
            exitCode = RunTavFrom(*program, first);
            return false;
        } catch (const FakePlatform::ScriptExhausted&) {
            return true;
        }
    }

    TempDir dir;
    PlatformType platform;
    std::unique_ptr<Program> program;
    int exitCode = -1;
};

}  // namespace tav
