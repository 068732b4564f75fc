/*
 * Reads the command line of tav-update and writes its help, both driven by one option table. The
 * parser registers each table row with CLI11, which stores what it finds in two maps keyed by the
 * row's name; only after a successful parse are these copied into UpdateOptions. Help and version
 * end the parse before that copy. Errors go to the err stream and set the usage exit status.
 */
#include "update/UpdateOptions.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <map>
#include <sstream>

#include "update/FileWords.h"

namespace tav {

namespace {

constexpr std::size_t kHelpWidth = 80;
constexpr std::size_t kHelpColumn = 24;  // where the descriptions start

// Every option once: the parser and the help text are both made from here.
struct OptionSpec {
    // Passed to CLI11 as it stands, so "-h,--help" declares a short and a long form. The whole
    // string is also the key into the value and flag maps, so a lookup must spell it the same way.
    const char* name;
    const char* valueName;    // nullptr for a flag
    // Shown in the help only. The parser does not read it, so a default changed elsewhere must be
    // changed here too.
    const char* defaultText;  // "(default: ...)" in the help; nullptr for none
    const char* help;
    // Repeated uses are collected when true; otherwise a second use is a parse error.
    bool repeatable = false;
};

const OptionSpec kOptions[] = {
    {"--dir", "DIR", "the data path of ZEVIRI.SQF here, else in ~/.config/tav",
     "The data folder, made when it is missing"},
    {"--source", "NAME|URL", nullptr,
     "A source by name (see --list) or an http, https or file URL; repeatable", true},
    {"--sources", "FILE", "~/.config/tav/sources when there",
     "A file of further sources: NAME URL FILE [kind=elements|transmitters|magnitudes] "
     "a line"},
    {"--force", nullptr, nullptr, "Fetch even a file younger than two hours, unconditionally"},
    {"--list", nullptr, nullptr, "Print the sources and end"},
    {"--max-age", "DAYS", "14", "Warn that a file is stale when its newest set is older; 0: never"},
    {"--quiet", nullptr, nullptr, "Only failures and stale files, on stderr"},
    {"--version", nullptr, nullptr, "Print the version and end"},
    {"-h,--help", nullptr, nullptr, "Print this help and end"},
};

constexpr const char* kDescription =
    "Fetches current element files into TAV's data folder, checks them with TAV's "
    "element parser and replaces the old files safely. It reads two-line sets (with "
    "or without name lines), AMSAT verbose records and OMM in CSV or JSON, and keeps "
    "transmitter lists and magnitude files current too.";

constexpr const char* kFooter =
    "Exit status: 0 every source updated or unchanged, 1 any failed, 2 usage error, "
    "3 none failed but a file is stale. "
    "~/.config/tav is $XDG_CONFIG_HOME/tav when that is set. "
    "TAV_UPDATE_TIMEOUT=SECONDS shortens the connect and total timeouts and the wait "
    "for another run on the same folder.";

// The words of text in lines of at most width columns, the first after
// lead, the others indented to indent.
std::string Wrapped(const std::string& lead, const std::string& text, std::size_t indent) {
    // The caller has already laid out lead, so its length is the starting column; the indent
    // applies to the later lines only.
    std::string out = lead;
    std::size_t column = lead.size();
    std::istringstream words(text);
    bool first = true;
    for (std::string word; words >> word;) {
        // The 1 is the blank before the word. The first word is placed without this test, and a
        // word longer than the width is left whole on its own line.
        if (!first && column + 1 + word.size() > kHelpWidth) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (!first) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        first = false;
    }
    return out + "\n";
}

std::string HelpText() {
    std::string text = Wrapped("", kDescription, 0) + "\nUsage: tav-update [OPTIONS]\n\nOptions:\n";
    for (const OptionSpec& option : kOptions) {
        std::string name = std::string("  ") + option.name;
        for (char& c : name) c = c == ',' ? ' ' : c;  // "-h --help"
        if (option.valueName != nullptr) name += std::string(" ") + option.valueName;
        std::string help = option.help;
        if (option.defaultText != nullptr)
            help += std::string(" (default: ") + option.defaultText + ")";
        // A name of up to 22 characters shares its line with the description, with at least two
        // blanks between; a longer one gets a line of its own. "  --source NAME|URL" has 19
        // characters, so 5 blanks take it to column 24.
        const std::string lead = name.size() + 1 < kHelpColumn
                                     ? name + std::string(kHelpColumn - name.size(), ' ')
                                     : name + "\n" + std::string(kHelpColumn, ' ');
        text += Wrapped(lead, help, kHelpColumn);
    }
    return text + "\n" + Wrapped("", kFooter, 0);
}

}  // namespace

std::string UpdateHelpText() { return HelpText(); }

UpdateParse ParseUpdateOptions(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    UpdateParse parse;
    CLI::App app(kDescription, "tav-update");
    // Called without a name, this removes CLI11's built-in help flag, which would otherwise clash
    // with the "-h,--help" row of the table.
    app.set_help_flag();
    // CLI11 keeps references to these entries and fills them during parse. A std::map leaves its
    // elements where they are as more are added; a container that moves them would break those
    // references.
    std::map<std::string, std::vector<std::string>> values;
    std::map<std::string, bool> flags;
    for (const OptionSpec& option : kOptions) {
        const std::string name = option.name;
        if (option.valueName == nullptr) {
            app.add_flag(name, flags[name]);
        } else if (option.repeatable) {
            // One value per use: without expected(1) a vector option would also take the words
            // that follow. TakeAll then gathers the values of all uses, so "--source a --source b"
            // gives both.
            app.add_option(name, values[name])
                ->expected(1)
                ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
        } else {
            app.add_option(name, values[name])
                ->expected(1)
                ->multi_option_policy(CLI::MultiOptionPolicy::Throw);
        }
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        std::fprintf(err, "tav-update: %s\n", VisibleText(EchoedValue(error.what(), 160)).c_str());
        parse.exitStatus = kUpdateExitUsage;
        return parse;
    }
    // Tested before any value is checked, so --help still prints the help beside an out-of-range
    // --max-age. When both flags are given, help wins.
    if (flags["-h,--help"] || flags["--version"]) {
        if (flags["-h,--help"]) {
            std::fputs(HelpText().c_str(), out);
        } else {
            std::fprintf(out, "tav-update %s\n", TAV_VERSION);
        }
        parse.exitStatus = 0;
        return parse;
    }
    UpdateOptions& options = parse.options;
    // An option left out has an empty vector, and calling back() on that is undefined, hence the
    // test; the field then keeps its own default.
    if (!values["--dir"].empty()) options.dir = values["--dir"].back();
    if (!values["--sources"].empty()) options.sourcesFile = values["--sources"].back();
    options.sources = values["--source"];
    options.force = flags["--force"];
    options.list = flags["--list"];
    options.quiet = flags["--quiet"];
    if (!values["--max-age"].empty()) {
        const std::string& text = values["--max-age"].back();
        char* end = nullptr;
        const double days = std::strtod(text.c_str(), &end);
        // An empty text needs its own test, since strtod then stops at the terminating zero and
        // looks successful. "14x" fails because end points at the x. The range is written as a
        // negated "inside" so that "nan", for which both comparisons are false, is refused as
        // well.
        if (text.empty() || *end != '\0' || !(days >= 0.0 && days <= 36500.0)) {
            std::fprintf(err, "tav-update: --max-age %s: is 0 to 36500 days\n",
                         VisibleText(EchoedValue(text)).c_str());
            parse.exitStatus = kUpdateExitUsage;
            return parse;
        }
        options.maxAgeDays = days;
    }
    return parse;
}

}  // namespace tav
