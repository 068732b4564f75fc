/*
 * Builds the single line printed for a source: a padded head with file name and outcome, then the
 * figures of the body check, then an optional note in parentheses. Which figures appear depends on
 * the body kind, and a null figures pointer leaves only a word on whether the file is there.
 */
#include "update/Report.h"

#include <cstdio>
#include <ctime>

#include "core/CivilCalendar.h"

namespace tav {

namespace {

std::string Days(double days) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", days);
    return text;
}

const char* Word(UpdateOutcome outcome) {
    switch (outcome) {
        case UpdateOutcome::Updated:
            return "updated";
        case UpdateOutcome::Unchanged:
            return "unchanged";
        case UpdateOutcome::Failed:
            return "failed";
    }
    // Reached only by a value outside the three enumerators; the word column is then blank.
    return "";
}

}  // namespace

double DayNumberNow() {
    return DayNumberFromUnixSeconds(static_cast<long long>(std::time(nullptr)));
}

std::string ReportLine(const std::string& file, UpdateOutcome outcome, const BodyCheck* figures,
                       double nowDay, const std::string& note, bool fileThere) {
    // A name of up to 12 characters, the longest 8.3 form, gives a head of 12 + 2 + 9 + 2 = 25
    // characters, so the figures line up from source to source.
    char head[64];
    std::snprintf(head, sizeof head, "%-12s  %-9s  ", file.c_str(), Word(outcome));
    std::string line = head;
    if (figures == nullptr) {
        line += fileThere ? "not read" : "no file";
    } else if (figures->kind != BodyKind::Elements) {
        line += std::to_string(figures->entries) + " " + BodyKindWord(figures->kind) +
                " read, for " + std::to_string(figures->satellites) + " satellites";
        if (figures->badEntries > 0) {
            line += ", " + std::to_string(figures->badEntries) + " entries not read";
        }
    } else {
        line += std::to_string(figures->setsRead) + " sets read, " +
                std::to_string(figures->predictable) + " predictable";
        if (figures->badChecksums > 0) {
            line += ", " + std::to_string(figures->badChecksums) + " failing the checksum";
        }
        // The epochs are used only when some set is predictable. With nowDay 100.5 and newestEpoch
        // 100.1 the line says "newest epoch 0.4 days old".
        if (figures->predictable > 0) {
            line += ", newest epoch " + Days(nowDay - figures->newestEpoch) + " days old, oldest " +
                    Days(nowDay - figures->oldestEpoch) + " days old";
        }
    }
    if (!note.empty()) line += " (" + note + ")";
    return line;
}

}  // namespace tav
