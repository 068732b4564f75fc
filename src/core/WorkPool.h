#pragma once
// A fixed set of worker threads for the precise search: the same threads take
// every batch of work, so a catalogue of thousands of sets never costs a
// thread per set.

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tav {

class WorkPool {
public:
    // jobs threads in all, the caller's included: 1 runs everything in the caller. Fewer when
    // the system gives no more (Jobs() says how many).
    explicit WorkPool(int jobs);
    ~WorkPool();
    WorkPool(const WorkPool&) = delete;
    WorkPool& operator=(const WorkPool&) = delete;

    int Jobs() const { return static_cast<int>(workers_.size()) + 1; }
    // work(i) for every i in [0, count), in any order and on any thread; returns when all ran.
    void ForEach(std::size_t count, const std::function<void(std::size_t)>& work);

private:
    void Serve(std::stop_token stop);
    void Drain();

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable finished_;
    const std::function<void(std::size_t)>* work_ = nullptr;
    std::size_t count_ = 0, next_ = 0, running_ = 0;
    unsigned long batch_ = 0;
    std::vector<std::jthread> workers_;
};

// A program whose process ends with its run (tav-list) says so at its start: what its run lets
// go of through ReleaseOn is then left for the process's end to take back whole, where freeing
// a catalogue's models one by one cost more than the rest of the run's end. A build under a
// sanitizer frees it all the same, so that its leak check has nothing to report.
void LeaveReleasedToProcessEnd();
bool ReleasedLeftToProcessEnd();
// Keeps the bytes of items from being freed before the process ends.
template <class T>
void KeepUntilProcessEnd(std::vector<T>&& items) {
    new std::vector<T>(std::move(items));  // never freed: the process's end takes it back
}

// Lets go of items (left empty): kept for the process's end, or freed on every thread of the
// pool, so that a run's thousands of models are not freed one by one on one thread.
template <class T>
void ReleaseOn(WorkPool& pool, std::vector<T>& items) {
    if (ReleasedLeftToProcessEnd()) {
        KeepUntilProcessEnd(std::move(items));
        items = std::vector<T>();
        return;
    }
    constexpr std::size_t kPiece = 256;
    pool.ForEach((items.size() + kPiece - 1) / kPiece, [&items](std::size_t piece) {
        const std::size_t end = std::min(items.size(), (piece + 1) * kPiece);
        for (std::size_t i = piece * kPiece; i < end; ++i) T gone(std::move(items[i]));
    });
    items = std::vector<T>();
}

// The machine's cores, at least 1.
int MachineCores();

}  // namespace tav
