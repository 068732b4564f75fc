#include "run/StretchPipeline.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>
#include <set>
#include <tuple>

#include "export/SetModels.h"

namespace tav {

namespace {

// Stretches open at once: the one being written and those searched ahead of it, so that a set
// slow in one stretch leaves the others this much window to go on with; up to kMostOpen while
// the threads would otherwise wait for one slow pass to be described.
constexpr std::size_t kOpen = 32;
constexpr std::size_t kMostOpen = 2 * kOpen;
// Passes held in all open stretches, about: the stretch shortens as the sets grow.
constexpr double kPassesHeld = 20000.0;
// A low orbit passes some six times a day; a stretch lasts a quarter hour to a day.
constexpr double kPassesPerSetDay = 6.0;
constexpr double kShortestStretch = 1.0 / 96.0;
constexpr double kLongestStretch = 1.0;
// What one describing task takes, in passes of a quarter hour: a pass costs about its length
// (its visible part is sampled along it), so a geostationary satellite's days-long pass is a
// task of its own rather than a piece that holds up the writing while the others wait.
constexpr double kDescribePiece = 256.0;
constexpr double kPassCostSeconds = 900.0;
// Blocks of sets per thread: a search task takes a block through one stretch, few enough
// tasks for the lock and enough to share out.
constexpr std::size_t kBlocksPerJob = 16;

using Clock = std::chrono::steady_clock;

struct Stretch {
    std::size_t blocksLeft = 0;  // blocks of sets yet to search it
    bool sorting = false, sorted = false;
    std::vector<const PrecisePass*> passes;  // in AOS order once sorted
    std::vector<DescribedPass> described;
    std::vector<std::size_t> order;   // the passes' indices set by set
    std::vector<std::size_t> starts;  // each describing piece's first place in order, then the end
    std::size_t pieces = 0, nextPiece = 0, piecesLeft = 0;
};

enum class TaskKind { Search, Sort, Describe, Write, Free, Exit };
struct Task {
    TaskKind kind = TaskKind::Exit;
    std::size_t stretch = 0;
    std::size_t item = 0;              // the block searched or the piece described
    std::vector<DescribedPass> spent;  // a written stretch's texts, to be freed
};

class Pipeline {
public:
    Pipeline(const std::vector<SearchSet>& sets, const OrbitModelKind& model,
             const Observer& observer, double startUtc, double endUtc, const AosGate& gate,
             const StretchSteps& steps, int jobs)
        : model_(model),
          observer_(observer),
          startUtc_(startUtc),
          endUtc_(endUtc),
          gate_(gate),
          steps_(steps),
          sets_(sets),
          runs_(sets.begin(), sets.end()) {
        const double length = std::clamp(kPassesHeld / static_cast<double>(kOpen) /
                                             (kPassesPerSetDay * static_cast<double>(sets.size())),
                                         kShortestStretch, kLongestStretch);
        // The last stretch takes what is left, up to the passes that end after the window.
        for (double from = startUtc;; from += length) {
            if (from + length >= endUtc) {
                limits_.push_back(std::numeric_limits<double>::infinity());
                break;
            }
            limits_.push_back(from + length);
        }
        const std::size_t blockCount =
            std::min(sets.size(), static_cast<std::size_t>(jobs) * kBlocksPerJob);
        blockSize_ = (sets.size() + blockCount - 1) / blockCount;
        nextStretch_.assign((sets.size() + blockSize_ - 1) / blockSize_, 0);
        found_.resize(nextStretch_.size());
        blockNotes_.resize(nextStretch_.size());
        blockCosts_ = std::vector<SearchStats>(nextStretch_.size());
        for (std::size_t b = 0; b < nextStretch_.size(); ++b) ready_.push_back(b);
        OpenUpTo(kOpen);
        started_ = lastSearch_ = Clock::now();
    }

