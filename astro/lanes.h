// Sines and cosines, tangents and arc tangents of several values side by side, in the widest
// vector lanes the processor offers (chosen once, at the first call, among those of any x86-64).
// Every result lies within 3.5 units in the last place of the true one (a few parts in 10^16, far
// below anything a position shows). Each value's result depends on that value alone, never on its
// neighbours or on how many are taken at once, so that one planet computed alone and seven
// computed together agree to the bit.
#pragma once

#include <span>

namespace astro {

// sine[i] and cosine[i] of x[i]; the spans have one length.
void sinCosLanes(std::span<const double> x, std::span<double> sine, std::span<double> cosine);
// y[i] = tan x[i], and y[i] = atan x[i].
void tanLanes(std::span<const double> x, std::span<double> y);
void atanLanes(std::span<const double> x, std::span<double> y);

}  // namespace astro
