/*
 * Every read starts at the shared offset and leaves it past what it consumed, so lines, items and
 * raw blocks can follow one another in any order.
 */
#include "elements/ByteCursor.h"

#include <algorithm>

#include "platform/ItemScan.h"

namespace tav {

void ByteCursor::SkipLineEnd() {
    if (Peek() == '\n') {
        ++at;
    } else if (Peek() == '\r') {
        ++at;
        if (Peek() == '\n') ++at;
    }
}

std::string ByteCursor::ReadLine() {
    // Without a line end find gives npos, which min turns into the buffer's size.
    const std::size_t end = std::min(bytes.find_first_of("\r\n", at), bytes.size());
    std::string line(bytes.substr(at, std::min(end - at, kMaxLine)));
    at = end;
    SkipLineEnd();
    return line;
}

std::string ByteCursor::ReadItem() { return ScanItem(*this, kMaxLine); }

std::string_view ByteCursor::ReadBytes(std::size_t max) {
    const std::string_view part = bytes.substr(at, max);
    at += part.size();
    return part;
}

}  // namespace tav
