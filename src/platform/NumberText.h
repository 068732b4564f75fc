#pragma once
// The text forms numbers take on screen, paper and in files, as the BASIC
// runtime wrote them.

#include <concepts>
#include <string>
#include <string_view>

namespace tav {

// PRINT of a number: a blank (or "-"), the digits, one trailing blank.
// Whole numbers have no point; a magnitude below 1 has no zero before the
// point (".5"); singles keep at most 7 significant digits, doubles 16;
// exponent form ("1E-03", "1.5D+20") where BASIC would choose it.
std::string BasicNumber(float value);
std::string BasicNumber(double value);
std::string BasicNumber(long value);
inline std::string BasicNumber(int value) { return BasicNumber(static_cast<long>(value)); }

// The last two digits of value, zero-padded ("07" for 7): the fields of the
// clock, date and pass times.
std::string TwoDigits(int value);

// STR$: the same without the trailing blank.
std::string BasicStr(long value);

// PRINT USING with a field of "#" and at most one ".", e.g. "###", "####",
// "###.#": rounded half away from zero, right-aligned, a minus sign taking a
// digit position; a value that does not fit is prefixed with "%".
std::string FormatUsing(const std::string& field, double value);
// A single is rounded from the seven digits it is printed with.
std::string FormatUsing(const std::string& field, float value);
std::string FormatUsing(const std::string& field, long value);
template <std::integral T>
std::string FormatUsing(const std::string& field, T value) {
    return FormatUsing(field, static_cast<long>(value));
}
// The whole number a "#" field without a point shows for a single (rounded
// half away from zero from its seven digits); 0 for one that is not finite.
long RoundedWhole(float value);

// printf's "%.*f" at a fraction of its cost: the binary value correctly rounded to `decimals`
// places (an exact tie to even), "-" kept on a negative zero, "nan" and "inf" as printf writes
// them. decimals is 0 to 60.
void AppendFixed(std::string& out, double value, int decimals);
std::string FixedText(double value, int decimals);
// "%*.*f": the same right-aligned in width.
std::string FixedText(double value, int decimals, int width);
// The value the "%.*f" text reads back as: what a reader of the output sees.
double FixedValue(double value, int decimals);

// printf's "%0*lld": at least `width` characters, zeros after any "-".
void AppendPadded(std::string& out, long long value, int width);

}  // namespace tav
