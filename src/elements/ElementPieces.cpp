#include "elements/ElementPieces.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include "elements/ElementReaders.h"

namespace tav {

namespace {

// A piece is worth a task only when it holds a few hundred records.
constexpr std::size_t kPieceBytes = 32 * 1024;
// Pieces per thread: an uneven piece then holds up only a share of the read.
constexpr std::size_t kPiecesPerJob = 4;

struct Piece {
    std::uint64_t from = 0;
    ParsedElements parsed;
    ElementPiece read;
};

// The piece's records from from on, up to the first record that starts at or past stopAt.
void ReadPiece(std::string_view bytes, ElementFormat format, bool strict, std::uint64_t from,
               std::uint64_t stopAt, Piece& piece) {
    piece.from = from;
    piece.parsed = ParsedElements{};
    piece.read = ElementPiece{};
    piece.read.stopAt = stopAt;
    ElementCollector sets(piece.parsed, kEverySet, strict, &piece.read);
    if (format == ElementFormat::OmmCsv) {
        ReadOmmCsvPiece(bytes, from, sets);
        return;
    }
    ByteCursor cursor(bytes);
    cursor.Seek(from);
    if (format == ElementFormat::Amsat) ReadAmsatSets(cursor, sets);
    if (format == ElementFormat::TwoLine) ReadTwoLineSets(cursor, sets);
}

// The first piece starts at first; each other at the line start next past its share.
std::vector<std::uint64_t> PieceStarts(std::string_view bytes, std::uint64_t first,
                                       std::size_t count) {
    std::vector<std::uint64_t> starts{first};
    const std::uint64_t length = bytes.size() - std::min<std::uint64_t>(first, bytes.size());
    for (std::size_t k = 1; k < count; ++k) {
        const std::uint64_t share = first + length * k / count;
        const std::size_t end = bytes.find('\n', share);
        if (end == std::string_view::npos || end + 1 >= bytes.size()) break;
        if (end + 1 > starts.back()) starts.push_back(end + 1);
    }
    return starts;
}

// The pieces in file order. Each reader starts a record from nothing but its
// place in the bytes (and for AMSAT the names taken before, which the join
// applies): where a piece's reading passes the place the piece before it
// stopped at, the two agree from there on. Where it does not (a piece that
// began inside a record and lost step), the piece is read again from that place.
ParsedElements Joined(std::string_view bytes, ElementFormat format, bool strict,
                      std::vector<Piece>& pieces) {
    ParsedElements out;
    out.format = format;
    std::unordered_set<std::string> names;  // AMSAT: the first record of a name wins
    const auto taken = [&](const std::string& name) {
        return format == ElementFormat::Amsat && !name.empty() && names.count(name) > 0;
    };
    std::uint64_t objects = 0;  // OMM: the objects are numbered through the file
    // Room for every piece's sets at once: growing by doubling would copy them over and again.
    std::size_t most = 0;
    for (const Piece& piece : pieces) most += piece.parsed.sets.size();
    out.sets.reserve(most);
    std::uint64_t at = pieces.front().from;
    for (Piece& piece : pieces) {
        if (at >= bytes.size()) break;
        const std::vector<PieceMark>& marks = piece.read.marks;
        auto mark = std::lower_bound(marks.begin(), marks.end(), at,
                                     [](const PieceMark& m, std::uint64_t a) { return m.at < a; });
        if (mark == marks.end() || mark->at != at) {
            ReadPiece(bytes, format, strict, at, piece.read.stopAt, piece);
            mark = piece.read.marks.begin();
        }
        const std::size_t first =
            mark == piece.read.marks.end() ? piece.read.records.size() : mark->records;
        const std::vector<std::size_t>& bad = piece.parsed.badChecksums;
        for (std::size_t r = first; r < piece.read.records.size(); ++r) {
            const PieceRecord& record = piece.read.records[r];
            if (record.isSet) {
                ElementSet& set = piece.parsed.sets[record.index];
                if (taken(set.satName)) {
                    out.skipped.push_back({record.at, "a second record for " + set.satName});
                } else {
                    if (format == ElementFormat::Amsat) names.insert(set.satName);
                    if (std::binary_search(bad.begin(), bad.end(), record.index)) {
                        out.badChecksums.push_back(out.sets.size());
                    }
                    out.sets.push_back(std::move(set));
                }
            } else {
                SkippedRecord skip = std::move(piece.parsed.skipped[record.index]);
                if (taken(record.name)) skip.why = "a second record for " + record.name;
                out.skipped.push_back(std::move(skip));
            }
            if (format == ElementFormat::OmmCsv) {
                ++objects;
                if (!record.isSet) out.skipped.back().where = objects;
            }
        }
        if (!piece.read.records.empty()) out.rawElements = piece.parsed.rawElements;
        at = piece.read.stoppedAt;
    }
    return out;
}

}  // namespace

ParsedElements ParseElementsOn(std::string_view bytes, WorkPool& pool, std::size_t limit,
                               bool strict, std::size_t pieces) {
    const std::size_t count = pieces > 0
                                  ? pieces
                                  : std::min(static_cast<std::size_t>(pool.Jobs()) * kPiecesPerJob,
                                             bytes.size() / kPieceBytes);
    if (limit != kEverySet || count < 2) return ParseElements(bytes, limit, strict);
    ElementFormat format = ElementFormat::None;
    std::uint64_t first = 0;
    ByteCursor cursor(bytes);
    if (const OmmForm form = DetectOmmForm(cursor); form == OmmForm::Json) {
        return ParseElements(bytes, limit, strict);
    } else if (form == OmmForm::Csv) {
        format = ElementFormat::OmmCsv;
        first = OmmCsvRowsStart(bytes);
    } else {
        format = DetectTextFormat(bytes);
        if (format == ElementFormat::None) return ParseElements(bytes, limit, strict);
    }
    const std::vector<std::uint64_t> starts = PieceStarts(bytes, first, count);
    std::vector<Piece> read(starts.size());
    pool.ForEach(read.size(), [&](std::size_t k) {
        const std::uint64_t stopAt =
            k + 1 < starts.size() ? starts[k + 1] : std::numeric_limits<std::uint64_t>::max();
        ReadPiece(bytes, format, strict, starts[k], stopAt, read[k]);
    });
    return Joined(bytes, format, strict, read);
}

}  // namespace tav
