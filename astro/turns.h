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
    const double x2 = x * x;
    return {1 - x2 / 2 * (1 - x2 / 12 * (1 - x2 / 30 * (1 - x2 / 56))),
            x * (1 - x2 / 6 * (1 - x2 / 20 * (1 - x2 / 42 * (1 - x2 / 72))))};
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
