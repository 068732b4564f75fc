// The companions' file errors in one set of words: every reader of an element
// or data file says the same for the same fault, and a value is echoed cut to
// a line's length without splitting a character.

#include <gtest/gtest.h>

#include <string>

#include "companion/ElementFile.h"
#include "companion/ErrorWords.h"
#include "support/TempDir.h"

namespace tav {
namespace {

TEST(ErrorWords, EveryReaderSaysTheSameForTheSameFault) {
    TempDir dir;
    dir.WriteFile("plain", "x");
    struct Case {
        const char* path;
        const char* said;
    };
    const Case cases[] = {
        {"missing", "not found"},
        {"plain/inside", "a folder of the path is not a folder"},
        {".", "is a directory"},
    };
    for (const Case& c : cases) {
        std::string bytes;
        EXPECT_EQ(ReadElementBytes(c.path, bytes), c.said) << c.path;
        EXPECT_EQ(ReadDataFile(c.path, "a stations file", bytes), c.said) << c.path;
        EXPECT_EQ(ElementFileProblem(c.path), c.said) << c.path;
    }
    std::string bytes;
    EXPECT_EQ(ReadElementBytes("plain", bytes), "");
    EXPECT_EQ(bytes, "x");
}

TEST(ErrorWords, EchoCutsLongValuesAtACharacterStart) {
    EXPECT_EQ(Echoed("short"), "short");
    // 59 ASCII bytes and a two-byte character across the 60-byte limit.
    const std::string value = std::string(59, 'a') + "\xc3\xa9" + "tail";
    EXPECT_EQ(Echoed(value), std::string(59, 'a') + "...");
}

}  // namespace
}  // namespace tav
