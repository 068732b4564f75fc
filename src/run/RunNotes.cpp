/*
 * Turns the notes of a search into readable lines for the request, each naming the set, the model
 * and the reason.
 */
#include "run/RunNotes.h"

#include <string>

#include "core/CivilCalendar.h"
#include "export/TableWriter.h"
#include "platform/Cp437.h"
#include "platform/VisibleText.h"

namespace tav {

namespace {

std::string NoteText(const ExportContext& context, const ElementSet& set, const SetNote& note) {
    const std::string name = "tav-list: " + VisibleText(TextToUtf8(set.satName)) + ": ";
    const std::string model(context.model->Name());
    // A set refused at its epoch has no passes to cut short, so its line carries no time; the
    // other kind gives the moment in the listing's time scale.
    if (note.atEpoch) return name + model + " cannot use this set (" + note.reason + "); left out";
    const long long at = UnixSeconds(note.atUtc);
    return name + model + " gives out at " + ScaleDate(context.scale, at) + " " +
           ScaleClock(context.scale, at) + " (" + note.reason + "); its passes end there";
}

}  // namespace

void ReportNotes(const ExportRequest& request, const std::vector<SearchSet>& sets,
                 const std::vector<SetNote>& notes) {
    if (request.notes == nullptr) return;
    for (const SetNote& note : notes) {
        // A note knows its set only by slot. The first entry with that slot names it and ends the
        // search; a note whose slot is not among sets adds no line.
        for (const SearchSet& entry : sets) {
            if (entry.slot != note.slot) continue;
            request.notes->push_back(NoteText(request.context, *entry.set, note));
            break;
        }
    }
}

}  // namespace tav
