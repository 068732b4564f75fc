/*
 * Writes the fixture's passes with WriteIcs and reads the calendar back with libical, so that
 * escaping, folding and time formats are judged by a separate parser. ParseIcs turns each VEVENT
 * into an Event and calls Alarms for its VALARMs; both copy what they need into plain structs with
 * times in Unix seconds. The helpers report trouble with EXPECT and return what they could read,
 * so the tests assert the number of events before indexing. Line endings and line lengths are
 * checked on the raw text, because parsing removes them.
 */
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <optional>
#include <string>
#include <vector>

#include "export/ExportFixture.h"
#include "export/IcsWriter.h"

namespace tav {
namespace {

struct Alarm {
    bool display = false;
    std::string description;
    // Held as an absolute time in Unix seconds, the event's start plus the trigger's offset.
    long long at = 0;  // the trigger counted from DTSTART
};

struct Event {
    std::string uid, summary, description;
    long long start = 0, end = 0, stamp = 0;
    std::vector<Alarm> alarms;
};

// The event's VALARMs as libical reads them; a trigger counted from DTEND would fail.
std::vector<Alarm> Alarms(icalcomponent* event, long long start) {
    std::vector<Alarm> alarms;
    // libical keeps the position of a first/next walk inside the component walked. This loop moves
    // the event's position and the caller's loop the calendar's, so the two don't disturb each
    // other.
    for (icalcomponent* a = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
        Alarm alarm;
        icalproperty* action = icalcomponent_get_first_property(a, ICAL_ACTION_PROPERTY);
        alarm.display = action && icalproperty_get_action(action) == ICAL_ACTION_DISPLAY;
        icalproperty* text = icalcomponent_get_first_property(a, ICAL_DESCRIPTION_PROPERTY);
        if (text) alarm.description = icalproperty_get_description(text);
        icalproperty* trigger = icalcomponent_get_first_property(a, ICAL_TRIGGER_PROPERTY);
        EXPECT_NE(trigger, nullptr);
        // The alarm is dropped, so a test that counts alarms fails as well.
        if (!trigger) continue;
        // Without a RELATED parameter a trigger counts from DTSTART, which is what makes adding it
        // to the start right.
        EXPECT_EQ(icalproperty_get_first_parameter(trigger, ICAL_RELATED_PARAMETER), nullptr);
        // A trigger before the start has a negative duration: 10 minutes ahead is -600, giving
        // start - 600.
        alarm.at = start + icaldurationtype_as_int(icalproperty_get_trigger(trigger).duration);
        alarms.push_back(alarm);
    }
    return alarms;
}

// Reads the calendar with libical: every VEVENT with its properties.
std::vector<Event> ParseIcs(const std::string& text) {
    std::vector<Event> events;
    icalcomponent* calendar = icalparser_parse_string(text.c_str());
    EXPECT_NE(calendar, nullptr);
    // ASSERT can't be used in a function that returns a value; the empty list makes the caller's
    // size check stop the test instead.
    if (!calendar) return events;
    EXPECT_EQ(icalcomponent_isa(calendar), ICAL_VCALENDAR_COMPONENT);
    // No X-LIC-ERROR properties: libical accepted every line.
    EXPECT_EQ(icalcomponent_count_errors(calendar), 0);
    icalproperty* version = icalcomponent_get_first_property(calendar, ICAL_VERSION_PROPERTY);
    EXPECT_TRUE(version && std::string(icalproperty_get_version(version)) == "2.0");
    EXPECT_NE(icalcomponent_get_first_property(calendar, ICAL_PRODID_PROPERTY), nullptr);
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        Event event;
        event.uid = icalcomponent_get_uid(c);
        event.summary = icalcomponent_get_summary(c);
        event.description = icalcomponent_get_description(c);
        const icaltimetype start = icalcomponent_get_dtstart(c);
        const icaltimetype end = icalcomponent_get_dtend(c);
        // icaltime_as_timet reads the clock fields without applying a zone, so the seconds below
        // are right only for UTC times.
        EXPECT_TRUE(icaltime_is_utc(start) && icaltime_is_utc(end));
        event.start = icaltime_as_timet(start);
        event.end = icaltime_as_timet(end);
        event.stamp = icaltime_as_timet(icalcomponent_get_dtstamp(c));
        event.alarms = Alarms(c, event.start);
        events.push_back(event);
    }
    // Frees the events and alarms inside as well; the strings libical handed out were copied into
    // the structs before this.
    icalcomponent_free(calendar);
    return events;
}

TEST(IcsTest, ARealParserReadsOneEventPerPassWithItsFields) {
    ExportFixture fixture;
    // The stamp is handed in, not taken from the clock, so DTSTAMP can be compared exactly.
    const long long stamp = UnixSeconds(At(20, 22, 0, 0));
    const std::string text = WriteIcs(fixture.context, Facts(fixture), stamp);
    const std::vector<Event> events = ParseIcs(text);
    ASSERT_EQ(events.size(), 3u);
    const Event& known = events[1];
    // The summary rounds 85.66 to whole degrees, the description to one decimal.
    EXPECT_EQ(known.summary, "ISS (ZARYA) max 86°");
    EXPECT_EQ(known.start, UnixSeconds(At(20, 23, 14, 5)));
    EXPECT_EQ(known.end, UnixSeconds(At(20, 23, 25, 10)));
    EXPECT_EQ(known.stamp, stamp);
    // The UID carries the TCA rounded to the nearest half hour: 23:19:40 is 10:20 from 23:30 and
    // 19:40 from 23:00.
    EXPECT_EQ(known.uid, "cat25544-20180120T2330Z@tav-list");  // TCA 23:19:40
    EXPECT_EQ(known.description,
              "TCA 2018-01-20T23:19:40Z, max elevation 85.7°\n"
              "Azimuth AOS 312.0°, TCA 45.0°, LOS 130.3°\n"
              "Observer 8.9 E / 51.9 N (JO41kv)");
    // The comma of the name is escaped on the way out and back in on reading.
    EXPECT_EQ(events[0].summary, "FOO, \"BAR\" max 30°");
    EXPECT_NE(events[0].description.find("Already up at the start"), std::string::npos);
    // With no catalogue number the name identifies the satellite, its comma, space and quotes
    // written as an underscore and their hex codes.
    EXPECT_EQ(events[0].uid, "name-FOO_2C_20_22BAR_22-20180121T1100Z@tav-list");
    EXPECT_NE(events[2].uid, known.uid);
}

TEST(IcsTest, AnAlarmRemindsTheGivenMinutesBeforeEachAos) {
    struct Case {
        std::optional<int> minutes;
        std::string description;
    } const cases[] = {
        {std::nullopt, ""},
        {0, "ISS (ZARYA) AOS in 0 min"},
        {10, "ISS (ZARYA) AOS in 10 min"},
        {1440, "ISS (ZARYA) AOS in 1440 min"},
    };
    for (const Case& c : cases) {
        ExportFixture fixture;
        fixture.context.alarmMinutes = c.minutes;
        const std::vector<Event> events = ParseIcs(WriteIcs(fixture.context, Facts(fixture), 0));
        ASSERT_EQ(events.size(), 3u);
        for (const Event& event : events) {
            // No minutes means no VALARM, whereas 0 still gives one, at the AOS itself.
            ASSERT_EQ(event.alarms.size(), c.minutes ? 1u : 0u) << event.summary;
            if (!c.minutes) continue;
            EXPECT_TRUE(event.alarms[0].display);
            EXPECT_EQ(event.alarms[0].at, event.start - *c.minutes * 60LL);
        }
        if (c.minutes) {
            EXPECT_EQ(events[1].alarms[0].description, c.description);
            // The name's comma is escaped and read back.
            EXPECT_EQ(events[0].alarms[0].description.substr(0, 10), "FOO, \"BAR\"");
        }
    }
}

TEST(IcsTest, LinesAreCrLfFoldedAt75OctetsAndTheUidSurvivesALaterRun) {
    ExportFixture fixture;
    // A long name with two-byte characters: folding must not split one.
    fixture.table.slots[1].satName =
        std::string(40, 'X') + "\xc3\xa4\xc3\xa4\xc3\xa4" + std::string(40, 'Y');
    // The name alone takes 86 octets, 80 letters and three characters of two octets, so a line
    // that holds it has to be folded.
    const std::string first = WriteIcs(fixture.context, Facts(fixture), 0);
    std::size_t begin = 0;
    while (begin < first.size()) {
        const std::size_t end = first.find("\r\n", begin);
        ASSERT_NE(end, std::string::npos) << "a line without CR LF";
        // The limit counts octets without the CR LF.
        EXPECT_LE(end - begin, 75u) << first.substr(begin, end - begin);
        EXPECT_EQ(first.substr(begin, end - begin).find('\n'), std::string::npos);
        begin = end + 2;
    }
    const std::vector<Event> events = ParseIcs(first);
    ASSERT_EQ(events.size(), 3u);
    // Unfolding has to join the pieces without losing or adding a byte.
    EXPECT_EQ(events[1].summary, fixture.table.slots[1].satName + " max 86°");

    // A later run with newer elements: the AOS crosses a minute, the TCA moves by seconds.
    ExportFixture later;
    // PrecisePass times are in days, so seconds are divided by 86400. The TCA moves from 23:19:40
    // to 23:20:00 and still rounds to 23:30.
    later.passes[1].aos += 70.0 / 86400;
    later.passes[1].tca += 20.0 / 86400;
    const std::vector<Event> again = ParseIcs(WriteIcs(later.context, Facts(later), 1000));
    ASSERT_EQ(again.size(), 3u);
    // Compared with a fresh fixture, since the one above has a changed name; the differing stamps,
    // 0 and 1000, must not matter either.
    EXPECT_EQ(again[1].uid,
              ParseIcs(WriteIcs(ExportFixture().context, Facts(ExportFixture()), 0))[1].uid);
    EXPECT_EQ(IcsEscape("a;b,c\\d\ne"), "a\\;b\\,c\\\\d\\ne");
}

// A pass split by a dip below the horizon shares its half hour with the part before: the
// second part gets its own UID.
TEST(IcsTest, TwoPassesOfASatelliteInOneHalfHourGetTwoUids) {
    ExportFixture fixture;
    std::vector<PassFacts> facts = Facts(fixture);
    PassFacts again = facts[1];
    // PassFacts times are in seconds. The copy starts at 23:25:45, after the first part's LOS at
    // 23:25:10, and its TCA of 23:31:20 rounds to 23:30 too.
    again.aos += 700;
    again.tca += 700;
    again.los += 700;
    // Inserted right after the first part, which keeps the passes in order of AOS.
    facts.insert(facts.begin() + 2, again);
    const std::vector<Event> events = ParseIcs(WriteIcs(fixture.context, facts, 0));
    ASSERT_EQ(events.size(), 4u);
    // The earlier part keeps the plain UID and the later one takes the suffix.
    EXPECT_EQ(events[1].uid, "cat25544-20180120T2330Z@tav-list");
    EXPECT_EQ(events[2].uid, "cat25544-20180120T2330Z-2@tav-list");
}

}  // namespace
}  // namespace tav
