/*
 * Turns what the user names into Source records: a fixed table, lines parsed from a text, or a
 * bare URL. Lookups run over whatever table the caller passes, from its end, so later entries
 * override earlier ones. The URL test is shared by the parser and the argument lookup, so both
 * accept the same schemes.
 */
#include "update/Sources.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <sstream>

#include "update/ShortName.h"

namespace tav {

namespace {

bool SameNoCase(const std::string& a, const std::string& b) {
    // The sizes are compared first, as std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && SameNoCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

const std::vector<Source>& BuiltInSources() {
    // The groups come as OMM CSV: the three-line form has room for five-digit
    // catalogue numbers only, so satellites numbered above 99999 reach TAV
    // only this way. The files keep their .TXT names; TAV tells the format
    // from the contents.
    static const std::vector<Source> table = {
        {"amateur", "https://celestrak.org/NORAD/elements/gp.php?GROUP=amateur&FORMAT=csv",
         "AMATEUR.TXT"},
        {"weather", "https://celestrak.org/NORAD/elements/gp.php?GROUP=weather&FORMAT=csv",
         "WEATHER.TXT"},
        {"amsat", "https://www.amsat.org/tle/current/nasabare.txt", "NASABARE.TXT"},
    };
    // The table is built on the first call and lives until the program ends, so callers may keep
    // the reference.
    return table;
}

bool IsFetchableUrl(const std::string& text) {
    for (const char* scheme : {"http://", "https://", "file://"}) {
        if (StartsWithNoCase(text, scheme) &&
            text.size() > std::char_traits<char>::length(scheme)) {
            return true;
        }
    }
    return false;
}

// Stops at the first bad line. The sources of the lines before it stay in the result, so a caller
// must look at error before using them.
SourcesFile ParseSourcesText(const std::string& text) {
    SourcesFile result;
    std::istringstream in(text);
    std::string line;
    // Blank and comment lines are counted too, so the number in a message matches the line in the
    // file.
    for (int number = 1; std::getline(in, line); ++number) {
        // The cut is made at the first "#" anywhere in the line, so a URL here cannot carry a
        // fragment.
        line = line.substr(0, line.find('#'));
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string word; fields >> word;) words.push_back(word);
        if (words.empty()) continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (words.size() != 3 && words.size() != 4) {
            result.error = where + "expected NAME URL FILE [kind=KIND]";
            return result;
        }
        std::optional<BodyKind> kind = BodyKind::Elements;
        if (words.size() == 4) {
            // A fourth word without "kind=" ends up as an empty kind and gets the same message as
            // an unknown one; substr(5) skips the 5 characters of "kind=".
            kind = StartsWithNoCase(words[3], "kind=") ? BodyKindFromWord(words[3].substr(5))
                                                       : std::nullopt;
        }
        if (!kind) {
            result.error = where + "not kind=elements, transmitters or magnitudes: " + words[3];
            return result;
        }
        if (!IsFetchableUrl(words[1])) {
            result.error = where + "not an http, https or file URL: " + words[1];
            return result;
        }
        const std::optional<std::string> file = ShortElementFileName(words[2]);
        if (!file) {
            result.error = where + "not an 8.3 element file name: " + words[2];
            return result;
        }
        // The name is stored in the upper-case form that ShortElementFileName returned, not as it
        // was typed.
        result.sources.push_back({words[0], words[1], *file, *kind});
    }
    return result;
}

std::optional<Source> FindSource(const std::vector<Source>& table, const std::string& name) {
    // The last entry of a name wins, so a --sources file can redefine a built-in one.
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        if (SameNoCase(it->name, name)) return *it;
    }
    return std::nullopt;
}

std::optional<Source> SourceForArgument(const std::vector<Source>& table, const std::string& arg) {
    if (!IsFetchableUrl(arg)) return FindSource(table, arg);
    // URLs are compared exactly, letter case included. A match brings the entry's own file and
    // kind.
    for (auto it = table.rbegin(); it != table.rend(); ++it) {
        if (it->url == arg) return *it;
    }
    // An unlisted URL serves as its own name, and its kind stays at the default, Elements.
    return Source{arg, arg, ShortNameFromUrl(arg)};
}

}  // namespace tav
