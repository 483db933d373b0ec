#pragma once
// An index of plan boxes for "which boxes lie within a margin of this box"
// queries, so that pairwise box tests run over the pairs that can pass them.
// Callers apply their exact tests to what it returns; boxes can be taken out
// and put back under the same item number.

// Boost 1.74 announces its own deprecated headers; they are not ours to change.
#define BOOST_ALLOW_DEPRECATED_HEADERS

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>

#include "db/AcDbExtents.h"
#include "ge/AcGePoint2d.h"

namespace kx {

class BoxIndex {
public:
    BoxIndex() = default;
    // Item i is boxes[i]; boxes with a coordinate that is not finite are left
    // out, as they are near nothing.
    explicit BoxIndex(const std::vector<AcDbExtents>& boxes) {
        std::vector<Value> values;
        values.reserve(boxes.size());
        for (int i = 0; i < static_cast<int>(boxes.size()); ++i)
            if (Finite(boxes[i]))
                values.emplace_back(ToBox(boxes[i]), i);
        m_tree = Tree(values);
    }

    void Insert(const AcDbExtents& box, int item) {
        if (Finite(box))
            m_tree.insert(Value(ToBox(box), item));
    }
    void Remove(const AcDbExtents& box, int item) {
        if (Finite(box))
            m_tree.remove(Value(ToBox(box), item));
    }

    // Whether Near(query, margin) gives an item whose box is item.
    static bool Passes(const AcDbExtents& item, const AcDbExtents& query, double margin) {
        if (!Finite(item) || !Finite(query))
            return false;
        const AcGePoint3d &lo = query.minPoint(), &hi = query.maxPoint();
        const AcGePoint3d &ilo = item.minPoint(), &ihi = item.maxPoint();
        return ilo.x <= hi.x + margin && ihi.x >= lo.x - margin && ilo.y <= hi.y + margin &&
               ihi.y >= lo.y - margin;
    }

    // Items whose boxes come within margin of box in x and in y, ascending.
    void Near(const AcDbExtents& box, double margin, std::vector<int>& out) const {
        out.clear();
        if (!Finite(box))
            return;
        const AcGePoint3d &lo = box.minPoint(), &hi = box.maxPoint();
        const Box query(Point(lo.x - margin, lo.y - margin), Point(hi.x + margin, hi.y + margin));
        m_tree.query(boost::geometry::index::intersects(query),
                     boost::make_function_output_iterator([&](const Value& v) { out.push_back(v.second); }));
        std::sort(out.begin(), out.end());
    }

    // The items along a Z-order curve through their boxes' centres, so that
    // items near each other in the plan come near each other in the order
    // (boxes with a coordinate that is not finite last, in item order).
    static std::vector<int> PlanOrder(const std::vector<AcDbExtents>& boxes) {
        auto centre = [](const AcDbExtents& e) {
            return AcGePoint2d((e.minPoint().x + e.maxPoint().x) / 2, (e.minPoint().y + e.maxPoint().y) / 2);
        };
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool any = false;
        for (const AcDbExtents& e : boxes) {
            if (!FiniteCoordinates(e))
                continue;
            const AcGePoint2d c = centre(e);
            if (!any || c.x < x0)
                x0 = c.x;
            if (!any || c.x > x1)
                x1 = c.x;
            if (!any || c.y < y0)
                y0 = c.y;
            if (!any || c.y > y1)
                y1 = c.y;
            any = true;
        }
        const double sx = x1 > x0 ? 65535.0 / (x1 - x0) : 0.0, sy = y1 > y0 ? 65535.0 / (y1 - y0) : 0.0;
        auto spread = [](std::uint64_t v) {
            v &= 0xFFFF;
            v = (v | (v << 8)) & 0x00FF00FFull;
            v = (v | (v << 4)) & 0x0F0F0F0Full;
            v = (v | (v << 2)) & 0x33333333ull;
            v = (v | (v << 1)) & 0x55555555ull;
            return v;
        };
        std::vector<std::pair<std::uint64_t, int>> keyed;
        keyed.reserve(boxes.size());
        for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
            const AcDbExtents& e = boxes[i];
            std::uint64_t key = ~0ull;
            if (FiniteCoordinates(e)) {
                const AcGePoint2d c = centre(e);
                const double qx = std::clamp((c.x - x0) * sx, 0.0, 65535.0);
                const double qy = std::clamp((c.y - y0) * sy, 0.0, 65535.0);
                key = spread(static_cast<std::uint64_t>(qx)) | spread(static_cast<std::uint64_t>(qy)) << 1;
            }
            keyed.emplace_back(key, i);
        }
        std::sort(keyed.begin(), keyed.end());
        std::vector<int> order;
        order.reserve(keyed.size());
        for (const auto& k : keyed)
            order.push_back(k.second);
        return order;
    }

private:
    using Point = boost::geometry::model::point<double, 2, boost::geometry::cs::cartesian>;
    using Box = boost::geometry::model::box<Point>;
    using Value = std::pair<Box, int>;
    using Tree = boost::geometry::index::rtree<Value, boost::geometry::index::rstar<16>>;

    static bool FiniteCoordinates(const AcDbExtents& e) {
        const AcGePoint3d &lo = e.minPoint(), &hi = e.maxPoint();
        return std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(hi.x) && std::isfinite(hi.y);
    }
    static bool Finite(const AcDbExtents& e) {
        const AcGePoint3d &lo = e.minPoint(), &hi = e.maxPoint();
        return std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(hi.x) && std::isfinite(hi.y) &&
               lo.x <= hi.x && lo.y <= hi.y;
    }
    static Box ToBox(const AcDbExtents& e) {
        return Box(Point(e.minPoint().x, e.minPoint().y), Point(e.maxPoint().x, e.maxPoint().y));
    }

    Tree m_tree;
};

} // namespace kx
