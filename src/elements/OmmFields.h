#pragma once
// One object of an OMM element file (a CSV row or a JSON object), its
// keywords' texts turned into the values the readers store.

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tav {

// The keywords TAV takes; the others are passed over.
enum class OmmKey {
    ObjectName,
    Epoch,
    MeanMotion,
    Eccentricity,
    Inclination,
    RaOfAscNode,
    ArgOfPericenter,
    MeanAnomaly,
    MeanMotionDot,
    RevAtEpoch,
    NoradCatId,
    Bstar,
};
inline constexpr std::size_t kOmmKeyCount = 12;

// The key a keyword names (any letter case, blanks around it ignored).
std::optional<OmmKey> OmmKeyOf(std::string_view keyword);

// The texts of one object by key; absent for a keyword the object lacks.
class OmmObject {
public:
    void Set(OmmKey key, std::string text) {
        texts[Index(key)] = std::move(text);
        present.set(Index(key));
    }
    void Clear(OmmKey key) { present.reset(Index(key)); }
    // nullptr when absent.
    const std::string* Find(OmmKey key) const {
        return present.test(Index(key)) ? &texts[Index(key)] : nullptr;
    }
    static std::size_t Index(OmmKey key) { return static_cast<std::size_t>(key); }

private:
    std::array<std::string, kOmmKeyCount> texts;
    std::bitset<kOmmKeyCount> present;
};

// OBJECT_NAME, EPOCH and MEAN_MOTION are there: what makes a file OMM.
bool HasOmmSignature(const OmmObject& object);

// What an object gives a slot: rawElements 1 to 11 as the two-line reader
// fills them (10 B*, 11 one when the object gives BSTAR), the name (blanks around it taken off, cut
// at 32767 bytes as the other readers' lines are) and the catalogue number.
struct OmmElements {
    std::string name;
    std::string catalogNumber;
    std::array<double, 12> raw{};
};

// The object's elements, or nothing when a keyword the slot needs is
// missing, empty or not valid (a number that is no number, an EPOCH that is
// no date). NORAD_CAT_ID may be missing (the number is then "").
std::optional<OmmElements> ElementsOfOmmObject(const OmmObject& object);

// EPOCH (ISO 8601: 2018-01-20T21:33:14.841216 or the day-of-year form
// 2018-020T21:33:14.841216, UTC, an optional Z) as the two-line reader reads
// the epoch: YYDDD.DDDD... built from the text's digits, so that the same
// instant gives the same double. A year outside 1957 to 2056 has no such form
// and gives NaN (the set is kept, but the model cannot use it); nothing when
// the text is no date.
std::optional<double> EpochFieldOfIso(std::string_view text);

// A numeric keyword's text: optional blanks, sign, digits with at most one
// point, an optional exponent; nothing else. Read as the element fields are.
std::optional<double> OmmNumber(std::string_view text);

}  // namespace tav
