/*
 * Locates the coastlines file and reads it into map data. The candidate paths are tried in order,
 * and the first one that is a regular file settles the matter: if it is too large, unreadable or
 * malformed, the load fails with its path in the error and later candidates are not tried.
 */
#include "companion/MapData.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace tav {

namespace {

constexpr const char* kInstalledName = "share/tav/coastlines.txt";

std::vector<std::filesystem::path> Candidates() {
    std::vector<std::filesystem::path> paths;
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // Two steps up from the executable: /usr/bin/tav-list leads to /usr/share/tav/coastlines.txt.
    // Without a readable /proc/self/exe this candidate is left out.
    if (!error) paths.push_back(self.parent_path().parent_path() / kInstalledName);
#ifdef TAV_MAP_SOURCE_FILE
    paths.emplace_back(TAV_MAP_SOURCE_FILE);
#endif
    return paths;
}

}  // namespace

std::optional<Coastlines> LoadMapData(std::string& error) {
    for (const std::filesystem::path& path : Candidates()) {
        std::error_code failed;
        // A path that is missing or cannot be examined counts as absent, and the search goes on.
        if (!std::filesystem::is_regular_file(path, failed)) continue;
        const std::uintmax_t size = std::filesystem::file_size(path, failed);
        // Refused before it is read: a file this large is no coastlines file of ours.
        if (failed || size > kCoastlineMaxBytes) {
            // failed is tested first, because file_size returns a huge value on failure, which
            // would otherwise read as too large.
            error = path.string() + ": " + (failed ? failed.message() : "too large for a map");
            return std::nullopt;
        }
        std::ifstream in(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        // A file that could not be opened leaves the stream failed without end of file, and is
        // told apart here from an empty one.
        if (!in.good() && !in.eof()) {
            error = path.string() + ": could not be read";
            return std::nullopt;
        }
        CoastlineRead read = ReadCoastlines(bytes);
        if (!read.ok) {
            error = path.string() + ": " + read.error;
            return std::nullopt;
        }
        return std::move(read.coastlines);
    }
    error = std::string("no ") + kInstalledName + " beside the program: the map cannot be drawn";
    return std::nullopt;
}

}  // namespace tav
