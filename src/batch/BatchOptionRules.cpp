/*
 * Checks the options of one command line against each other after their values have been stored.
 * The rules run from top to bottom and the first one broken supplies the message, so their order
 * decides which reason a user reads. Apart from the days, which hours given alone set to zero, the
 * options are only read.
 */
#include "batch/BatchOptionRules.h"

namespace tav {

// ParseBatchOptions calls this after TakeValues, since the rules need the final format, time mode,
// track pattern and stations.
std::string CheckTogether(const CLI::App& app, BatchOptions& options) {
    // Asks whether the option was typed, not what it holds, so "--tz" with "--offset 0" is still
    // refused.
    auto given = [&](const char* name) { return app.count(name) > 0; };
    // "--hours 3" means three hours, not the default day and three hours.
    if (given("--hours") && !given("--days")) options.days = 0;
    if (given("--tz")) {
        if (given("--offset")) return "--tz gives the offset; leave out --offset";
        // Looks at the mode that won, not at the flag: "--utc --local" leaves "L" and passes here.
        if (options.timeMode == std::optional<std::string>("U")) {
            return "--tz lists in local time; leave out --utc";
        }
    }
    // A track with no format given still has OutputFormat::Text but is not the listing, so
    // "--model sgp4" alone is refused while "--model sgp4 --track X" passes.
    const bool textListing = options.format == OutputFormat::Text && !options.trackPattern;
    if (given("--model") && textListing) {
        return "text is the listing's own model; leave out --model";
    }
    // The listing is tested first, so the chosen model is asked about height only when it is going
    // to be used.
    if (given("--altitude") && (textListing || !options.model->TakesHeight())) {
        return "--altitude goes with --model sgp4 (the listing model has no height)";
    }
    if (given("--map") && options.format != OutputFormat::Svg &&
        options.format != OutputFormat::Html) {
        return "--map goes with --format svg or html";
    }
    if (given("--transmitters") && textListing && !given("--mode")) {
        return "--transmitters goes with --mode, --track or the precise formats";
    }
    // The formats that list stations' passes and shared windows.
    const bool stationFormat =
        options.format == OutputFormat::Table || options.format == OutputFormat::Csv ||
        options.format == OutputFormat::Json || options.format == OutputFormat::Ics;
    if (given("--station")) {
        if (given("--qth") || given("--locator")) {
            return "--station gives the location; leave out --qth and --locator";
        }
        if (given("--altitude")) return "--station gives the altitude; leave out --altitude";
        // A single "*" counts as several, so "--station '*' --shared" passes the next test and
        // "--station A --shared" does not.
        const bool several = SeveralStations(options);
        if (options.shared && !several) return "--shared needs two --station or --station '*'";
        // Without --shared each station's passes are listed, tagged with its name.
        if (several && !options.shared && options.trackPattern) {
            return "several stations take no --track: name one --station";
        }
        if (several && !options.shared && !stationFormat) {
            return "several stations go with --format table, csv, json or ics";
        }
    } else if (given("--stations")) {
        return "--stations goes with --station";
    }
    if (options.shared) {
        // The station block above has dealt with a single station; this catches --shared without
        // any.
        if (!given("--station")) return "--shared needs two --station or --station '*'";
        if (options.trackPattern) return "--shared takes no --track";
        if (!stationFormat) return "--shared goes with --format table, csv, json or ics";
        if (given("--visible") || given("--twilight") || given("--magnitudes") ||
            given("--max-magnitude") || given("--alarm") || given("--mode")) {
            return "--shared takes no --visible, --twilight, --magnitudes, --max-magnitude, "
                   "--alarm or --mode";
        }
    }
    if (given("--plots") && options.format != OutputFormat::Html) {
        return "--plots goes with --format html";
    }
    if (given("--alarm") && options.format != OutputFormat::Ics) {
        return "--alarm goes with --format ics";
    }
    if ((given("--visible") || given("--twilight")) && textListing) {
        return "--visible and --twilight go with the precise formats";
    }
    // --shared is named here because it passes the station rules with the precise formats.
    if (given("--stats") && (textListing || options.trackPattern || options.shared)) {
        return "--stats goes with the precise formats, without --track or --shared";
    }
    if ((given("--magnitudes") || given("--max-magnitude")) && textListing) {
        return "--magnitudes and --max-magnitude go with the precise formats";
    }
    // An empty text means that the options go together.
    return "";
}

}  // namespace tav
