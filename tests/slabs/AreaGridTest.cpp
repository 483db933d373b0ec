// The area grid answers what the R-tree of BoxIndex answers, for floors of
// rooms and for layouts a grid does badly on.
#include "slabs/AreaGrid.h"

#include "geometry/BoxIndex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

AcDbExtents Box(double x0, double y0, double x1, double y1) {
    return AcDbExtents(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0));
}

TEST(AreaGrid, AnswersAsTheRTreeDoesWhateverTheLayout) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    struct Layout {
        const char* what;
        std::vector<AcDbExtents> boxes;
    };
    std::vector<Layout> layouts;
    {
        Layout rooms{"rooms side by side, far from the origin", {}};
        for (int i = 0; i < 400; ++i) {
            const double x = 500000 + (i % 20) * 3600.0, y = 200000 + (i / 20) * 4200.0;
            rooms.boxes.push_back(Box(x, y, x + 3600, y + 4200));
        }
        layouts.push_back(rooms);
    }
    {
        Layout nested{"nested boxes, each round all the smaller ones", {}};
        for (int i = 1; i <= 300; ++i)
            nested.boxes.push_back(Box(-i * 100.0, -i * 100.0, i * 100.0, i * 100.0));
        layouts.push_back(nested);
    }
    {
        Layout mixed{"a few huge boxes among many small ones, empty and broken ones", {}};
        for (int i = 0; i < 500; ++i) {
            const double x = unit(rng) * 1e5, y = unit(rng) * 1e5, s = i % 50 == 0 ? 8e4 : unit(rng) * 500;
            mixed.boxes.push_back(Box(x, y, x + s, y + s * unit(rng)));
        }
        mixed.boxes.push_back(AcDbExtents());              // empty
        mixed.boxes.push_back(Box(10, 10, 10, 10));        // a point
        mixed.boxes.push_back(Box(0, 0, std::nan(""), 5)); // broken
        mixed.boxes.push_back(Box(0, 0, std::numeric_limits<double>::infinity(), 5));
        layouts.push_back(mixed);
    }
    {
        Layout line{"points along a line", {}};
        for (int i = 0; i < 200; ++i)
            line.boxes.push_back(Box(i * 1000.0, 0, i * 1000.0, 0));
        layouts.push_back(line);
    }
    layouts.push_back({"nothing", {}});

    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.what);
        const kx::AreaGrid grid(l.boxes);
        const kx::BoxIndex tree(l.boxes);
        double x0 = 0, y0 = 0, x1 = 1, y1 = 1;
        for (const AcDbExtents& b : l.boxes)
            if (std::isfinite(b.minPoint().x) && std::isfinite(b.maxPoint().x) &&
                b.minPoint().x <= b.maxPoint().x) {
                x0 = std::min(x0, b.minPoint().x);
                y0 = std::min(y0, b.minPoint().y);
                x1 = std::max(x1, b.maxPoint().x);
                y1 = std::max(y1, b.maxPoint().y);
            }
        std::vector<int> fromGrid, fromTree;
        for (int q = 0; q < 300; ++q) {
            // Queries over the whole layout and a little beyond, small and large.
            const double x = x0 - 1000 + unit(rng) * (x1 - x0 + 2000),
                         y = y0 - 1000 + unit(rng) * (y1 - y0 + 2000);
            const double w = q % 10 == 0 ? (x1 - x0) / 3 : unit(rng) * 900, h = unit(rng) * 300;
            const double margin = q % 3 == 0 ? 0.0 : 1.0;
            const AcDbExtents query = Box(x, y, x + w, y + h);
            grid.Near(query, margin, fromGrid);
            tree.Near(query, margin, fromTree);
            ASSERT_EQ(fromGrid, fromTree) << q;
        }
        // A box touching another's side is near it; one a margin and a bit away is not.
        if (!l.boxes.empty() && std::string(l.what).rfind("rooms", 0) == 0) {
            grid.Near(Box(503600, 200100, 503700, 200200), 0.0, fromGrid);
            EXPECT_EQ(fromGrid, (std::vector<int>{0, 1}));
            grid.Near(Box(500000 - 1.5, 200100, 500000 - 1.2, 200200), 1.0, fromGrid);
            EXPECT_TRUE(fromGrid.empty());
        }
    }
}

} // namespace
