#pragma once
// The areas of a floor by the cells of a uniform grid, for "which areas lie
// within a margin of this small box" queries: the areas of a floor hardly
// overlap and are much alike in size, so a grid built in two passes over
// flat arrays answers each query from a cell or two, and its cost stays in
// step with the number of areas. Where the boxes overlap too much for a grid
// (each would lie in many cells) it falls back to the R-tree of BoxIndex;
// the answers are the same either way.

#include <vector>

#include "db/AcDbExtents.h"
#include "geometry/BoxIndex.h"

namespace kx {

class AreaGrid {
public:
    // Item i is boxes[i]; boxes that are empty or not finite are left out.
    explicit AreaGrid(const std::vector<AcDbExtents>& boxes);

    // Items whose boxes come within margin of box in x and in y (the test of
    // BoxIndex::Passes), ascending, each once.
    void Near(const AcDbExtents& box, double margin, std::vector<int>& out) const;

private:
    bool CellRange(double lo, double hi, double origin, int count, int& first, int& last) const;

    const std::vector<AcDbExtents>& m_boxes;
    double m_x0 = 0.0, m_y0 = 0.0, m_cell = 1.0;
    int m_nx = 0, m_ny = 0;
    std::vector<int> m_start; // items of cell c: m_items[m_start[c] .. m_start[c + 1])
    std::vector<int> m_items;
    bool m_useTree = false;
    BoxIndex m_tree;
};

} // namespace kx