    // One thread's share: tasks until the run is written or has failed.
    void Serve() {
        std::unique_lock lock(mutex_);
        for (Task task = Take(lock); task.kind != TaskKind::Exit; task = Take(lock)) {
            lock.unlock();
            bool putOk = true;
            try {
                putOk = Run(task);
            } catch (...) {
                lock.lock();
                if (!error_) error_ = std::current_exception();
                failed_ = true;
                wake_.notify_all();
                return;
            }
            lock.lock();
            Finish(task, putOk);
        }
    }

    // Lets go of the blocks' buffers of passes (ReleaseOn), thousands in a run of many sets.
    void Release(WorkPool& pool) { ReleaseOn(pool, found_); }

    bool Failed() const { return failed_; }
    std::exception_ptr Error() const { return error_; }
    // The sets' costs and notes, in the order of sets: those of the blocks searched to the end
    // and of any search the run left before it.
    void AddCosts(SearchStats& stats) const {
        for (const SearchStats& block : blockCosts_) {
            stats.sets += block.sets;
            stats.search += block.search;
        }
        for (const StretchSearch& run : runs_) run.AddCosts(stats);
    }
    void AddNotes(std::vector<SetNote>& notes) const {
        for (const std::vector<SetNote>& block : blockNotes_) {
            notes.insert(notes.end(), block.begin(), block.end());
        }
    }
    long Passes() const { return passes_; }
    double SearchSeconds() const {
        return std::chrono::duration<double>(lastSearch_ - started_).count();
    }
    double OutputSeconds() const {
        return std::chrono::duration<double>(Clock::now() - lastSearch_).count();
    }

private:
    Stretch& SlotOf(std::size_t stretch) { return slots_[stretch % kMostOpen]; }

    // Opens the stretches up to end (counted from the oldest not written), and lets the blocks
    // waiting for them go on.
    void OpenUpTo(std::size_t end) {
        end = std::min(limits_.size(), written_ + end);
        if (openEnd_ >= end) return;
        for (; openEnd_ < end; ++openEnd_) {
            Stretch& slot = SlotOf(openEnd_);
            slot = Stretch{};
            slot.blocksLeft = nextStretch_.size();
        }
        std::erase_if(parked_, [this](std::size_t block) {
            if (nextStretch_[block] >= openEnd_) return false;
            ready_.push_back(block);
            return true;
        });
    }

    // The next task, waiting while there is none: writing frees a stretch for the search, so
    // the write, then describing, sorting and searching the oldest stretches come first. Every
    // task is taken from the head of a queue: the lock is held for a few steps, however many
    // stretches are open, as every thread takes it for every task.
    Task Take(std::unique_lock<std::mutex>& lock) {
        for (;;) {
            if (failed_ || written_ == limits_.size()) return {};
            Stretch& oldest = SlotOf(written_);
            if (!writing_ && oldest.sorted && oldest.piecesLeft == 0) {
                writing_ = true;
                return {TaskKind::Write, written_, 0, {}};
            }
            // A written stretch's thousands of texts are freed outside the lock, which every
            // thread takes for every task, and beside the next write.
            if (!spent_.empty()) {
                Task release{TaskKind::Free, 0, 0, std::move(spent_.front())};
                spent_.pop_front();
                return release;
            }
            if (!describable_.empty()) {
                const std::size_t stretch = *describable_.begin();
                Stretch& slot = SlotOf(stretch);
                const std::size_t piece = slot.nextPiece++;
                if (slot.nextPiece == slot.pieces) describable_.erase(describable_.begin());
                return {TaskKind::Describe, stretch, piece, {}};
            }
            if (!sortable_.empty()) {
                const std::size_t stretch = sortable_.front();
                sortable_.pop_front();
                SlotOf(stretch).sorting = true;
                return {TaskKind::Sort, stretch, 0, {}};
            }
            if (!ready_.empty()) {
                const std::size_t block = ready_.front();
                ready_.pop_front();
                return {TaskKind::Search, nextStretch_[block], block, {}};
            }
            // Nothing to do but wait for the passes being described: a stretch more instead.
            if (openEnd_ < std::min(limits_.size(), written_ + kMostOpen)) {
                OpenUpTo(openEnd_ - written_ + 1);
                continue;
            }
            ++waiting_;
            wake_.wait(lock);
            --waiting_;
        }
    }

