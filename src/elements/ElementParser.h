#pragma once
// Element file bytes to element sets, with no screen, channel or program:
// the one road every reader of element files takes (the interactive program,
// tav-update's check of a download, the fuzz targets).

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/ElementSet.h"

namespace tav {

// The AMSAT reader's keys 1 to 9: suffixes of the line labels, so that
// "Epoch time:", "RA of node:" and the like match whatever precedes them.
inline constexpr std::array<std::string_view, 10> kAmsatKeys = {
    "", "time:", "nation:", "node:", "city:", "igee:", "maly:", "motion:", "rate:", "rev:"};

// No limit: every set of the file, a whole catalogue.
inline constexpr std::size_t kEverySet = std::numeric_limits<std::size_t>::max();

enum class ElementFormat { None, TwoLine, Amsat, OmmCsv, OmmJson };

struct SkippedRecord {
    // The byte offset of the record's first line, or for OMM the object's
    // number from 1.
    std::uint64_t where = 0;
    std::string why;
};

struct ParsedElements {
    ElementFormat format = ElementFormat::None;  // None: "No valid data found"
    // In file order, derived constants prepared; a set the model cannot use
    // is here with predictable false, as the table keeps it.
    std::vector<ElementSet> sets;
    std::vector<SkippedRecord> skipped;  // records the readers passed over
    // Two-line sets (indexes into sets) whose line 1 or 2 ends in a checksum
    // digit that does not match the line; the sets themselves are read as ever.
    std::vector<std::size_t> badChecksums;
    bool reachedLimit = false;  // reading stopped at the limit
    // The raw fields of the last record as the readers left them.
    std::array<double, 13> rawElements{};
};

// The format is found by content: OMM CSV or JSON by the first line that is
// not blank, else whichever comes first of a "Satellite:" line (AMSAT) and a
// "1 " line directly followed by a "2 " line (two-line). At most limit sets
// (at least 1) are read. strict (the companions) also passes over two-line
// sets with a character other than a digit, blank, point or sign in a number
// field, which the lenient reading (the interactive program) reads as far as
// the number goes.
ParsedElements ParseElements(std::string_view bytes, std::size_t limit = kEverySet,
                             bool strict = false);

// A piece of a file read apart from the rest (ElementPieces): each record in
// the order read, and where the readers stood at the start of each record.
struct PieceRecord {
    std::uint64_t at = 0;  // where the record starts
    bool isSet = false;    // a set (an index into sets) or a skip (into skipped)
    std::size_t index = 0;
    std::string name;  // AMSAT: the record's name, for the first-record-wins rule
};
struct PieceMark {
    std::uint64_t at = 0;     // a place the reader started a record (or a try at one) from
    std::size_t records = 0;  // records read before it
};
struct ElementPiece {
    std::uint64_t stopAt = std::numeric_limits<std::uint64_t>::max();
    std::vector<PieceRecord> records;
    std::vector<PieceMark> marks;  // strictly increasing
    // The first place at or past stopAt a record would start from; the maximum
    // when the file ended first.
    std::uint64_t stoppedAt = std::numeric_limits<std::uint64_t>::max();
};

// What the readers hand their records to.
class ElementCollector {
public:
    ElementCollector(ParsedElements& out, std::size_t limit, bool strict = false,
                     ElementPiece* piece = nullptr)
        : out(out), limit(limit), strict(strict), piece(piece) {}

    bool Strict() const { return strict; }
    // The set Accept stores next fails its checksum.
    void MarkBadChecksum() { out.badChecksums.push_back(out.sets.size()); }

    // The record being read, 1 to 9 (epoch, inclination, RAAN, eccentricity,
    // argument of perigee, mean anomaly, mean motion, decay, revolution).
    std::array<double, 13>& Raw() { return out.rawElements; }
    // Stores the record from Raw(); false once the limit is reached.
    bool Accept(const std::string& name, const std::string& catalogNumber);
    // name: the AMSAT record's, when it has one.
    void Skip(std::uint64_t where, std::string why, const std::string& name = "");
    // A piece leaves the first-record-wins rule to the join, which sees every piece.
    bool HasName(const std::string& name) const {
        return piece == nullptr && names.count(name) > 0;
    }
    // Called where a record (or a try at one) starts: true when a piece ends
    // there, so that the reader stops.
    bool PieceEndsAt(std::uint64_t at) {
        if (piece == nullptr) return false;
        if (at >= piece->stopAt) {
            piece->stoppedAt = at;
            return true;
        }
        piece->marks.push_back({at, piece->records.size()});
        return false;
    }

private:
    ParsedElements& out;
    std::size_t limit;
    bool strict;
    ElementPiece* piece;
    std::unordered_set<std::string> names;
};

}  // namespace tav
