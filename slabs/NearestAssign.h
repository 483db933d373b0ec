#pragma once
// A general nearest-pair matcher: rows and columns (of any kind, named by
// index) are paired where each is the other's cheapest partner below a
// threshold, in passes, until no pass pairs more or one side runs out.

#include <functional>
#include <vector>

namespace kx::slabs {

struct NearestAssignLists {
    int rows = 0, columns = 0;
    // Cost of row r and column c at r * columns + c.
    std::vector<double> costs;
    // For each row the columns, for each column the rows, whose cost is
    // below the threshold, by rising cost (ties in index order).
    std::vector<std::vector<int>> rowChoices, columnChoices;
};

using NearestCost = std::function<double(int row, int column)>;
using NearestAssignFn = std::function<void(int row, int column)>;
// Sees (and may edit) the lists and costs before the passes.
using NearestHook = std::function<void(NearestAssignLists&)>;

// Calls assign for every pair made; the rows and columns left unpaired are
// appended to the two lists. Without a cost or assign routine nothing
// happens; with no rows or no columns everything is unpaired.
void NearestAssign(int rows, int columns, double threshold, const NearestCost& cost,
                   const NearestAssignFn& assign, std::vector<int>& unassignedRows,
                   std::vector<int>& unassignedColumns, const NearestHook& hook = nullptr);

} // namespace kx::slabs
