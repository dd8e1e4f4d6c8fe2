// The machine's cores for the searches through time: a fixed crew of workers that computes the
// moments of a batch in any order while the caller waits, so that what the caller then does
// with them (peaks, lists, the key check) stays in the order of time. The engine keeps no
// state, so a moment can be computed on any worker.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace chart {

// The workers this machine offers: one for each core, at least one.
int machineWorkers();

class StepWorkers {
public:
    // workers counts the caller, which takes its share: one worker starts no thread.
    explicit StepWorkers(int workers = machineWorkers());
    ~StepWorkers();
    StepWorkers(const StepWorkers&) = delete;
    StepWorkers& operator=(const StepWorkers&) = delete;

    int size() const { return static_cast<int>(threads_.size()) + 1; }
    // Calls work(i) once for every i below count, spread over the workers, and returns when all
    // are done.
    void run(std::size_t count, const std::function<void(std::size_t)>& work);
    // run in two halves, so that the caller can do something else while the other workers
    // start: begin sets them going and returns at once; finish has the caller take its share
    // and returns when every call is done. work must outlive finish, and every begin needs its
    // finish before the next begin.
    void begin(std::size_t count, const std::function<void(std::size_t)>& work);
    void finish();

private:
    void serve();
    void takeShare();

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable started_, finished_;
    const std::function<void(std::size_t)>* work_ = nullptr;
    std::size_t count_ = 0;
    std::atomic<std::size_t> next_{0};
    unsigned long batch_ = 0;
    // A worker joins an open batch when it wakes (one that wakes late, after the calls are all
    // taken, joins none and is not waited for); busy_ counts those still at their share.
    bool open_ = false;
    int busy_ = 0;
    bool stopping_ = false;
};

}  // namespace chart
