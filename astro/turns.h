// Turns: an angle held as its cosine and sine. Turns compose by multiplication, so the sines and
// cosines of sums of whole multiples of a few angles (the arguments of every periodic series of the
// engine) come from a handful of products in place of a sine or cosine each.
#pragma once

#include <array>
#include <cmath>

namespace astro {

struct Turn {
    double c = 1, s = 0;
    static Turn of(double angle) { return {std::cos(angle), std::sin(angle)}; }
    Turn operator*(const Turn& o) const { return {c * o.c - s * o.s, s * o.c + c * o.s}; }
    Turn inverse() const { return {c, -s}; }
};

// The turn by an angle within a twentieth of a radian from the sine's and cosine's series (the
// terms left out lie far below the last bit); a larger angle from the sine and cosine themselves.
inline Turn smallTurn(double x) {
    if (std::fabs(x) > 0.05) return Turn::of(x);
    constexpr double c2 = -1.0 / 2, c4 = 1.0 / 24, c6 = -1.0 / 720, c8 = 1.0 / 40320;
    constexpr double s3 = -1.0 / 6, s5 = 1.0 / 120, s7 = -1.0 / 5040, s9 = 1.0 / 362880;
    const double x2 = x * x;
    return {1 + x2 * (c2 + x2 * (c4 + x2 * (c6 + x2 * c8))),
            x + x * x2 * (s3 + x2 * (s5 + x2 * (s7 + x2 * s9)))};
}

// Powers -highest..highest of one turn, each the one below it turned on by the turn again; those
// beyond upTo are left at the zero turn, for the callers that never take them.
template <int highest>
class TurnPowers {
public:
    TurnPowers() = default;
    explicit TurnPowers(Turn first, int upTo = highest) {
        if (upTo > 0) power_[1] = first;
        for (int k = 2; k <= upTo; ++k) power_[k] = power_[k - 1] * first;
    }
    Turn operator[](int k) const { return k < 0 ? power_[-k].inverse() : power_[k]; }

private:
    std::array<Turn, highest + 1> power_{};
};

}  // namespace astro
