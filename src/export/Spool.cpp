/*
 * Gathers text in memory and moves it to a temporary file in pieces, to be read back from the
 * start. A failed write clears ok_ for good, so that later appends and the drain report failure
 * too.
 */
#include "export/Spool.h"

namespace tav {

namespace {

// Bytes gathered before each write to the file and read back at once.
constexpr std::size_t kPieceBytes = 256 * 1024;

}  // namespace

Spool::Spool() : file_(std::tmpfile()) {}

Spool::~Spool() {
    if (file_ != nullptr) std::fclose(file_);
}

bool Spool::Write() {
    if (file_ == nullptr || pending_.empty()) return ok_;
    if (ok_ && std::fwrite(pending_.data(), 1, pending_.size(), file_) != pending_.size()) {
        ok_ = false;
    }
    pending_.clear();
    return ok_;
}

bool Spool::Append(std::string_view bytes) {
    pending_ += bytes;
    size_ += bytes.size();
    return pending_.size() < kPieceBytes ? ok_ : Write();
}

bool Spool::Drain(const std::function<bool(std::string_view)>& take) {
    if (file_ == nullptr) return ok_ && (pending_.empty() || take(pending_));
    // What is still pending must reach the file before the rewind, and C requires such a
    // repositioning or flush between writing and reading one stream.
    if (!Write() || std::fflush(file_) != 0 || std::fseek(file_, 0, SEEK_SET) != 0) return false;
    std::string piece(kPieceBytes, '\0');
    unsigned long long left = size_;
    while (left > 0) {
        const std::size_t got = std::fread(piece.data(), 1, piece.size(), file_);
        if (got == 0) return false;
        left -= got < left ? got : left;
        if (!take(std::string_view(piece.data(), got))) return false;
    }
    return true;
}

}  // namespace tav
