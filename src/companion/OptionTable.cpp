/*
 * Turns the rows of an option table into CLI11 options and checks the number texts they collect.
 * AddOptionRow has to run for the rows before the parse and binds them to entries of RawOptions;
 * ReadOptionNumber judges a text afterwards. Limits are kept as strings, so the help, the check
 * and the refusal show the same figures.
 */
#include "companion/OptionTable.h"

#include <CLI/CLI.hpp>
#include <cstdlib>

#include "companion/OptionValues.h"

namespace tav {

std::string OptionHelp(const char* help, const char* low, const char* high, const char* fallback) {
    std::string text = help;
    // Replaces the first occurrence of a mark only; help without the mark stays as it is.
    const auto put = [&text](const std::string& mark, const std::string& value) {
        const std::size_t at = text.find(mark);
        if (at != std::string::npos) text.replace(at, mark.size(), value);
    };
    put("{range}", std::string(low) + " to " + high);
    put("{default}", fallback);
    return text;
}

std::string OptionRange(const char* low, const char* high, const char* unit) {
    const std::string range = std::string(low) + " to " + high;
    // unit may be empty but not null, since its first character is read.
    return *unit ? range + " " + unit : range;
}

std::string OptionLongName(const char* name) {
    const std::string text = name;
    const std::size_t comma = text.find(',');
    // "-o,--output" gives "--output"; a name without a comma is returned whole.
    return comma == std::string::npos ? text : text.substr(comma + 1);
}

void AddOptionRow(CLI::App& app, const char* name, const char* group, const char* valueName,
                  bool flag, const std::string& help, bool repeatable, RawOptions& raw) {
    const std::string longName = OptionLongName(name);
    if (flag) {
        // CLI11 keeps a reference to the map entry and writes to it during the parse. Entries of a
        // std::map do not move when others are added, but raw must outlive the parse.
        CLI::Option* option = app.add_flag(name, raw.flags[longName], help);
        if (group) option->group(group);
        return;
    }
    // TakeAll collects the values of repeated uses, while refusing extra arguments stops one use
    // from swallowing the words after it.
    CLI::Option* option = repeatable ? app.add_option(name, raw.lists[longName], help)
                                           ->allow_extra_args(false)
                                           ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
                                     : app.add_option(name, raw.texts[longName], help);
    option->type_name(valueName);
    if (group) option->group(group);
}

std::optional<double> ReadOptionNumber(OptionKind kind, const char* name, const std::string& text,
                                       const char* low, const char* high, const char* unit,
                                       std::string& why) {
    const double lowest = std::strtod(low, nullptr), highest = std::strtod(high, nullptr);
    std::optional<double> value = ParseDecimal(text, lowest, highest);
    // A Whole replaces the decimal reading altogether: "5.0" passes ParseDecimal but ParseInt
    // refuses it.
    if (kind == OptionKind::Whole) {
        const std::optional<int> whole =
            ParseInt(text, static_cast<int>(lowest), static_cast<int>(highest));
        value = whole ? std::optional<double>(*whole) : std::nullopt;
    }
    // A Count refuses the point itself, so "5.0" fails even though its value is whole.
    if (kind == OptionKind::Count && text.find('.') != std::string::npos) value.reset();
    if (value) return value;
    const std::string range = OptionRange(low, high, unit);
    why = kind == OptionKind::Count || kind == OptionKind::Measure
              ? std::string(name) + " is " + range
              : DecimalRefusal(name, text, range);
    return std::nullopt;
}

}  // namespace tav
