#pragma once
// INPUT # items, the one rule for every reader of lines: leading blanks
// skipped, the item ends at a comma or the line end; a leading double quote
// starts a quoted item that ends at the next quote.

#include <string>

namespace tav {

// Reader gives Peek() (the next byte, -1 at the end), Advance() (past it) and
// SkipLineEnd() (past CR LF, CR or LF when one is next). Items are cut at max
// bytes, the rest skipped.
template <class Reader>
std::string ScanItem(Reader& in, std::size_t max) {
    auto isBlank = [](int c) { return c == ' ' || c == '\t'; };
    while (isBlank(in.Peek())) in.Advance();
    std::string item;
    bool quoted = false;
    if (in.Peek() == '"') {
        quoted = true;
        in.Advance();
        for (int c = in.Peek(); c >= 0 && c != '"' && c != '\r' && c != '\n'; c = in.Peek()) {
            if (item.size() < max) item.push_back(static_cast<char>(c));
            in.Advance();
        }
        if (in.Peek() == '"') in.Advance();
        // Whatever stands between the closing quote and the comma is dropped.
    }
    for (int c = in.Peek(); c >= 0 && c != ',' && c != '\r' && c != '\n'; c = in.Peek()) {
        if (!quoted && item.size() < max) item.push_back(static_cast<char>(c));
        in.Advance();
    }
    if (in.Peek() == ',') {
        in.Advance();
    } else {
        in.SkipLineEnd();
    }
    if (!quoted) {
        while (!item.empty() && isBlank(static_cast<unsigned char>(item.back()))) item.pop_back();
    }
    return item;
}

}  // namespace tav
