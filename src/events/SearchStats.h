#pragma once
// What a run's search cost, for --stats: the sets and passes, the model evaluations by phase
// and the time of each stage. One value per run, filled by the stream on the calling thread;
// only the sky's count is asked from the pool's threads.

#include <atomic>

#include "model/PassTypes.h"

namespace tav {

struct SearchStats {
    long sets = 0;    // searched
    long passes = 0;  // found, before any filter
    SearchEvaluations search;
    std::atomic<long> visibility{0};  // the sky's evaluations for the passes' visible parts
    std::atomic<long> mask{0};        // the looks that cut passes at a horizon mask
    double searchSeconds = 0.0;       // the pool searching
    double outputSeconds = 0.0;       // describing, sorting and writing the passes
};

}  // namespace tav
