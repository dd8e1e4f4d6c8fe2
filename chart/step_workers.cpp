/*
 * Shares the calls of a batch through one atomic counter: begin publishes the batch under the
 * mutex, then woken workers and the caller in finish take the next index until none is left. The
 * threads last as long as the object and sleep between batches.
 */
#include "chart/step_workers.h"

#include <algorithm>

namespace chart {

int machineWorkers() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

StepWorkers::StepWorkers(int workers) {
    for (int n = 1; n < workers; ++n) threads_.emplace_back([this] { serve(); });
}

StepWorkers::~StepWorkers() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    started_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void StepWorkers::run(std::size_t count, const std::function<void(std::size_t)>& work) {
    begin(count, work);
    finish();
}

void StepWorkers::begin(std::size_t count, const std::function<void(std::size_t)>& work) {
    {
        const std::lock_guard lock(mutex_);
        work_ = &work;
        count_ = count;
        next_ = 0;
        open_ = true;
        ++batch_;
    }
    if (count > 1) started_.notify_all();
}

void StepWorkers::finish() {
    takeShare();
    // Every call is taken: those still running are a joined worker's, which ends its share.
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return busy_ == 0; });
    // Closing the batch under the lock keeps a late worker from joining and calling through work_
    // once it is cleared.
    open_ = false;
    work_ = nullptr;
}

void StepWorkers::takeShare() {
    for (std::size_t i = next_++; i < count_; i = next_++) (*work_)(i);
}

void StepWorkers::serve() {
    unsigned long seen = 0;
    std::unique_lock lock(mutex_);
    while (true) {
        started_.wait(lock, [&] { return stopping_ || (open_ && batch_ != seen); });
        if (stopping_) return;
        // Remembering the number stops a worker from joining the same batch again while it is
        // still open.
        seen = batch_;
        ++busy_;
        lock.unlock();
        takeShare();
        lock.lock();
        if (--busy_ == 0) finished_.notify_one();
    }
}

}  // namespace chart
