#pragma once
// A run's output as it grows, handed to the sink in pieces: few writes, little memory.

#include <string>

#include "run/RunRequest.h"

namespace tav {

class OutputSpill {
public:
    explicit OutputSpill(const OutputSink& sink) : sink_(sink) {}

    std::string& Text() { return text_; }
    // Hands the text on once it is large enough (always: whatever there is); false once the
    // sink refused bytes.
    bool Flush(bool always = false);

private:
    const OutputSink& sink_;
    bool ok_ = true;
    std::string text_;
};

}  // namespace tav
