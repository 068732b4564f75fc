#include "elements/ElementParser.h"

#include "elements/ElementReaders.h"
#include "elements/SatelliteTable.h"
#include "orbit/DerivedConstants.h"

namespace tav {

// Whichever comes first decides: a line containing "Satellite:" or a line
// beginning "1 " directly followed by one beginning "2 ".
ElementFormat DetectTextFormat(std::string_view bytes) {
    ByteCursor cursor(bytes);
    while (!cursor.AtEnd()) {
        const std::string line = cursor.ReadLine();
        if (line.find("Satellite:") != std::string::npos) return ElementFormat::Amsat;
        if (BeginsWith(line, "1 ")) {
            if (cursor.AtEnd()) break;
            // The candidate second line is not examined again, even when it
            // begins "1 " itself.
            if (BeginsWith(cursor.ReadLine(), "2 ")) return ElementFormat::TwoLine;
        }
    }
    return ElementFormat::None;
}

bool ElementCollector::Accept(const std::string& name, const std::string& catalogNumber) {
    ElementSet set;
    set.satName = name;
    set.catalogNumber = catalogNumber;
    StoreRawElements(set, out.rawElements);
    PrepareDerivedConstants(set);
    if (piece != nullptr) {
        const std::uint64_t at = piece->marks.empty() ? 0 : piece->marks.back().at;
        piece->records.push_back({at, true, out.sets.size(), {}});
    } else {
        names.insert(name);
    }
    out.sets.push_back(std::move(set));
    out.reachedLimit = out.sets.size() >= limit;
    return !out.reachedLimit;
}

void ElementCollector::Skip(std::uint64_t where, std::string why, const std::string& name) {
    if (piece != nullptr) piece->records.push_back({where, false, out.skipped.size(), name});
    out.skipped.push_back(SkippedRecord{where, std::move(why)});
}

ParsedElements ParseElements(std::string_view bytes, std::size_t limit, bool strict) {
    ParsedElements parsed;
    ElementCollector sets(parsed, limit == 0 ? 1 : limit, strict);
    // An OMM file says so in its first line; it is read as one when it turns
    // out to hold OMM objects, and any other file as before.
    ByteCursor cursor(bytes);
    if (const OmmForm form = DetectOmmForm(cursor); form != OmmForm::None) {
        if (ReadOmmSets(bytes, form, sets)) {
            parsed.format = form == OmmForm::Csv ? ElementFormat::OmmCsv : ElementFormat::OmmJson;
            return parsed;
        }
    }
    parsed.format = DetectTextFormat(bytes);
    cursor.Seek(0);
    if (parsed.format == ElementFormat::Amsat) ReadAmsatSets(cursor, sets);
    if (parsed.format == ElementFormat::TwoLine) ReadTwoLineSets(cursor, sets);
    return parsed;
}

}  // namespace tav
