#pragma once
// The common radius of a set of bubbles by votes: each pair whose radii agree
// within 1 % (|ri - rj| / (ri + rj) < 0.01) gives one vote to each of the two.

#include <vector>

namespace kx::axis {

// The radius of the first element with the most votes; with no votes at all
// that is the first element's. The list must not be empty. Votes are counted
// over the sorted radii, so a large list costs n log n.
double MostVotedRadius(const std::vector<double>& radii);
// `none` for no radius, the mean of fewer than four, else MostVotedRadius.
double CommonRadius(const std::vector<double>& radii, double none);

} // namespace kx::axis
