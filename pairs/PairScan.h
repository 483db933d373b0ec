#pragma once
// What the pair searches' indexed scans share: plan boxes of segments, the
// slack a box query allows for rounding, the later items an index offers,
// and the removal of marked items from an owned list in one pass, so that
// a scan can mark what it consumes and keep every other item where the
// scan that deletes at once would see it.

#include "db/AcDbExtents.h"
#include "ge/AcGeLineSeg3d.h"
#include "geometry/BoxIndex.h"
#include "suite/BaseClassLib/KxArray.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kx::pairs {

inline AcDbExtents PlanBox(const AcGePoint3d& a, const AcGePoint3d& b) {
    return AcDbExtents(AcGePoint3d(std::min(a.x, b.x), std::min(a.y, b.y), 0.0),
                       AcGePoint3d(std::max(a.x, b.x), std::max(a.y, b.y), 0.0));
}

inline AcDbExtents PlanBox(const AcGeLineSeg3d& s) {
    return PlanBox(s.startPoint(), s.endPoint());
}

// The boxes of a list of segments, item by item.
inline std::vector<AcDbExtents> PlanBoxes(const KxArray<AcGeLineSeg3d*>& segs) {
    std::vector<AcDbExtents> boxes(static_cast<size_t>(segs.length()));
    for (int i = 0; i < segs.length(); ++i)
        boxes[i] = PlanBox(*segs[i]);
    return boxes;
}

// Slack for boxes whose exact test is a floating comparison near their edge.
inline double Slack(double magnitude) {
    return 1e-9 * std::max(1.0, std::fabs(magnitude));
}

// The slack of a box's largest coordinate.
inline double Slack(const AcDbExtents& box) {
    const AcGePoint3d &lo = box.minPoint(), &hi = box.maxPoint();
    return Slack(std::max({std::fabs(lo.x), std::fabs(lo.y), std::fabs(hi.x), std::fabs(hi.y)}));
}

// The items after `after`, not marked, whose boxes come within margin of
// box, ascending. A negative margin is taken as none.
inline void LaterNear(const BoxIndex& index, const AcDbExtents& box, double margin, int after,
                      const std::vector<char>& marked, std::vector<int>& out) {
    index.Near(box, std::max(margin, 0.0), out);
    out.erase(std::remove_if(out.begin(), out.end(), [&](int j) { return j <= after || marked[j]; }),
              out.end());
}

// Ascending under less, as a selection sort orders them: at each place the
// first smallest of the rest is swapped in. For the short lists of one line
// or one centre.
template <class List, class Less>
void SelectionSort(List& list, const Less& less) {
    for (int i = 0; i + 1 < list.length(); ++i) {
        int m = i;
        for (int j = i + 1; j < list.length(); ++j)
            if (less(list[j], list[m]))
                m = j;
        if (m != i)
            list.swap(i, m);
    }
}

// Deletes the marked items and closes the gaps, keeping the order.
template <class T>
void DeleteMarked(KxArray<T*>& list, const std::vector<char>& marked) {
    KxArray<T*> kept(list.length(), 8);
    for (int i = 0; i < list.length(); ++i) {
        if (marked[i])
            delete list[i];
        else
            kept.append(list[i]);
    }
    list = std::move(kept);
}

} // namespace kx::pairs
