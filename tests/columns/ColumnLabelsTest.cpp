// The pairing of column outlines with their labels: what a label is
// measured from, which label wins, the passes of the mutual-nearest
// assignment and the reach.
#include "columns/PillarData.h"
#include "columns/PillarSymbolFit.h"
#include "services/TextData.h"
#include "tests/support/Shapes.h"

#include <map>
#include <random>

namespace kxtest::columns {
namespace {

// A 100 x 100 column with its lower-left corner at (x, y).
std::unique_ptr<AcDbPolyline> Square(double x, double y) {
    return MakePolyline({{x, y, 0}, {x + 100, y, 0}, {x + 100, y + 100, 0}, {x, y + 100, 0}}, true);
}

struct Label {
    double x, y;                                // position
    std::vector<AcGePoint3d> leader = {};       // chain ends, when it has a leader
    std::array<double, 4> box = {0, 0, -1, -1}; // x0, y0, x1, y1 of its box, when x1 >= x0
};

// Fits the labels to the squares; for each square the index of its label, or -1.
std::vector<int> Fit(const std::vector<std::array<double, 2>>& squares, const std::vector<Label>& labels,
                     double reach) {
    std::vector<std::unique_ptr<AcDbPolyline>> outlines;
    Owned<CPillarData> records;
    for (const auto& [x, y] : squares) {
        outlines.push_back(Square(x, y));
        records.append(new CPillarData(outlines.back().get()));
    }
    Owned<CTextAndLinkLine> texts;
    for (const Label& l : labels) {
        auto* t = new CTextAndLinkLine();
        t->strText = L"KZ1";
        t->ptPosition = AcGePoint3d(l.x, l.y, 0);
        if (l.box[2] >= l.box[0]) {
            t->extents = AcDbExtents(AcGePoint3d(l.box[0], l.box[1], 0), AcGePoint3d(l.box[2], l.box[3], 0));
            t->bValid = true;
        }
        if (!l.leader.empty()) {
            t->pLinkLine = new LinkLine();
            for (const AcGePoint3d& p : l.leader)
                t->arrLinkPoints.append(p);
        }
        texts.append(t);
    }
    CPillarSymbolFit::Fit(records, texts, reach);
    std::vector<int> paired;
    for (const CPillarData* r : records) {
        int index = -1;
        for (int t = 0; t < texts.length(); ++t)
            if (r->m_pTextData == texts[t])
                index = t;
        paired.push_back(index);
    }
    return paired;
}

TEST(ColumnLabels, PairsEachColumnWithItsLabel) {
    struct Case {
        const char* name;
        std::vector<std::array<double, 2>> squares;
        std::vector<Label> labels;
        double reach;
        std::vector<int> paired;
    };
    const Case cases[] = {
        {"a label inside wins over one 0.01 away", {{0, 0}}, {{100.01, 0}, {50, 50}}, 4000, {1}},
        {"the nearer column takes a shared label, the other its next in a later pass",
         {{0, 0}, {200, 0}},
         {{490, 0}, {140, 0}},
         4000,
         {1, 0}},
        {"equal distances: the lower index first", {{0, 0}, {300, 0}}, {{200, 0}}, 4000, {0, -1}},
        {"the label nearer a second column stays with it",
         {{0, 0}, {300, 0}},
         {{250, 0}, {260, 0}},
         4000,
         {0, 1}},
        {"a distance equal to the reach is out of reach", {{0, 0}}, {{300, 0}}, 200, {-1}},
        {"just within reach", {{0, 0}}, {{299.99, 0}}, 200, {0}},
        {"more labels than columns", {{0, 0}}, {{150, 0}, {120, 0}, {130, 0}}, 4000, {1}},
        {"no label", {{0, 0}}, {}, 4000, {-1}},
        // A leader is measured from its points, not from the text's position.
        {"a leader end inside",
         {{0, 0}, {1000, 0}},
         {{1000.5, 50, {{50, 50, 0}, {800, 50, 0}}}},
         4000,
         {0, -1}},
        {"the nearest leader end",
         {{0, 0}, {1000, 0}},
         {{1100, 200, {{150, 50, 0}, {600, 50, 0}}}},
         4000,
         {0, -1}},
        // The sides of the box count as well as the position.
        {"the box nearer than the position",
         {{0, 0}, {500, 0}},
         {{440, 0, {}, {100.5, 0, 440, 40}}},
         4000,
         {0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Fit(c.squares, c.labels, c.reach), c.paired);
    }
}

// On a grid of columns, each with its label just above it, every label finds
// its own column however many there are.
TEST(ColumnLabels, EveryColumnOfAGridFindsItsOwnLabel) {
    std::vector<std::array<double, 2>> squares;
    std::vector<Label> labels;
    for (int i = 0; i < 30; ++i)
        for (int j = 0; j < 30; ++j) {
            squares.push_back({i * 3000.0, j * 3000.0});
            labels.push_back({i * 3000.0 + 30, j * 3000.0 + 150});
        }
    // Labels in another order than the columns.
    std::reverse(labels.begin(), labels.end());
    const std::vector<int> paired = Fit(squares, labels, 4000);
    for (std::size_t k = 0; k < paired.size(); ++k)
        ASSERT_EQ(paired[k], static_cast<int>(paired.size() - 1 - k)) << k;
}

// The pairs of the indexed search are those of measuring every column
// against every label, on a crowded random plan.
TEST(ColumnLabels, TheIndexGivesThePairsOfAFullScan) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> at(0, 20000);
    std::vector<std::unique_ptr<AcDbPolyline>> outlines;
    Owned<CPillarData> records;
    for (int k = 0; k < 300; ++k) {
        outlines.push_back(Square(at(random), at(random)));
        records.append(new CPillarData(outlines.back().get()));
    }
    Owned<CTextAndLinkLine> labels;
    for (int k = 0; k < 300; ++k) {
        auto* t = new CTextAndLinkLine();
        t->ptPosition = AcGePoint3d(at(random), at(random), 0);
        if (k % 2) {
            t->extents = AcDbExtents(t->ptPosition, t->ptPosition + AcGeVector3d(600, 250, 0));
            t->bValid = true;
        }
        if (k % 3 == 0) {
            t->pLinkLine = new LinkLine();
            t->arrLinkPoints.append(t->ptPosition + AcGeVector3d(-300, -200, 0));
            t->arrLinkPoints.append(AcGePoint3d(at(random), at(random), 0));
        }
        labels.append(t);
    }
    for (double reach : {300.0, 1500.0, 4000.0}) {
        SCOPED_TRACE(reach);
        CPillarSymbolFit::Reach all(static_cast<std::size_t>(labels.length()));
        for (int t = 0; t < labels.length(); ++t)
            for (int j = 0; j < records.length(); ++j) {
                AcDbExtents box;
                outlines[j]->getGeomExtents(box);
                const double d = CPillarSymbolFit::Distance(outlines[j].get(), box, *labels[t]);
                if (reach > d)
                    all[t].push_back({j, d});
            }
        std::vector<int> want(static_cast<std::size_t>(records.length()), -1);
        for (const auto& [j, t] : CPillarSymbolFit::Assign(records.length(), all))
            want[j] = t;
        for (CPillarData* r : records)
            r->m_pTextData = nullptr;
        CPillarSymbolFit::Fit(records, labels, reach);
        std::vector<int> got;
        for (const CPillarData* r : records)
            got.push_back(r->m_pTextData
                              ? static_cast<int>(std::find(labels.begin(), labels.end(), r->m_pTextData) -
                                                 labels.begin())
                              : -1);
        EXPECT_EQ(got, want);
        EXPECT_GT(std::count_if(got.begin(), got.end(), [](int t) { return t >= 0; }), 20);
    }
}

TEST(ColumnLabels, AssignmentMakesMutualNearestPairsPassByPass) {
    // Three items, three labels: label 2 is nearest item 0, which prefers
    // label 0; label 0 and item 0 pair first, then label 2 takes item 1.
    const CPillarSymbolFit::Reach reach = {
        {{0, 1.0}, {1, 5.0}},
        {{2, 2.0}},
        {{0, 1.5}, {1, 3.0}},
    };
    const auto pairs = CPillarSymbolFit::Assign(3, reach);
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{0, 0}, {2, 1}, {1, 2}}));
    EXPECT_TRUE(CPillarSymbolFit::Assign(0, {{}, {}}).empty());
    EXPECT_TRUE(CPillarSymbolFit::Assign(2, {}).empty());
}

} // namespace
} // namespace kxtest::columns
