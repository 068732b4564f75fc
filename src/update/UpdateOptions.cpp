#include "update/UpdateOptions.h"

#include <CLI/CLI.hpp>

#include "update/FileWords.h"

namespace tav {

UpdateParse ParseUpdateOptions(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    UpdateParse parse;
    UpdateOptions& options = parse.options;
    CLI::App app(
        "Fetches current element files into TAV's data folder, checks them with TAV's "
        "own readers and replaces the old files safely.",
        "tav-update");
    std::string dir;
    std::string sourcesFile;
    app.add_option("--dir", dir, "The data folder (default: the data path of ZEVIRI.SQF here)")
        ->type_name("DIR");
    app.add_option("--source", options.sources,
                   "A source by name (see --list) or an http, https or file URL; repeatable")
        ->type_name("NAME|URL")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_option("--sources", sourcesFile, "A file of further sources: NAME URL FILE a line")
        ->type_name("FILE");
    app.add_flag("--force", options.force, "Fetch even a file younger than two hours");
    app.add_flag("--list", options.list, "Print the sources and end");
    app.add_flag("--quiet", options.quiet, "No report lines; failures still go to stderr");
    app.set_version_flag("--version", std::string("tav-update ") + TAV_VERSION);
    app.footer(
        "Exit status: 0 every source updated or unchanged, 1 any failed, 2 usage error.\n"
        "TAV_UPDATE_TIMEOUT=SECONDS shortens the connect and total timeouts.\n");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), out);
        parse.exitStatus = 0;
        return parse;
    } catch (const CLI::CallForVersion&) {
        std::fprintf(out, "tav-update %s\n", TAV_VERSION);
        parse.exitStatus = 0;
        return parse;
    } catch (const CLI::ParseError& error) {
        std::fprintf(err, "tav-update: %s\n", EchoedValue(error.what(), 160).c_str());
        parse.exitStatus = kUpdateExitUsage;
        return parse;
    }
    if (app.count("--dir") > 0) options.dir = dir;
    if (app.count("--sources") > 0) options.sourcesFile = sourcesFile;
    return parse;
}

}  // namespace tav
