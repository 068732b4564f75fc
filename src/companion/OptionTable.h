#pragma once
// The companions' options as rows of a table: the help text, the range check
// and the refusal of each option are all made from its row.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace tav {

// How a row's value is read: a flag has none; a number is checked against the
// row's range; a text goes to the row's own reader. A Whole takes at most four
// digits and a Decimal is refused naming how it is written wrong; a Count (a
// decimal without a point) and a Measure (a decimal) are refused with the
// range alone.
enum class OptionKind { Flag, Text, Whole, Decimal, Count, Measure };

// In help, {range} stands for "LOW to HIGH" and {default} for the default; a
// number out of range is refused as "NAME is LOW to HIGH UNIT", a text the
// reader refuses with message.
template <class Options>
struct OptionRow {
    const char* name;
    const char* group;
    const char* valueName;
    OptionKind kind;
    const char* low;
    const char* high;
    const char* unit;
    const char* fallback;  // the default, as the help says it
    const char* help;
    const char* message;  // a text the reader refuses
    void (*storeNumber)(Options&, double);
    bool (*storeText)(Options&, const std::string&);
};

// The help with its range and default put in.
std::string OptionHelp(const char* help, const char* low, const char* high, const char* fallback);
// "0 to 31", "1 to 600 seconds": what "--days is ..." says.
std::string OptionRange(const char* low, const char* high, const char* unit);
// The long name CLI11 knows the option by: "--output" of "-o,--output".
std::string OptionLongName(const char* name);
// text read as a row of kind reads it; none with the refusal in why.
std::optional<double> ReadOptionNumber(OptionKind kind, const char* name, const std::string& text,
                                       const char* low, const char* high, const char* unit,
                                       std::string& why);

// The command line as CLI11 reads it, by long name: texts first, checked
// afterwards against the rows.
struct RawOptions {
    std::map<std::string, std::string> texts;
    std::map<std::string, bool> flags;
    std::map<std::string, std::vector<std::string>> lists;  // the repeatable options
    std::string file;                                       // ELEMENTFILE
};
// One row's option on app; a repeatable one takes one value each time, so
// that the element file after it stays the element file.
void AddOptionRow(CLI::App& app, const char* name, const char* group, const char* valueName,
                  bool flag, const std::string& help, bool repeatable, RawOptions& raw);

template <class Options>
void AddOptionRow(CLI::App& app, const OptionRow<Options>& row, bool repeatable, RawOptions& raw) {
    AddOptionRow(app, row.name, row.group, row.valueName, row.kind == OptionKind::Flag,
                 OptionHelp(row.help, row.low, row.high, row.fallback), repeatable, raw);
}

template <class Options>
std::string HelpOf(const OptionRow<Options>& row) {
    return OptionHelp(row.help, row.low, row.high, row.fallback);
}
template <class Options>
std::string LongName(const OptionRow<Options>& row) {
    return OptionLongName(row.name);
}
// A number row's value into options; the refusal, or "" when it is taken.
template <class Options>
std::string TakeNumber(const OptionRow<Options>& row, const std::string& text, Options& options) {
    std::string why;
    const std::optional<double> value =
        ReadOptionNumber(row.kind, row.name, text, row.low, row.high, row.unit, why);
    if (value) row.storeNumber(options, *value);
    return why;
}

}  // namespace tav
