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
    {
        const std::lock_guard lock(mutex_);
        work_ = &work;
        count_ = count;
        next_ = 0;
        busy_ = static_cast<int>(threads_.size());
        ++batch_;
    }
    started_.notify_all();
    takeShare();
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return busy_ == 0; });
    work_ = nullptr;
}

void StepWorkers::takeShare() {
    for (std::size_t i = next_++; i < count_; i = next_++) (*work_)(i);
}

void StepWorkers::serve() {
    unsigned long seen = 0;
    while (true) {
        {
            std::unique_lock lock(mutex_);
            started_.wait(lock, [&] { return stopping_ || batch_ != seen; });
            if (stopping_) return;
            seen = batch_;
        }
        takeShare();
        const std::lock_guard lock(mutex_);
        if (--busy_ == 0) finished_.notify_one();
    }
}

}  // namespace chart
