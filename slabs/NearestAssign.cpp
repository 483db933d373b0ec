/*
 * Costs each row against each column once, keeps for both sides the partners below the threshold
 * sorted by cost, then pairs in repeated passes over the columns. A pair is made when row and
 * column head each other's lists; both are then struck from the other lists, which can bring new
 * heads forward for later columns or passes. The result is greedy, not the least total cost.
 */
#include "slabs/NearestAssign.h"

#include <algorithm>

namespace kx::slabs {

namespace {
// Stable, so equal costs keep the rising index order in which the lists were filled.
void SortByCost(std::vector<int>& list, const std::function<double(int)>& costOf) {
    std::stable_sort(list.begin(), list.end(), [&](int a, int b) { return costOf(a) < costOf(b); });
}

void Erase(std::vector<int>& list, int value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}
} // namespace

void NearestAssign(int rows, int columns, double threshold, const NearestCost& cost,
                   const NearestAssignFn& assign, std::vector<int>& unassignedRows,
                   std::vector<int>& unassignedColumns, const NearestHook& hook) {
    if (!cost || !assign)
        return;
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    if (rows == 0 || columns == 0) {
        for (int r = 0; r < rows; ++r)
            unassignedRows.push_back(r);
        for (int c = 0; c < columns; ++c)
            unassignedColumns.push_back(c);
        return;
    }
    NearestAssignLists lists;
    lists.rows = rows;
    lists.columns = columns;
    // The cast comes before the product, so a large table's size is not computed in int.
    lists.costs.resize(static_cast<std::size_t>(rows) * columns);
    lists.rowChoices.resize(rows);
    lists.columnChoices.resize(columns);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const double v = cost(r, c);
            lists.costs[static_cast<std::size_t>(r) * columns + c] = v;
            if (v < threshold) {
                lists.rowChoices[r].push_back(c);
                lists.columnChoices[c].push_back(r);
            }
        }
    auto at = [&](int r, int c) { return lists.costs[static_cast<std::size_t>(r) * columns + c]; };
    for (int r = 0; r < rows; ++r)
        SortByCost(lists.rowChoices[r], [&](int c) { return at(r, c); });
    for (int c = 0; c < columns; ++c)
        SortByCost(lists.columnChoices[c], [&](int r) { return at(r, c); });
    // Sorting is over and the costs are not read again, so a hook changes the pairing by editing
    // the choice lists, not the costs.
    if (hook)
        hook(lists);

    std::vector<bool> rowDone(rows, false), columnDone(columns, false);
    const int most = std::min(rows, columns);
    int pairs = 0;
    bool progress = true;
    while (progress && pairs < most) {
        progress = false;
        for (int c = 0; c < columns; ++c) {
            if (columnDone[c] || lists.columnChoices[c].empty())
                continue;
            const int r = lists.columnChoices[c].front();
            // With costs 1, 2 in row 0 and 3, 9 in row 1 and threshold 10, column 0 takes row 0 at
            // 1; that leaves row 1 at 9 for column 1, although 2 + 3 would total less.
            if (rowDone[r] || lists.rowChoices[r].empty() || lists.rowChoices[r].front() != c)
                continue;
            assign(r, c);
            rowDone[r] = columnDone[c] = true;
            ++pairs;
            progress = true;
            for (int other : lists.rowChoices[r])
                if (other != c)
                    Erase(lists.columnChoices[other], r);
            for (int other : lists.columnChoices[c])
                if (other != r)
                    Erase(lists.rowChoices[other], c);
            // Cleared only now, since the two loops above walk these lists.
            lists.rowChoices[r].clear();
            lists.columnChoices[c].clear();
        }
    }
    for (int r = 0; r < rows; ++r)
        if (!rowDone[r])
            unassignedRows.push_back(r);
    for (int c = 0; c < columns; ++c)
        if (!columnDone[c])
            unassignedColumns.push_back(c);
}

} // namespace kx::slabs