    // The task's work, outside the lock: each touches only what no other task can until it
    // is finished. False when put refused the stretch.
    bool Run(Task& task) {
        Stretch& slot = SlotOf(task.stretch);
        switch (task.kind) {
            case TaskKind::Search: {
                std::vector<PrecisePass>& found = found_[task.item][task.stretch % kMostOpen];
                found.clear();
                const std::size_t end = std::min(runs_.size(), (task.item + 1) * blockSize_);
                for (std::size_t i = task.item * blockSize_; i < end; ++i) {
                    runs_[i].Advance(model_, observer_, startUtc_, endUtc_, limits_[task.stretch],
                                     gate_, found);
                }
                if (task.stretch + 1 == limits_.size()) Release(task.item, end);
                return true;
            }
            case TaskKind::Sort:
                Sort(task.stretch, slot);
                return true;
            case TaskKind::Describe: {
                for (std::size_t k = slot.starts[task.item]; k < slot.starts[task.item + 1]; ++k) {
                    const std::size_t i = slot.order[k];
                    steps_.describe(*slot.passes[i], slot.described[i]);
                }
                return true;
            }
            case TaskKind::Write:
                return slot.passes.empty() || steps_.put(slot.passes, slot.described);
            case TaskKind::Free:
                std::vector<DescribedPass>().swap(task.spent);
                return true;
            case TaskKind::Exit:
                break;
        }
        return true;
    }

    // A block searched to the end keeps its costs and notes and frees its searches here, on
    // its own thread, rather than all of them on one thread once the run is over.
    void Release(std::size_t block, std::size_t end) {
        for (std::size_t i = block * blockSize_; i < end; ++i) {
            runs_[i].AddCosts(blockCosts_[block]);
            if (const SetPassSearch* search = runs_[i].Search()) {
                blockNotes_[block].insert(blockNotes_[block].end(), search->Notes().begin(),
                                          search->Notes().end());
            }
            runs_[i] = StretchSearch(sets_[i]);
        }
    }

    // By AOS, then the set's place, then the set's own order: ties keep the sets' order, as a
    // block holds its sets' passes set by set.
    void Sort(std::size_t stretch, Stretch& slot) {
        std::vector<std::tuple<double, std::size_t, std::size_t>> order;
        for (std::size_t b = 0; b < found_.size(); ++b) {
            const std::vector<PrecisePass>& found = found_[b][stretch % kMostOpen];
            for (std::size_t k = 0; k < found.size(); ++k) order.emplace_back(found[k].aos, b, k);
        }
        std::sort(order.begin(), order.end());
        slot.passes.reserve(order.size());
        for (const auto& [aos, b, k] : order)
            slot.passes.push_back(&found_[b][stretch % kMostOpen][k]);
        slot.described.assign(slot.passes.size(), DescribedPass{});
        for (std::size_t i = 0; i < slot.described.size(); ++i) {
            slot.described[i].stretch = stretch;
            slot.described[i].place = i;
        }
        // A piece takes whole sets: two threads never wait for one set's model in a stretch,
        // and a set's passes find its model warm.
        slot.order.reserve(slot.passes.size());
        double cost = 0.0;
        for (const std::vector<std::size_t>& group : PassesBySet(slot.passes)) {
            if (slot.order.empty() || cost >= kDescribePiece) {
                slot.starts.push_back(slot.order.size());
                cost = 0.0;
            }
            for (const std::size_t i : group) {
                slot.order.push_back(i);
                cost += 1.0 + std::max(0.0, slot.passes[i]->durationSeconds) / kPassCostSeconds;
                if (steps_.weight) cost += steps_.weight(*slot.passes[i], stretch, i);
            }
        }
        slot.starts.push_back(slot.order.size());
    }

