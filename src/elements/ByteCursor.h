#pragma once
// Element file bytes read as the channels read a file: lines, INPUT # items
// and raw bytes from a position that can be set back, all in memory.

#include <cstdint>
#include <string>
#include <string_view>

namespace tav {

class ByteCursor {
public:
    // Longer lines and items are cut there, the rest of them skipped.
    static constexpr std::size_t kMaxLine = 32767;

    explicit ByteCursor(std::string_view bytes) : bytes(bytes) {}

    // Up to CR LF, LF or CR (the last line may lack its end); "" at the end.
    std::string ReadLine();
    // Leading blanks skipped, ends at a comma or the line end; a leading
    // double quote starts an item that ends at the next quote.
    std::string ReadItem();
    // Up to max bytes as they are.
    std::string_view ReadBytes(std::size_t max);
    bool AtEnd() const { return at >= bytes.size(); }
    void Seek(std::uint64_t offset) { at = offset < bytes.size() ? offset : bytes.size(); }
    std::uint64_t Position() const { return at; }

    // For ScanItem.
    int Peek() const { return AtEnd() ? -1 : static_cast<unsigned char>(bytes[at]); }
    void Advance() { ++at; }
    void SkipLineEnd();

private:
    std::string_view bytes;
    std::size_t at = 0;
};

}  // namespace tav
