#include "chart/step_workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace chart {
namespace {

TEST(StepWorkers, EveryIndexOfEveryBatchOnce) {
    for (const int workers : {1, 2, 7}) {
        StepWorkers crew(workers);
        EXPECT_EQ(crew.size(), workers);
        for (const std::size_t count : {0u, 1u, 3u, 1000u, 5u}) {
            std::vector<std::atomic<int>> calls(count);
            crew.run(count, [&](std::size_t i) { ++calls[i]; });
            for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(calls[i], 1) << workers << " workers, " << i;
        }
    }
}

TEST(StepWorkers, TheMachineOffersAtLeastOne) { EXPECT_GE(machineWorkers(), 1); }

}  // namespace
}  // namespace chart
