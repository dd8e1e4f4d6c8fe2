/*
 * Checks a crew of workers that is reused batch after batch: run() must call the work exactly once
 * for each index, and begin() and finish() must bracket a batch while the caller reads other data.
 */
#include "chart/step_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <vector>

namespace chart {
namespace {

TEST(StepWorkers, EveryIndexOfEveryBatchOnce) {
    for (const int workers : {1, 2, 7}) {
        StepWorkers crew(workers);
        EXPECT_EQ(crew.size(), workers);
        // An empty batch, batches smaller than seven workers, and 5 straight after 1000, where an
        // index left from the larger batch would write past calls.
        for (const std::size_t count : {0u, 1u, 3u, 1000u, 5u}) {
            std::vector<std::atomic<int>> calls(count);
            crew.run(count, [&](std::size_t i) { ++calls[i]; });
            for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(calls[i], 1) << workers << " workers, " << i;
        }
    }
}

// The caller reads what the last batch left while the workers fill in the next.
TEST(StepWorkers, ABegunBatchRunsWhileTheCallerWorks) {
    for (const int workers : {1, 4}) {
        StepWorkers crew(workers);
        std::vector<std::size_t> previous(700), current(700);
        for (std::size_t batch = 0; batch < 40; ++batch) {
            const std::function<void(std::size_t)> work = [&](std::size_t i) {
                current[i] = batch * 1000 + i;
            };
            crew.begin(current.size(), work);
            int wrong = 0;
            // Batch 0 has no predecessor; in batch 3, previous[5] must still be 2005.
            for (std::size_t i = 0; batch > 0 && i < previous.size(); ++i)
                wrong += previous[i] != (batch - 1) * 1000 + i;
            crew.finish();
            EXPECT_EQ(wrong, 0) << workers << " workers, batch " << batch;
            // Only after finish(), since the workers write through current.
            std::swap(previous, current);
        }
    }
}

TEST(StepWorkers, TheMachineOffersAtLeastOne) { EXPECT_GE(machineWorkers(), 1); }

}  // namespace
}  // namespace chart
