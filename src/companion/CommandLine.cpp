/*
 * Runs a command line through CLI11 and reduces the outcome to parsed, help or refused, a refusal
 * carrying a single line of text. StartCommandLine has to come first: ElementFileProblem asks the
 * same app what the parse left over, so it means nothing before one.
 */
#include "companion/CommandLine.h"

#include "companion/ErrorWords.h"

namespace tav {

namespace {

// Line breaks turn into blanks first, so a trailing newline is trimmed as well. The cut keeps 157
// bytes, and the three dots bring it to exactly 160.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    // The library's message can repeat a whole argument.
    return text.size() > 160 ? text.substr(0, 157) + "..." : text;
}

}  // namespace

CommandLineRead StartCommandLine(CLI::App& app, const std::vector<std::string>& args,
                                 const std::vector<std::pair<const char*, const bool*>>& flags,
                                 std::string& why) {
    try {
        // CLI11 takes the arguments last first.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        return CommandLineRead::Help;
    } catch (const CLI::Error& error) {
        why = OneLine(error.what());
        return CommandLineRead::Refused;
    }
    for (const auto& [name, value] : flags) {
        // A flag that was counted yet is still false was given a value, as in "--utc=false".
        if (app.count(name) > 0 && !*value) {
            why = std::string(name) + " takes no value";
            return CommandLineRead::Refused;
        }
    }
    return CommandLineRead::Parsed;
}

std::string ElementFileProblem(const CLI::App& app, const std::string& file) {
    // Options are looked for before files, so a mistyped "-x" is not reported as a second file. A
    // lone "-" passes as a file name.
    for (const std::string& extra : app.remaining()) {
        if (extra.size() > 1 && extra[0] == '-') return "unknown option " + Echoed(extra);
    }
    if (!app.remaining().empty()) return "only one element file";
    if (app.count("ELEMENTFILE") == 0 || file.empty()) return "no element file";
    return "";
}

}  // namespace tav
