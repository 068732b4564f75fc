/*
 * Parses the text of the shores into shapes, a line at a time: ReadCoastlines takes a record's
 * header, then reads as many point lines as the header promises. NextLine moves the position that
 * the loops share, and ReadWholes checks the numbers. The first bad line ends the read through
 * Refused, whose result carries an error and no shapes, so a caller gets the whole file or
 * nothing.
 */
#include "map/Coastlines.h"

#include <charconv>

namespace tav {

namespace {

// The next line of bytes without its end (LF or CR LF).
std::string_view NextLine(std::string_view bytes, std::size_t& at) {
    const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
    std::string_view line = bytes.substr(at, end - at);
    // After a last line without an LF this is size + 1, where substr would throw, so callers
    // compare at with the size before each call.
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// Whole numbers separated by one space each, and nothing else.
bool ReadWholes(std::string_view line, long* values, int count) {
    const char* p = line.data();
    const char* end = p + line.size();
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            if (p == end || *p != ' ') return false;
            ++p;
        }
        // from_chars takes a minus sign but no plus and no leading blank; a number too large for a
        // long is an error as well, so it is refused.
        const auto [next, error] = std::from_chars(p, end, values[i]);
        if (error != std::errc()) return false;
        p = next;
    }
    return p == end;
}

CoastlineRead Refused(std::size_t lineNumber, const std::string& why) {
    CoastlineRead read;
    read.error = "line " + std::to_string(lineNumber) + ": " + why;
    return read;
}

}  // namespace

CoastlineRead ReadCoastlines(std::string_view bytes) {
    if (bytes.size() > kCoastlineMaxBytes) {
        CoastlineRead read;
        read.error = "larger than " + std::to_string(kCoastlineMaxBytes >> 20) + " MB";
        return read;
    }
    CoastlineRead read;
    std::size_t at = 0, lineNumber = 0;
    while (at < bytes.size()) {
        const std::string_view line = NextLine(bytes, at);
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        const char tag = line[0];
        long count = 0;
        if ((tag != 'L' && tag != 'W' && tag != 'B') || line.size() < 3 || line[1] != ' ' ||
            !ReadWholes(line.substr(2), &count, 1)) {
            return Refused(lineNumber, "expected \"L n\", \"W n\" or \"B n\"");
        }
        const long least = tag == 'B' ? 2 : 3;
        // Checked before the reserve below, so a header cannot ask for more than
        // kCoastlineMaxPoints points of memory.
        if (count < least || count > static_cast<long>(kCoastlineMaxPoints)) {
            return Refused(lineNumber, "a record of " + std::to_string(count) + " points");
        }
        MapShape shape;
        shape.kind = tag == 'L'   ? ShapeKind::Land
                     : tag == 'W' ? ShapeKind::Water
                                  : ShapeKind::Border;
        shape.points.reserve(static_cast<std::size_t>(count));
        for (long i = 0; i < count; ++i) {
            if (at >= bytes.size()) return Refused(lineNumber, "the file ends inside a record");
            // Comments and blank lines are not skipped here: inside a record they fail as points.
            const std::string_view point = NextLine(bytes, at);
            ++lineNumber;
            long lonLat[2] = {0, 0};
            if (!ReadWholes(point, lonLat, 2)) {
                return Refused(lineNumber, "expected \"LON LAT\" in hundredths of a degree");
            }
            // In hundredths, 54000 is 540 degrees: the date line's 180 plus a full turn.
            if (lonLat[0] < -54000 || lonLat[0] > 54000 || lonLat[1] < -9000 || lonLat[1] > 9000) {
                return Refused(lineNumber, "a point off the Earth");
            }
            shape.points.push_back({lonLat[0] / 100.0, lonLat[1] / 100.0});
        }
        read.coastlines.shapes.push_back(std::move(shape));
    }
    if (read.coastlines.shapes.empty()) return Refused(lineNumber, "no shore in the file");
    read.ok = true;
    return read;
}

}  // namespace tav
