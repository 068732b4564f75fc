/*
 * Makes upper-case 8.3 file names in two ways. A name the user gives is checked strictly and
 * refused when it does not fit, while a URL is reduced, with characters dropped and parts cut,
 * until some usable name results. Both ways share the same character set and the same list of
 * reserved names.
 */
#include "update/ShortName.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <tuple>
#include <utility>

namespace tav {

namespace {

// The cast matters: isalnum has no defined result for a negative char, which bytes above 127 can
// be.
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    });
    return text;
}

// The characters an 8.3 name may hold, the others dropped, cut to length.
std::string Reduced(std::string_view text, std::size_t length) {
    // With length 8, "noaa weather" becomes "NOAAWEAT": the blank is dropped before counting, so
    // it uses up no place.
    std::string kept;
    for (char c : text) {
        if (IsNameChar(c) && kept.size() < length) kept.push_back(c);
    }
    return Upper(kept);
}

bool IsReserved(const std::string& upperName) {
    if (upperName == "ZEVIRI.SQF" || upperName == "DIR.DAT") return true;
    // Backups (NAME.EXT.BAK, and NAME.BAK of older runs) are never targets.
    return upperName.size() >= 4 && upperName.compare(upperName.size() - 4, 4, ".BAK") == 0;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string PercentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A "%" without two hex digits after it is kept as it stands; "%41" gives 4 * 16 + 1 = 65,
        // the letter A.
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Expects upper case, as Reduced returns it. The 4 characters StemAndExtension keeps are just
// enough for ASPX to match.
bool IsScriptExtension(const std::string& upperExtension) {
    static const char* const scripts[] = {"PHP", "CGI", "ASP", "ASPX", "JSP", "PL", "PY"};
    return std::any_of(std::begin(scripts), std::end(scripts),
                       [&](const char* script) { return upperExtension == script; });
}

// The stem cut to 8 and the extension to 4 characters, so that a 4-letter
// extension is seen as too long rather than cut into a wrong one.
std::pair<std::string, std::string> StemAndExtension(const std::string& segment) {
    const std::size_t point = segment.rfind('.');
    if (point == std::string::npos) return {Reduced(segment, 8), ""};
    return {Reduced(segment.substr(0, point), 8), Reduced(segment.substr(point + 1), 4)};
}

}  // namespace

std::optional<std::string> ShortElementFileName(const std::string& name) {
    // Splitting at the first point puts a second one into the extension, where it is no name
    // character, so "A.B.C" is refused.
    const std::size_t point = name.find('.');
    const std::string stem = name.substr(0, point);
    const std::string extension = point == std::string::npos ? "" : name.substr(point + 1);
    auto valid = [](const std::string& part, std::size_t most) {
        return !part.empty() && part.size() <= most &&
               std::all_of(part.begin(), part.end(), IsNameChar);
    };
    if (!valid(stem, 8)) return std::nullopt;
    // No point at all is fine, but "KEPS." is refused, since a point must be followed by an
    // extension.
    if (point != std::string::npos && !valid(extension, 3)) return std::nullopt;
    const std::string upper = Upper(name);
    if (IsReserved(upper)) return std::nullopt;
    return upper;
}

std::string ShortNameFromUrl(const std::string& url) {
    std::string_view rest(url);
    const std::size_t scheme = rest.find("://");
    if (scheme != std::string_view::npos) rest.remove_prefix(scheme + 3);
    // The fragment goes before the query is looked for, as a "?" after the "#" belongs to the
    // fragment.
    const std::size_t fragment = rest.find('#');
    if (fragment != std::string_view::npos) rest = rest.substr(0, fragment);
    const std::size_t question = rest.find('?');
    const std::string_view query =
        question == std::string_view::npos ? std::string_view() : rest.substr(question + 1);
    rest = rest.substr(0, question);
    const std::size_t firstSlash = rest.find('/');
    const std::string_view host = rest.substr(0, firstSlash);
    std::string_view path = firstSlash == std::string_view::npos ? "" : rest.substr(firstSlash);
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    // Decoding waits until the path is split, so an encoded "%2F" cannot act as a separator.
    // Without any slash, rfind gives npos and adding 1 wraps to 0, which takes the whole path.
    const std::string segment = PercentDecoded(path.substr(path.rfind('/') + 1));

    auto [stem, extension] = StemAndExtension(segment);
    if ((IsScriptExtension(extension) || stem.empty()) && !query.empty()) {
        // A script names nothing: the group or file it is asked for does.
        const std::size_t equals = query.find('=');
        const std::string_view value =
            equals == std::string_view::npos ? query : query.substr(equals + 1);
        std::tie(stem, extension) =
            StemAndExtension(PercentDecoded(value.substr(0, value.find('&'))));
    }
    // An extension of 4 characters, such as JSON, is dropped rather than cut, and TXT takes its
    // place below.
    if (extension.size() > 3 || IsScriptExtension(extension)) extension.clear();
    // The host's first label stands in for a missing stem; a file URL with an empty host falls
    // through to ELEMENTS.
    if (stem.empty()) stem = Reduced(host.substr(0, host.find('.')), 8);
    if (stem.empty()) stem = "ELEMENTS";
    if (extension.empty()) extension = "TXT";
    std::string name = stem + "." + extension;
    if (IsReserved(name)) name = stem + ".TXT";
    if (IsReserved(name)) name = "ELEMENTS.TXT";
    return name;
}

}  // namespace tav
