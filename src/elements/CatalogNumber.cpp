/*
 * Trims the text, then tries plain digits first and the letter form second, so a five-digit number
 * never reaches the letter lookup.
 */
#include "elements/CatalogNumber.h"

namespace tav {

namespace {

constexpr std::string_view kAlpha5Letters = "ABCDEFGHJKLMNPQRSTUVWXYZ";  // no I, no O

bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::string WithoutLeadingZeros(std::string_view digits) {
    const auto first = digits.find_first_not_of('0');
    // All zeros would leave nothing, so "000" gives "0", not the "" that means no number.
    return first == std::string_view::npos ? "0" : std::string(digits.substr(first));
}

}  // namespace

std::string CatalogNumberFromText(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);

    if (AllDigits(text)) return WithoutLeadingZeros(text);
    if (text.size() == 5 && AllDigits(text.substr(1))) {
        const auto letter = kAlpha5Letters.find(text[0]);
        if (letter == std::string_view::npos) return {};
        return std::to_string(10 + letter) + std::string(text.substr(1));
    }
    return {};
}

}  // namespace tav
