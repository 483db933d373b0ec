#pragma once
// The index through which the wall calculators find, among straight wall
// centres, those that may run parallel to a centre and those that may come
// near the unbounded line through it, instead of comparing every pair. It
// answers with a superset (never misses one) in ascending item order; the
// calculators apply their exact tests to what it gives, so their results
// and order are those of the plain scans.

#include <vector>

#include "ge/AcGeLineSeg3d.h"
#include "geometry/NearParallelIndex.h"

namespace kx::walls {

class CentreLineIndex {
public:
    // Item i is segs[i] (the plan of it); items without use are left out.
    // maxAngle: the widest direction difference queries ask for (radians).
    CentreLineIndex(const std::vector<const AcGeLineSeg3d*>& segs, const std::vector<char>& use,
                    double maxAngle);
    CentreLineIndex(const CentreLineIndex&) = delete;
    CentreLineIndex& operator=(const CentreLineIndex&) = delete;

    void Remove(int item);
    // Items whose direction may lie within maxAngle of the line's, wherever they are.
    void Parallel(const AcGePoint3d& a, const AcGePoint3d& b, double maxAngle, std::vector<int>& out) const;
    // Items whose direction may lie within maxAngle of the line's and that
    // may come within reach of the unbounded line through a and b.
    void NearLine(const AcGePoint3d& a, const AcGePoint3d& b, double maxAngle, double reach,
                  std::vector<int>& out) const;

private:
    NearParallelIndex m_index;
    double m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0;
    bool m_empty = true;
};

} // namespace kx::walls
