#pragma once
// The order a selection sort gives that swaps, into each place from the
// front, the first element with the strictly smallest key among those not
// yet placed. It is not stable (sorting 1, 1, 0 gives 0, the second 1, the
// first 1), and rules that were written over such a sort keep that order.
// Done with a tournament tree, so that it costs n log n instead of n^2.

#include <cmath>
#include <utility>
#include <vector>

#include "base/AcArray.h"

namespace kx {

template <class T, class Key>
void SelectionSortBy(AcArray<T>& items, Key key) {
    const int n = items.length();
    if (n < 2)
        return;
    std::vector<double> keys(static_cast<size_t>(n));
    bool unordered = false;
    for (int i = 0; i < n; ++i) {
        keys[i] = key(items[i]);
        unordered = unordered || std::isnan(keys[i]);
    }
    if (unordered) {
        // NaN keys defeat a tree of minima; keep the plain scan's answer.
        for (int i = 0; i + 1 < n; ++i) {
            int m = i;
            for (int j = i + 1; j < n; ++j)
                if (keys[j] < keys[m])
                    m = j;
            if (m != i) {
                items.swap(i, m);
                std::swap(keys[i], keys[m]);
            }
        }
        return;
    }
    int size = 1;
    while (size < n)
        size <<= 1;
    // Each node holds the position of the smallest key below it (ties: lower position).
    std::vector<int> tree(static_cast<size_t>(2 * size), -1);
    auto better = [&](int a, int b) {
        if (a < 0)
            return b;
        if (b < 0)
            return a;
        return keys[b] < keys[a] ? b : a;
    };
    for (int i = 0; i < n; ++i)
        tree[size + i] = i;
    for (int v = size - 1; v >= 1; --v)
        tree[v] = better(tree[2 * v], tree[2 * v + 1]);
    auto update = [&](int pos, int value) {
        int v = size + pos;
        tree[v] = value;
        for (v >>= 1; v >= 1; v >>= 1)
            tree[v] = better(tree[2 * v], tree[2 * v + 1]);
    };
    for (int i = 0; i + 1 < n; ++i) {
        // Positions before i are retired, so the root is the minimum of [i, n).
        const int m = tree[1];
        if (m != i) {
            items.swap(i, m);
            std::swap(keys[i], keys[m]);
            update(m, m);
        }
        update(i, -1);
    }
}

} // namespace kx
