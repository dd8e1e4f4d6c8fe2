/*
 * Counts how many charts satisfy a factor program, counts again on charts computed from reshuffled
 * birth data, and judges how far the first count stands out. For each trial countFactor takes a
 * Deal from dealOf, builds every record with dealtBirth, has chartOf compute its chart and runs
 * the factor on it. factorStatistics works from the resulting counts alone.
 */
#include "report/factor_search.h"

#include "report/interpreter.h"

#include <cmath>
#include <random>
#include <string>
#include <string_view>

namespace report {

namespace {

// A uniform whole number below n from the generator's own output, which the standard fixes (the
// standard distributions may differ between libraries).
std::size_t below(std::mt19937_64& random, std::size_t n) {
    // n must not be 0, as it divides here. Draws from limit up are redrawn, since they would
    // favour the small remainders: for n = 10 these are the six values from UINT64_MAX - 5 to
    // UINT64_MAX.
    const std::uint64_t range = n;
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % range;
    std::uint64_t x;
    do x = random();
    while (x >= limit);
    return static_cast<std::size_t>(x % range);
}

std::vector<std::size_t> shuffled(std::size_t count, std::mt19937_64& random) {
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i) order[i] = i;
    // Each place from the top down swaps with one at or below it, itself included, which makes all
    // orders equally likely.
    for (std::size_t i = count; i > 1; --i) std::swap(order[i - 1], order[below(random, i)]);
    return order;
}

// log of the binomial probability of k successes in n trials of chance p.
double logBinomial(std::size_t n, std::size_t k, double p) {
    const double dn = static_cast<double>(n), dk = static_cast<double>(k);
    // Logs keep the factorials in range, as 171! is already too large for a double. The tests on k
    // and n - k keep 0 times an infinite log, a NaN, out of the sum.
    return std::lgamma(dn + 1) - std::lgamma(dk + 1) - std::lgamma(dn - dk + 1) +
           (k ? dk * std::log(p) : 0) + (n - k ? (dn - dk) * std::log1p(-p) : 0);
}

}  // namespace

Deal dealOf(std::size_t count, std::uint64_t seed, int trial) {
    std::mt19937_64 random(seed * 1'000'003u + static_cast<std::uint64_t>(trial));
    Deal deal;
    // The three shuffles draw from one generator in turn, so another order here would change the
    // dealing that a seed gives.
    deal.date = shuffled(count, random);
    deal.time = shuffled(count, random);
    deal.place = shuffled(count, random);
    return deal;
}

PersonFacts dealtBirth(const std::vector<PersonFacts>& births, const Deal& deal, std::size_t i) {
    // Points, cusps and aspects stay at their defaults, since the mixed data need a chart of their
    // own from chartOf.
    PersonFacts birth;
    birth.name = births[i].name;
    birth.sex = births[i].sex;
    const PersonFacts& date = births[deal.date[i]];
    birth.year = date.year, birth.month = date.month, birth.day = date.day;
    const PersonFacts& time = births[deal.time[i]];
    birth.hour = time.hour, birth.minute = time.minute, birth.second = time.second;
    birth.timeError = time.timeError;
    const PersonFacts& place = births[deal.place[i]];
    birth.place = place.place;
    birth.latitude = place.latitude, birth.longitude = place.longitude;
    birth.greenwichDifference = place.greenwichDifference;
    return birth;
}

FactorCount countFactor(const Program& factor, const std::vector<PersonFacts>& charts, int trials,
                        std::uint64_t seed, const ChartOfBirth& chartOf, const Progress& progress) {
    FactorCount count;
    const std::size_t n = charts.size();
    const std::size_t total = n * static_cast<std::size_t>(1 + std::max(trials, 0));
    std::size_t done = 0;
    Interpreter interpreter(factor, {});
    Charts one;
    // False when the factor cannot be told for a chart, or the user stopped the work.
    const auto has = [&](const PersonFacts& chart, std::string_view where, bool& result) {
        one.first = chart;
        one.second = chart;
        const std::optional<bool> answer = interpreter.test(one);
        if (!answer) {
            // No answer and no error means that the run ended well but left nothing, or no number,
            // on top of the stack.
            count.error = std::string(where) + ": " +
                          (interpreter.error() ? interpreter.error()->text()
                                               : std::string("el factor no deja un n\xA3mero"));
            return false;
        }
        result = *answer;
        if (progress && ++done % 64 == 0 && !progress(done, total)) {
            count.stopped = true;
            return false;
        }
        return true;
    };
    for (std::size_t i = 0; i < n; ++i) {
        bool result = false;
        if (!has(charts[i], "Carta " + std::to_string(i + 1), result)) return count;
        if (result) count.found.push_back(i);
    }
    for (int trial = 0; trial < trials; ++trial) {
        const Deal deal = dealOf(n, seed, trial);
        std::size_t inGroup = 0;
        for (std::size_t i = 0; i < n; ++i) {
            bool result = false;
            const std::string where =
                "Grupo de control " + std::to_string(trial + 1) + ", carta " + std::to_string(i + 1);
            // An early return drops the group in hand, so controlCounts holds whole groups alone.
            if (!has(chartOf(dealtBirth(charts, deal, i)), where, result)) return count;
            inGroup += result;
        }
        count.controlCounts.push_back(inGroup);
    }
    return count;
}

FactorStatistics factorStatistics(std::size_t records, std::size_t found,
                                  const std::vector<std::size_t>& controlCounts) {
    FactorStatistics s;
    s.records = records;
    s.found = found;
    if (controlCounts.empty() || records == 0) {
        s.ratio = std::nan("");
        return s;
    }
    double sum = 0;
    for (const std::size_t c : controlCounts) sum += static_cast<double>(c);
    s.expected = sum / static_cast<double>(controlCounts.size());
    // Control counts of 8, 12 and 10 give expected 10, so 15 found make a ratio of 1.5; among 200
    // records p is then 0.05.
    s.ratio = s.expected > 0 ? static_cast<double>(found) / s.expected : std::nan("");
    const double p = s.expected / static_cast<double>(records);
    if (p <= 0 || p >= 1) {
        // A rate of none or all: only that count can happen.
        const bool possible = p <= 0 ? found == 0 : found == records;
        s.pValue = possible ? 1 : 0;
        return s;
    }
    // The probabilities of the counts no likelier than the one found, summed.
    const double cutoff = logBinomial(records, found, p) + 1e-9;
    double tail = 0;
    for (std::size_t k = 0; k <= records; ++k) {
        const double l = logBinomial(records, k, p);
        // The margin in cutoff lets equally likely counts in despite rounding. With 10 records, p
        // = 0.5 and 3 found, the counts 0 to 3 and 7 to 10 are summed: 352/1024, about 0.34.
        if (l <= cutoff) tail += std::exp(l);
    }
    s.pValue = std::min(1.0, tail);
    return s;
}

}  // namespace report
