#include "core/WorkPool.h"

#include <atomic>
#include <system_error>

namespace tav {

WorkPool::WorkPool(int jobs) {
    for (int i = 1; i < jobs; ++i) {
        try {
            workers_.emplace_back([this](std::stop_token stop) { Serve(stop); });
        } catch (const std::system_error&) {
            // The system gives no more threads (a memory limit leaves no room for their
            // stacks): the pool works on with those it has, the caller's at least.
            break;
        }
    }
}

WorkPool::~WorkPool() {
    for (std::jthread& worker : workers_) worker.request_stop();
    wake_.notify_all();
    // The jthreads join here.
}

void WorkPool::ForEach(std::size_t count, const std::function<void(std::size_t)>& work) {
    {
        std::lock_guard lock(mutex_);
        work_ = &work;
        count_ = count;
        next_ = 0;
        ++batch_;
    }
    wake_.notify_all();
    Drain();
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return next_ >= count_ && running_ == 0; });
    work_ = nullptr;
}

// Takes items of the current batch until none is left.
void WorkPool::Drain() {
    std::unique_lock lock(mutex_);
    while (work_ != nullptr && next_ < count_) {
        const std::size_t item = next_++;
        const std::function<void(std::size_t)>& work = *work_;
        ++running_;
        lock.unlock();
        work(item);
        lock.lock();
        --running_;
    }
    if (next_ >= count_ && running_ == 0) finished_.notify_all();
}

void WorkPool::Serve(std::stop_token stop) {
    unsigned long seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            if (!wake_.wait(lock, stop, [&] { return batch_ != seen && work_ != nullptr; })) {
                return;
            }
            seen = batch_;
        }
        Drain();
    }
}

namespace {

// A sanitizer's leak check reports what is never freed.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

std::atomic<bool> leftToProcessEnd{false};

}  // namespace

void LeaveReleasedToProcessEnd() { leftToProcessEnd = !kSanitized; }

bool ReleasedLeftToProcessEnd() { return leftToProcessEnd; }

int MachineCores() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int>(cores);
}

}  // namespace tav
