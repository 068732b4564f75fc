#pragma once
// A fresh folder under /tmp that is the current directory for the lifetime
// of the object; the old current directory comes back and the folder is
// removed at the end.

#include <filesystem>
#include <string>

namespace tav {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return dir; }
    void WriteFile(const std::string& name, const std::string& bytes) const;
    std::string ReadFile(const std::string& name) const;  // "" plus a test failure when missing

private:
    std::filesystem::path dir;
    std::filesystem::path previous;
};

}  // namespace tav
