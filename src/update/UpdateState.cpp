/*
 * Converts the remembered facts about each file to tab-separated lines and back, and keeps them in
 * the data folder. SaveState writes what StateText builds, and LoadState passes the whole file to
 * ParseState. The two directions share one field order, so a change to it has to be made in both.
 */
#include "update/UpdateState.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

#include "update/SafeReplace.h"

namespace tav {

namespace {

// Empty fields are kept, so an absent etag does not shift the URL: "a", two tabs and "b" give
// three fields.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(
            line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

bool ReadTime(const std::string& text, std::time_t& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    const long long number = std::strtoll(text.c_str(), &end, 10);
    // The number must fill the whole field: "12x" and "-1" are refused, and value is then left
    // untouched.
    if (*end != '\0' || number < 0) return false;
    value = static_cast<std::time_t>(number);
    return true;
}

bool Clean(const std::string& text) {
    for (char c : text) {
        // A carriage return counts too, because ParseState strips one from the end of a line.
        if (c == '\t' || c == '\n' || c == '\r') return false;
    }
    return true;
}

}  // namespace

std::string StateText(const UpdateState& state) {
    std::string text = "# tav-update: what the servers last said about each file\n";
    for (const auto& [file, entry] : state) {
        // A field that could break the line is left out rather than kept wrong.
        const std::string etag = Clean(entry.etag) ? entry.etag : "";
        // DefaultSelection passes over an entry whose URL was emptied here.
        const std::string url = Clean(entry.url) ? entry.url : "";
        text += file + "\t" + std::to_string(entry.checkedAt) + "\t" +
                std::to_string(entry.fileTime) + "\t" + std::to_string(entry.lastModified) + "\t" +
                etag + "\t" + url;
        // Element files get six fields, other kinds seven; ParseState tells them apart by that
        // count.
        if (entry.kind != BodyKind::Elements) text += std::string("\t") + BodyKindWord(entry.kind);
        text += "\n";
    }
    return text;
}

UpdateState ParseState(const std::string& text) {
    UpdateState state;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> fields = Fields(line);
        FileState entry;
        const std::optional<BodyKind> kind =
            fields.size() == 7 ? BodyKindFromWord(fields[6]) : BodyKind::Elements;
        // The count is tested first, which keeps the indexing after it in range. A seventh field
        // with an unknown word drops the line.
        if ((fields.size() != 6 && fields.size() != 7) || !kind || fields[0].empty() ||
            !ReadTime(fields[1], entry.checkedAt) || !ReadTime(fields[2], entry.fileTime) ||
            !ReadTime(fields[3], entry.lastModified)) {
            continue;
        }
        entry.etag = fields[4];
        entry.url = fields[5];
        entry.kind = *kind;
        // When a file name appears twice, the later line wins.
        state[fields[0]] = entry;
    }
    return state;
}

UpdateState LoadState(const std::string& folder) {
    std::ifstream in(folder + "/" + kStateFileName, std::ios::binary);
    // A file that cannot be opened, for whatever reason, gives an empty state.
    if (!in) return {};
    return ParseState(
        std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

void SaveState(const std::string& folder, const UpdateState& state) {
    ReplaceFile(folder + "/" + kStateFileName, StateText(state));
}

}  // namespace tav
