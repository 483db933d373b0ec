#include "Axis/RadiusVotes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace kx::axis {
namespace {

bool Agree(double a, double b) {
    return std::fabs(a - b) / (a + b) < 0.01;
}

// Votes element by element, for radii the sorted count cannot take (zero,
// negative or not finite, where the agreement is no interval).
std::vector<int> VotesByPairs(const std::vector<double>& r) {
    std::vector<int> votes(r.size(), 0);
    for (std::size_t i = 0; i < r.size(); ++i)
        for (std::size_t j = i + 1; j < r.size(); ++j)
            if (Agree(r[i], r[j])) {
                ++votes[i];
                ++votes[j];
            }
    return votes;
}

// For positive radii the radii that agree with v are those strictly between
// v * 0.99 / 1.01 and v * 1.01 / 0.99. The rounding of Agree only matters in
// thin bands around these bounds, where each radius is tested as it stands.
std::vector<int> VotesBySorting(const std::vector<double>& r) {
    std::vector<double> values(r);
    std::sort(values.begin(), values.end());
    const auto count = [&](double from, double to) {
        // Elements in [from, to).
        return static_cast<int>(std::lower_bound(values.begin(), values.end(), to) -
                                std::lower_bound(values.begin(), values.end(), from));
    };
    constexpr double kBand = 1e-9;
    std::vector<int> votes(r.size(), 0);
    std::vector<std::size_t> order(r.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return r[a] < r[b]; });
    for (std::size_t k = 0; k < order.size();) {
        const double v = r[order[k]];
        const double lo = v * 0.99 / 1.01, hi = v * 1.01 / 0.99;
        const double loIn = lo * (1 + kBand), loOut = lo * (1 - kBand);
        const double hiIn = hi * (1 - kBand), hiOut = hi * (1 + kBand);
        // Surely agreeing: [loIn, hiIn); tested one by one: [loOut, loIn) and [hiIn, hiOut].
        int agreeing = count(loIn, hiIn);
        const auto from = std::lower_bound(values.begin(), values.end(), loOut);
        for (auto it = from; it != values.end() && *it < loIn; ++it)
            agreeing += Agree(*it, v) ? 1 : 0;
        for (auto it = std::lower_bound(values.begin(), values.end(), hiIn);
             it != values.end() && *it <= hiOut; ++it)
            agreeing += Agree(*it, v) ? 1 : 0;
        // Every element of this value gets the same votes: all the others
        // that agree (an element always agrees with itself).
        std::size_t end = k;
        while (end < order.size() && r[order[end]] == v)
            ++end;
        for (std::size_t m = k; m < end; ++m)
            votes[order[m]] = agreeing - 1;
        k = end;
    }
    return votes;
}

} // namespace

double MostVotedRadius(const std::vector<double>& radii) {
    const bool positive =
        std::all_of(radii.begin(), radii.end(), [](double v) { return std::isfinite(v) && v > 0; });
    const std::vector<int> votes = positive ? VotesBySorting(radii) : VotesByPairs(radii);
    std::size_t best = 0;
    for (std::size_t i = 1; i < radii.size(); ++i)
        if (votes[i] > votes[best])
            best = i;
    return radii[best];
}

double CommonRadius(const std::vector<double>& radii, double none) {
    if (radii.empty())
        return none;
    if (radii.size() < 4) {
        double sum = 0;
        for (double r : radii)
            sum += r;
        return sum / static_cast<double>(radii.size());
    }
    return MostVotedRadius(radii);
}

} // namespace kx::axis
