#include "elements/ByteCursor.h"

#include <algorithm>

namespace tav {

namespace {

bool IsBlank(int c) { return c == ' ' || c == '\t'; }

}  // namespace

void ByteCursor::SkipLineEnd() {
    if (Peek() == '\n') {
        ++at;
    } else if (Peek() == '\r') {
        ++at;
        if (Peek() == '\n') ++at;
    }
}

std::string ByteCursor::ReadLine() {
    const std::size_t end = std::min(bytes.find_first_of("\r\n", at), bytes.size());
    std::string line(bytes.substr(at, std::min(end - at, kMaxLine)));
    at = end;
    SkipLineEnd();
    return line;
}

std::string ByteCursor::ReadItem() {
    while (IsBlank(Peek())) ++at;
    std::string item;
    bool quoted = false;
    if (Peek() == '"') {
        quoted = true;
        ++at;
        for (int c = Peek(); c >= 0 && c != '"' && c != '\r' && c != '\n'; c = Peek()) {
            if (item.size() < kMaxLine) item.push_back(static_cast<char>(c));
            ++at;
        }
        if (Peek() == '"') ++at;
        // Whatever stands between the closing quote and the comma is dropped.
    }
    for (int c = Peek(); c >= 0 && c != ',' && c != '\r' && c != '\n'; c = Peek()) {
        if (!quoted && item.size() < kMaxLine) item.push_back(static_cast<char>(c));
        ++at;
    }
    if (Peek() == ',') {
        ++at;
    } else {
        SkipLineEnd();
    }
    if (!quoted) {
        while (!item.empty() && IsBlank(static_cast<unsigned char>(item.back()))) item.pop_back();
    }
    return item;
}

std::string_view ByteCursor::ReadBytes(std::size_t max) {
    const std::string_view part = bytes.substr(at, max);
    at += part.size();
    return part;
}

}  // namespace tav
