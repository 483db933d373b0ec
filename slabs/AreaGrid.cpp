#include "slabs/AreaGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kx {
namespace {

bool Usable(const AcDbExtents& e) {
    const AcGePoint3d &lo = e.minPoint(), &hi = e.maxPoint();
    return std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(hi.x) && std::isfinite(hi.y) &&
           lo.x <= hi.x && lo.y <= hi.y;
}

// About this many cells per item at the most, and this many cell entries
// per item before the boxes count as too overlapping for a grid.
constexpr double kCellsPerItem = 4.0;
constexpr std::int64_t kEntriesPerItem = 16;

} // namespace

AreaGrid::AreaGrid(const std::vector<AcDbExtents>& boxes) : m_boxes(boxes) {
    double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0, sides = 0.0;
    int usable = 0;
    for (const AcDbExtents& b : boxes) {
        if (!Usable(b))
            continue;
        ++usable;
        x0 = std::min(x0, b.minPoint().x);
        y0 = std::min(y0, b.minPoint().y);
        x1 = std::max(x1, b.maxPoint().x);
        y1 = std::max(y1, b.maxPoint().y);
        sides += std::max(b.maxPoint().x - b.minPoint().x, b.maxPoint().y - b.minPoint().y);
    }
    if (usable == 0)
        return;
    // Cells as large as a typical box, and not more of them than the items
    // can fill.
    const double width = std::max(x1 - x0, 1e-9), height = std::max(y1 - y0, 1e-9);
    m_cell = std::max({sides / usable, std::sqrt(width * height / (kCellsPerItem * usable)), 1e-9});
    const double most = kCellsPerItem * usable + 64;
    while ((width / m_cell + 1.0) * (height / m_cell + 1.0) > most)
        m_cell *= 2.0;
    m_x0 = x0;
    m_y0 = y0;
    m_nx = static_cast<int>(width / m_cell + 1.0);
    m_ny = static_cast<int>(height / m_cell + 1.0);

    std::int64_t entries = 0;
    for (const AcDbExtents& b : boxes) {
        int cx0, cx1, cy0, cy1;
        if (Usable(b) && CellRange(b.minPoint().x, b.maxPoint().x, m_x0, m_nx, cx0, cx1) &&
            CellRange(b.minPoint().y, b.maxPoint().y, m_y0, m_ny, cy0, cy1))
            entries += static_cast<std::int64_t>(cx1 - cx0 + 1) * (cy1 - cy0 + 1);
    }
    if (entries > kEntriesPerItem * usable + 64) {
        m_useTree = true;
        m_tree = BoxIndex(boxes);
        return;
    }
    // The items of each cell, counted first and then laid out cell by cell,
    // each cell's in item order.
    const std::size_t cells = static_cast<std::size_t>(m_nx) * static_cast<std::size_t>(m_ny);
    m_start.assign(cells + 1, 0);
    auto forCells = [&](const AcDbExtents& b, auto&& fn) {
        int cx0, cx1, cy0, cy1;
        if (!Usable(b) || !CellRange(b.minPoint().x, b.maxPoint().x, m_x0, m_nx, cx0, cx1) ||
            !CellRange(b.minPoint().y, b.maxPoint().y, m_y0, m_ny, cy0, cy1))
            return;
        for (int cy = cy0; cy <= cy1; ++cy)
            for (int cx = cx0; cx <= cx1; ++cx)
                fn(static_cast<std::size_t>(cy) * static_cast<std::size_t>(m_nx) +
                   static_cast<std::size_t>(cx));
    };
    for (const AcDbExtents& b : boxes)
        forCells(b, [&](std::size_t c) { ++m_start[c + 1]; });
    for (std::size_t c = 0; c < cells; ++c)
        m_start[c + 1] += m_start[c];
    m_items.resize(static_cast<std::size_t>(m_start.back()));
    std::vector<int> fill(m_start.begin(), m_start.end() - 1);
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i)
        forCells(boxes[static_cast<std::size_t>(i)],
                 [&](std::size_t c) { m_items[static_cast<std::size_t>(fill[c]++)] = i; });
}

bool AreaGrid::CellRange(double lo, double hi, double origin, int count, int& first, int& last) const {
    const double f = std::floor((lo - origin) / m_cell), l = std::floor((hi - origin) / m_cell);
    if (!(l >= 0.0) || !(f < count))
        return false;
    first = static_cast<int>(std::max(f, 0.0));
    last = static_cast<int>(std::min(l, static_cast<double>(count - 1)));
    return true;
}

void AreaGrid::Near(const AcDbExtents& box, double margin, std::vector<int>& out) const {
    if (m_useTree) {
        m_tree.Near(box, margin, out);
        return;
    }
    out.clear();
    if (m_nx == 0 || !Usable(box))
        return;
    int cx0, cx1, cy0, cy1;
    if (!CellRange(box.minPoint().x - margin, box.maxPoint().x + margin, m_x0, m_nx, cx0, cx1) ||
        !CellRange(box.minPoint().y - margin, box.maxPoint().y + margin, m_y0, m_ny, cy0, cy1))
        return;
    for (int cy = cy0; cy <= cy1; ++cy)
        for (int cx = cx0; cx <= cx1; ++cx) {
            const std::size_t c =
                static_cast<std::size_t>(cy) * static_cast<std::size_t>(m_nx) + static_cast<std::size_t>(cx);
            for (int k = m_start[c]; k < m_start[c + 1]; ++k) {
                const int item = m_items[static_cast<std::size_t>(k)];
                if (BoxIndex::Passes(m_boxes[static_cast<std::size_t>(item)], box, margin))
                    out.push_back(item);
            }
        }
    // An item over several cells was met in each.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

} // namespace kx
