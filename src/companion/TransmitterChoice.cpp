/*
 * Derives radio settings from transmitter records: which downlink to use, which CTCSS tone the
 * free-text description mentions, and which radio mode fits. Text is compared in capitals
 * throughout, so letter case never matters. The tone search makes two passes, first for a number
 * right after "CTCSS", then for a number followed by Hz, and both accept it only inside the tone
 * band. Modes are looked up by whole name first and by prefix second.
 */
#include "companion/TransmitterChoice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string>
#include <utility>

namespace tav {

namespace {

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Both ends count as tones.
constexpr double kLowestToneHz = 67.0;
constexpr double kHighestToneHz = 254.1;

// The number that starts at `at` (digits, at most one point), and where it ends.
std::optional<std::pair<double, std::size_t>> NumberAt(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && IsDigit(text[end])) ++end;
    if (end == at) return std::nullopt;
    // The point belongs to the number only when a digit follows: "67.0HZ" gives 67.0 and ends at
    // the H, while "67." gives 67 and ends at the point.
    if (end + 1 < text.size() && text[end] == '.' && IsDigit(text[end + 1])) {
        ++end;
        while (end < text.size() && IsDigit(text[end])) ++end;
    }
    double value = 0.0;
    const auto [ptr, error] = std::from_chars(text.data() + at, text.data() + end, value);
    if (error != std::errc() || ptr != text.data() + end) return std::nullopt;
    return std::make_pair(value, end);
}

bool IsTone(double hz) { return hz >= kLowestToneHz && hz <= kHighestToneHz; }

std::size_t SkipSeparators(std::string_view text, std::size_t at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == ':' || text[at] == '=')) ++at;
    return at;
}

}  // namespace

const Transmitter* ChooseDownlink(const std::vector<Transmitter>& transmitters, long catalogNumber,
                                  std::string_view mode) {
    const std::string wanted = Upper(mode);
    for (const Transmitter& t : transmitters) {
        // The result points into the caller's list, so it lasts only while that list is unchanged.
        if (t.catalogNumber != catalogNumber || !t.Live() || !t.downlinkLowHz) continue;
        if (wanted.empty() || Upper(t.mode) == wanted) return &t;
    }
    return nullptr;
}

std::optional<double> CtcssToneHz(std::string_view description) {
    // text is a view of upper, so upper has to stay alive and unchanged for the whole search.
    const std::string upper = Upper(description);
    const std::string_view text(upper);
    // "CTCSS 67" names the tone wherever it stands.
    for (auto at = text.find("CTCSS"); at != std::string_view::npos;
         at = text.find("CTCSS", at + 1)) {
        // 5 is the length of "CTCSS". In "CTCSS TONE 67 HZ" a letter follows, so this pass finds
        // nothing and the next one finds the 67.
        const auto number = NumberAt(text, SkipSeparators(text, at + 5));
        if (number && IsTone(number->first)) return number->first;
    }
    // "67 Hz" or "67.0Hz": a number on its own, then Hz as a word of its own.
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A number may not start in the middle of another or just after a point, so ".67 Hz" is
        // not read as 67.
        if (!IsDigit(text[at]) || (at > 0 && (IsDigit(text[at - 1]) || text[at - 1] == '.')))
            continue;
        const auto number = NumberAt(text, at);
        if (!number) continue;
        std::size_t unit = number->second;
        while (unit < text.size() && text[unit] == ' ') ++unit;
        // unit can equal the text's size but not pass it, which compare allows; it then sees an
        // empty piece and finds no match.
        const bool hz =
            text.compare(unit, 2, "HZ") == 0 &&
            (unit + 2 == text.size() || !std::isalnum(static_cast<unsigned char>(text[unit + 2])));
        if (hz && IsTone(number->first)) return number->first;
        // Moves to the number's last character, and the loop's ++at steps past it. In "1200 Hz, 67
        // Hz" the 1200 is out of band and the search goes on to 67.
        at = number->second - 1;
    }
    return std::nullopt;
}

RadioMode RadioModeFor(std::string_view transmitterMode) {
    const std::string mode = Upper(transmitterMode);
    struct Named {
        std::string_view name;
        RadioMode radio;
    };
    // Whole names first: the voice modes and the data modes with one name.
    // clang-format off
    static constexpr std::array<Named, 16> kWhole = {{
        {"FM", RadioMode::FM}, {"NFM", RadioMode::FM}, {"FMN", RadioMode::FM},
        {"SSTV", RadioMode::FM}, {"APRS", RadioMode::FM}, {"DUV", RadioMode::FM},
        {"MCW", RadioMode::FM}, {"FFSK", RadioMode::FM}, {"APT", RadioMode::FM},
        {"USB", RadioMode::USB}, {"SSB", RadioMode::USB}, {"PSK31", RadioMode::USB},
        {"OQPSK", RadioMode::USB}, {"LSB", RadioMode::LSB}, {"CW", RadioMode::CW},
        {"AM", RadioMode::AM}}};
    // clang-format on
    for (const Named& named : kWhole) {
        if (mode == named.name) return named.radio;
    }
    // Families whose names carry a rate ("AFSK1k2", "GMSK9600", "BPSK1200").
    // clang-format off
    static constexpr std::array<Named, 7> kFamilies = {{
        {"AFSK", RadioMode::FM}, {"GMSK", RadioMode::FM}, {"GFSK", RadioMode::FM},
        {"FSK", RadioMode::FM}, {"MSK", RadioMode::FM}, {"BPSK", RadioMode::USB},
        {"QPSK", RadioMode::USB}}};
    // clang-format on
    for (const Named& named : kFamilies) {
        // rfind from position 0 matches only at the start: "GMSK9600" is found under GMSK. No
        // family name begins with another, so their order does not matter, and FFSK and OQPSK need
        // their whole-name entries because no family matches their first letters.
        if (mode.rfind(named.name, 0) == 0) return named.radio;
    }
    return RadioMode::None;
}

std::string_view RadioModeName(RadioMode mode) {
    // Without a default case, compilers that check enum switches can point out a mode added later
    // but not named here.
    switch (mode) {
        case RadioMode::FM:
            return "FM";
        case RadioMode::USB:
            return "USB";
        case RadioMode::LSB:
            return "LSB";
        case RadioMode::CW:
            return "CW";
        case RadioMode::AM:
            return "AM";
        case RadioMode::None:
            break;
    }
    return "";
}

}  // namespace tav
