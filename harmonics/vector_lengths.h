// The lengths of many plane vectors at once, each to the bit as the C library's hypot gives it.
#pragma once

#include <span>

namespace harmonics {

// lengths[n] = hypot(x[n], y[n]) as glibc (2.35 and later) computes it on x86-64: the rounded
// root of the sum of squares corrected by its own rounding error (after Borges), here several
// side by side without a call. Parts too tiny or too large for the correction unscaled, zero or
// not finite, are left to hypot itself. The spans have one length.
void vectorLengths(std::span<const double> x, std::span<const double> y,
                   std::span<double> lengths);

}  // namespace harmonics
