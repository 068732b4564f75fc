#pragma once
// Text that must come out after something not yet known (the page's table goes below the
// timeline of every pass), kept in a temporary file that goes away with it, so that a month of
// a catalogue's rows is not held in memory. Without a temporary file it stays in memory.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace tav {

class Spool {
public:
    Spool();
    ~Spool();
    Spool(const Spool&) = delete;
    Spool& operator=(const Spool&) = delete;

    // Adds bytes; false once they could not be kept (the disk is full).
    bool Append(std::string_view bytes);
    bool Empty() const { return size_ == 0; }
    // Hands every byte kept, in order and in pieces, to take; false if a piece could not be
    // read back or take refused it.
    bool Drain(const std::function<bool(std::string_view)>& take);

private:
    bool Write();

    std::FILE* file_ = nullptr;
    std::string pending_;  // not yet in the file; everything without one
    unsigned long long size_ = 0;
    bool ok_ = true;
};

}  // namespace tav
