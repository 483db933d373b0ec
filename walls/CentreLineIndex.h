#pragma once
// The indexes through which the wall calculators find, among straight wall
// centres, those that may run parallel to a centre and those whose start
// point may lie near the unbounded line through it, and among boxes those
// that a box test does not hold apart, instead of comparing every pair.
// Each answers in ascending item order with a superset (never misses one),
// or, for BoxScan, with exactly the items the box test admits; the
// calculators apply their exact tests to what they give, so their results
// and order are those of the plain scans.

#include <memory>
#include <vector>

#include "db/AcDbExtents.h"
#include "ge/AcGeLineSeg3d.h"
#include "geometry/BoxIndex.h"
#include "geometry/PointIndex.h"

namespace kx::walls {

// Points seen in a frame turned to one direction. A query for the points
// near a line that runs close to that direction covers the strip along the
// line with a few boxes, each little taller than the strip, however long
// the line: a long wall line finds the pieces on it, not those of the walls
// beside it.
class StripIndex {
public:
    // The frame's direction (radians); item i is points[i], left out without use.
    StripIndex(double direction, const std::vector<AcGePoint3d>& points, const std::vector<char>& use);
    StripIndex(const StripIndex&) = delete;
    StripIndex& operator=(const StripIndex&) = delete;

    void Remove(int item);
    // Appends the items that may lie within reach of the unbounded line
    // through a and b (not sorted; an item may come twice).
    void Near(const AcGePoint3d& a, const AcGePoint3d& b, double reach, std::vector<int>& out) const;

private:
    double m_c = 1, m_s = 0;
    PointIndex<2> m_index;
    double m_minA = 0, m_maxA = 0, m_minO = 0, m_maxO = 0, m_scale = 1;
    bool m_empty = true;
    mutable std::vector<int> m_found;
};

// The start points of centres, bucketed by the centres' directions, each
// bucket a strip index turned to the median direction of its centres.
class ParallelStripIndex {
public:
    // Item i is the start of segs[i]; maxAngle: the widest direction
    // difference queries ask for (radians).
    ParallelStripIndex(const std::vector<const AcGeLineSeg3d*>& segs, const std::vector<char>& use,
                       double maxAngle);

    void Remove(int item);
    // Items whose direction may lie within maxAngle of the line's and whose
    // start may lie within reach of the unbounded line through a and b.
    void NearLine(const AcGePoint3d& a, const AcGePoint3d& b, double maxAngle, double reach,
                  std::vector<int>& out) const;

private:
    double m_width = 1;
    std::vector<std::unique_ptr<StripIndex>> m_buckets;
    std::vector<int> m_bucketOf;
};

// The centres by direction alone: sorted by their direction folded to
// [0, pi), with removed items skipped, so that a group of parallel pieces is
// gathered in time proportional to what lies in its angle window.
class DirectionIndex {
public:
    DirectionIndex(const std::vector<const AcGeLineSeg3d*>& segs, const std::vector<char>& use);
    DirectionIndex(const DirectionIndex&) = delete;
    DirectionIndex& operator=(const DirectionIndex&) = delete;

    void Remove(int item);
    // Items still present whose direction may lie within maxAngle of the
    // line's, ascending.
    void Parallel(const AcGePoint3d& a, const AcGePoint3d& b, double maxAngle, std::vector<int>& out) const;

private:
    // The first position at or after p that still holds an item.
    int Next(int p) const;
    void Collect(double from, double to, std::vector<int>& out) const;

    std::vector<double> m_angle; // by position, ascending
    std::vector<int> m_item;     // the item at a position
    std::vector<int> m_pos;      // the position of an item (-1: none)
    mutable std::vector<int> m_skip;
};

// Boxes by item, found by the boxes that CGeoCompute::IsOutExtent with a
// tolerance does not hold apart from a query box: exactly those, whatever
// their coordinates (an empty box is apart from everything, one with a
// coordinate that is not a number from nothing). Boxes can be changed and
// items taken out as the calculators go.
class BoxScan {
public:
    BoxScan() = default;
    explicit BoxScan(std::vector<AcDbExtents> boxes);

    int Size() const { return static_cast<int>(m_boxes.size()); }
    bool Has(int item) const { return m_in[item] != 0; }
    const AcDbExtents& Box(int item) const { return m_boxes[item]; }
    // A new box for an item still present.
    void Set(int item, const AcDbExtents& box);
    void Remove(int item);
    // The items still present whose boxes are not apart from box by more
    // than tol, ascending.
    void NotApart(const AcDbExtents& box, double tol, std::vector<int>& out) const;

    // Every query compares every box, as the scans the index stands for do;
    // for the tests that hold the two to the same results.
    static bool s_bPlain;

private:
    // Boxes the R-tree does not hold (empty, inverted or not finite), which
    // every query tests.
    static bool Indexable(const AcDbExtents& box);

    std::vector<AcDbExtents> m_boxes;
    std::vector<char> m_in;
    std::vector<int> m_odd;
    BoxIndex m_index;
    mutable std::vector<int> m_found;
};

// A segment's direction folded to [0, pi).
double FoldedDirection(const AcGePoint3d& a, const AcGePoint3d& b);

} // namespace kx::walls
