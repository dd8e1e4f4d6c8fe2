// A chart and a step of a search run without the heap: every allocation of this test program is
// counted, and the positions, the cusps and the obliquity of a moment make none.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "astro/body_position.h"
#include "astro/houses.h"
#include "astro/sun_moon.h"
#include "astro/time.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// The replacements allocate with malloc and free with free; GCC, seeing free take what operator new
// gave, takes the pair for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace astro {
namespace {

TEST(Allocation, AChartAndASearchStepTakeNothingFromTheHeap) {
    // Moments inside and outside Pluto's series, and far ones.
    for (const double D : {-36888.0, 0.5, 30000.25, 45000.75, 80000.0, 3000000.0}) {
        const long before = allocations.load();
        const BodyPositions now = precisePositions(D);
        const BodyPositions dayAfter = precisePositions(D + 1);
        const Cusps cusps = cuspSetUp(HouseSystem::placidus, siderealTime(D), 48.85, 2.35);
        const double obliquity = meanObliquity(theoryDays(D));
        double alone = 0;
        for (const char letter : {'N', 'e', 'l', 'h', 'j', 'p'})
            alone += bodyPosition(false, static_cast<unsigned char>(letter), D).longitude;
        const long after = allocations.load();
        EXPECT_EQ(after, before) << "D = " << D;
        EXPECT_TRUE(std::isfinite(now[5].longitude + dayAfter[5].longitude + cusps[1] + obliquity + alone));
    }
}

}  // namespace
}  // namespace astro
