#include "run/OutputSpill.h"

#include <cstddef>

namespace tav {

namespace {

// Bytes gathered before they go to the sink.
constexpr std::size_t kFlushBytes = 64 * 1024;

}  // namespace

bool OutputSpill::Flush(bool always) {
    if (!ok_ || (!always && text_.size() < kFlushBytes)) return ok_;
    ok_ = sink_(text_);
    text_.clear();
    return ok_;
}

}  // namespace tav