    void Finish(const Task& task, bool putOk) {
        Stretch& slot = SlotOf(task.stretch);
        switch (task.kind) {
            case TaskKind::Search:
                nextStretch_[task.item] = task.stretch + 1;
                if (task.stretch + 1 < limits_.size()) {
                    if (task.stretch + 1 < openEnd_) {
                        ready_.push_back(task.item);
                    } else {
                        parked_.push_back(task.item);
                    }
                }
                if (--slot.blocksLeft == 0) {
                    sortable_.push_back(task.stretch);
                    if (task.stretch + 1 == limits_.size()) lastSearch_ = Clock::now();
                }
                break;
            case TaskKind::Sort:
                slot.sorted = true;
                slot.pieces = slot.starts.size() - 1;
                slot.piecesLeft = slot.pieces;
                if (slot.pieces > 0) describable_.insert(task.stretch);
                passes_ += static_cast<long>(slot.passes.size());
                break;
            case TaskKind::Describe:
                --slot.piecesLeft;
                break;
            case TaskKind::Write:
                writing_ = false;
                if (!putOk) failed_ = true;
                ++written_;
                spent_.push_back(std::move(slot.described));
                slot = Stretch{};
                OpenUpTo(kOpen);
                break;
            case TaskKind::Free:
            case TaskKind::Exit:
                break;
        }
        if (waiting_ > 0) wake_.notify_all();
    }

    const OrbitModelKind& model_;
    const Observer& observer_;
    const double startUtc_, endUtc_;
    const AosGate& gate_;
    const StretchSteps& steps_;
    const std::vector<SearchSet>& sets_;
    std::vector<StretchSearch> runs_;
    // Each block's, once it is searched to the end (written by its last search task only).
    std::vector<std::vector<SetNote>> blockNotes_;
    std::vector<SearchStats> blockCosts_;
    // Each block's passes of each open stretch, by stretch modulo kMostOpen.
    std::vector<std::array<std::vector<PrecisePass>, kMostOpen>> found_;
    std::vector<double> limits_;  // each stretch's end (the AOS it holds passes before)
    std::size_t blockSize_ = 1;

    std::mutex mutex_;  // guards what follows
    std::condition_variable wake_;
    std::size_t waiting_ = 0;
    std::vector<std::size_t> nextStretch_;  // each block's next stretch to search
    std::deque<std::size_t> ready_;         // blocks whose next stretch is open
    std::vector<std::size_t> parked_;       // blocks whose next stretch is not open yet
    std::deque<std::size_t> sortable_;      // stretches every block has searched, unsorted
    std::set<std::size_t> describable_;     // sorted stretches with pieces not yet handed out
    std::deque<std::vector<DescribedPass>> spent_;  // written stretches' texts, to be freed
    std::array<Stretch, kMostOpen> slots_;
    std::size_t openEnd_ = 0;  // the stretches before it are open or written
    std::size_t written_ = 0;
    bool writing_ = false, failed_ = false;
    std::exception_ptr error_;
    long passes_ = 0;
    Clock::time_point started_, lastSearch_;
};

}  // namespace

bool RunStretchPipeline(const std::vector<SearchSet>& sets, const OrbitModelKind& model,
                        const Observer& observer, double startUtc, double endUtc, WorkPool& pool,
                        const AosGate& gate, const StretchSteps& steps, std::vector<SetNote>* notes,
                        SearchStats* stats) {
    if (!(endUtc > startUtc) || sets.empty()) return true;
    Pipeline pipeline(sets, model, observer, startUtc, endUtc, gate, steps, pool.Jobs());
    pool.ForEach(static_cast<std::size_t>(pool.Jobs()), [&](std::size_t) { pipeline.Serve(); });
    pipeline.Release(pool);
    if (pipeline.Error()) std::rethrow_exception(pipeline.Error());
    if (stats != nullptr) {
        pipeline.AddCosts(*stats);
        stats->passes += pipeline.Passes();
        stats->searchSeconds += pipeline.SearchSeconds();
        stats->outputSeconds += pipeline.OutputSeconds();
    }
    if (pipeline.Failed()) return false;
    if (notes != nullptr) pipeline.AddNotes(*notes);
    return true;
}

}  // namespace tav
