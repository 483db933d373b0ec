// The indexed line-pair search and CreateCenter against the plain scans of
// PairSearchOracle.h on a few hundred small random plans drawn the way
// people draw: walls of several widths in three kinds of direction, edges
// broken into pieces, drawn backwards, twice and slightly crooked, short
// strays and jambs, some plans far from the origin, coordinates on a 0.1
// grid so that ties are common. The records must be the same, in the same
// order, to the last bit.

#include "pairs/EquidistantCalculate.h"
#include "pairs/EquidistantLineCal.h"

#include "PairSearchOracle.h"
#include "PairTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using pairtest::Records;

class RandomPlan {
public:
    explicit RandomPlan(unsigned seed) : m_rng(seed) {
        if (Coin(0.3)) {
            m_ox = 512345.6;
            m_oy = 3456789.1;
        }
        const int walls = Int(2, 12);
        for (int w = 0; w < walls; ++w)
            Wall();
        for (int k = Int(0, 4); k > 0; --k) {
            const double x = Grid(0, 6000), y = Grid(0, 6000), a = Pick<double>({0, 90, 37});
            Add(x, y, a, Grid(3, 300));
        }
    }

    // Deep copies of the plan's segments.
    KxArray<AcGeLineSeg3d*> Segments() const {
        KxArray<AcGeLineSeg3d*> out;
        for (const AcGeLineSeg3d& s : m_segs)
            out.append(new AcGeLineSeg3d(s));
        return out;
    }

    CEquidistantTol Rule() {
        CEquidistantTol rule;
        const int unite = Pick<int>({0, 1, 40});
        if (Coin(0.5)) {
            AcArray<int> widths;
            for (int w : {240, 120, 200, 100, 300})
                if (Coin(0.6))
                    widths.append(w);
            if (widths.isEmpty())
                widths.append(240);
            rule.SetDistance(unite, 1.5, widths, 0.5, 1.0, Pick<double>({500, 100}), 10.0);
        } else {
            rule.SetDistance(unite, 1.5, Pick<int>({250, 300}), Pick<int>({0, 100, 150}), 0.5, 500.0,
                             Pick<double>({10, 40}));
        }
        return rule;
    }

    std::mt19937& Rng() { return m_rng; }
    double Ox() const { return m_ox; }
    double Oy() const { return m_oy; }

private:
    bool Coin(double p) { return std::uniform_real_distribution<double>(0, 1)(m_rng) < p; }
    int Int(int a, int b) { return std::uniform_int_distribution<int>(a, b)(m_rng); }
    double Grid(double a, double b) {
        return std::round(std::uniform_real_distribution<double>(a, b)(m_rng) * 10) / 10;
    }
    template <class T>
    T Pick(std::initializer_list<T> values) {
        return *(values.begin() + Int(0, static_cast<int>(values.size()) - 1));
    }

    // A segment from (x, y) along angle a (degrees), of the given length.
    void Add(double x, double y, double a, double length) {
        const double r = a * pairtest::kPi / 180;
        AcGePoint3d s(m_ox + x, m_oy + y, 0), e(s.x + length * std::cos(r), s.y + length * std::sin(r), 0);
        if (a == 0)
            e.y = s.y;
        if (a == 90)
            e.x = s.x;
        if (Coin(0.3))
            std::swap(s, e);
        m_segs.emplace_back(s, e);
        if (Coin(0.1))
            m_segs.emplace_back(e, s); // drawn twice
    }

    // One edge, perhaps broken into pieces with gaps.
    void Edge(double x, double y, double a, double length) {
        const double r = a * pairtest::kPi / 180, c = std::cos(r), s = std::sin(r);
        double at = 0;
        while (at < length) {
            const double piece = Coin(0.6) ? length - at : std::min(length - at, Grid(50, length));
            const double crook = Coin(0.1) ? Pick<double>({0.3, -0.2, 0.4}) : 0.0;
            Add(x + at * c - crook * s, y + at * s + crook * c, a + (Coin(0.05) ? 0.3 : 0.0), piece);
            at += piece + Pick<double>({0, 0.8, 5, 8, 12, 40, 500});
        }
    }

    void Wall() {
        const double a = Pick<double>({0, 0, 0, 90, 90, 90, 30, 45, 0.4, 89.6, 123.4});
        const double width =
            Pick<double>({100, 120, 200, 240, 240, 300}) + Pick<double>({0, 0, 0.3, -0.6, 1.4, 9.1});
        const double length = Grid(200, 4000), x = Grid(0, 6000), y = Grid(0, 6000);
        const double r = a * pairtest::kPi / 180, nx = -std::sin(r), ny = std::cos(r);
        const double shift = Coin(0.3) ? Grid(-600, 600) : 0.0;
        Edge(x, y, a, length);
        Edge(x + width * nx + shift * std::cos(r), y + width * ny + shift * std::sin(r), a,
             length + (Coin(0.3) ? Grid(-150, 150) : 0.0));
        if (Coin(0.2)) // a third line another width across
            Edge(x + 2 * width * nx, y + 2 * width * ny, a, length);
        if (Coin(0.2)) // a short piece midway between the edges
            Add(x + width / 2 * nx + length / 3 * std::cos(r), y + width / 2 * ny + length / 3 * std::sin(r),
                a, Grid(100, length / 2));
        if (Coin(0.2)) // a jamb across the end
            Add(x, y, a + 90, width);
    }

    std::mt19937 m_rng;
    double m_ox = 0, m_oy = 0;
    std::vector<AcGeLineSeg3d> m_segs;
};

void ExpectSame(const KxArray<CEquidistantData*>& indexed, const KxArray<CEquidistantData*>& plain,
                unsigned seed, const char* step) {
    ASSERT_EQ(indexed.length(), plain.length()) << step << " seed " << seed;
    for (int i = 0; i < indexed.length(); ++i) {
        EXPECT_EQ(indexed[i]->m_nWidth, plain[i]->m_nWidth) << step << " seed " << seed << " record " << i;
        EXPECT_EQ(indexed[i]->GetCenterStartPt(), plain[i]->GetCenterStartPt())
            << step << " seed " << seed << " record " << i;
        EXPECT_EQ(indexed[i]->GetCenterEndPt(), plain[i]->GetCenterEndPt())
            << step << " seed " << seed << " record " << i;
    }
}

TEST(PairSearchOracle, IndexedSearchGivesThePlainScansRecords) {
    int records = 0, joined = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        RandomPlan plan(seed);
        const CEquidistantTol rule = plan.Rule();
        Records indexed, plain;
        // Records held before the search take part in the containment cleanup.
        for (Records* list : {&indexed, &plain}) {
            list->append(pairtest::LinePair(240, plan.Ox() + 1000, plan.Oy() + 1000, plan.Ox() + 1200,
                                            plan.Oy() + 1000));
            list->append(pairtest::LinePair(120, plan.Ox() + 3000, plan.Oy() + 200, plan.Ox() + 3000,
                                            plan.Oy() + 380));
        }
        KxArray<AcGeLineSeg3d*> a = plan.Segments(), b = plan.Segments();
        const int countA = CEquidistantLineCal::Cal(indexed, a, rule);
        const int countB = pairoracle::Cal(plain, b, rule);
        a.DeleteAll();
        b.DeleteAll();
        EXPECT_EQ(countA, countB) << "seed " << seed;
        ExpectSame(indexed, plain, seed, "search");
        if (HasFailure())
            return;
        records += indexed.length();

        Records arcsA, arcsB;
        for (int k = 0; k < 3; ++k) {
            const double cx = plan.Ox() + 500 + 2000 * k, cy = plan.Oy() + 3000, r = 1000 + 500 * k;
            const double s = 30.0 * k, e = s + 100 + 120 * k;
            arcsA.append(pairtest::ArcPair(240, cx, cy, r, s, e));
            arcsB.append(pairtest::ArcPair(240, cx, cy, r, s, e));
        }
        CEquidistantCalculate().CreateCenter(indexed, arcsA);
        pairoracle::CreateCenter(plain, arcsB);
        ExpectSame(indexed, plain, seed, "centres");
        ExpectSame(arcsA, arcsB, seed, "arc centres");
        if (HasFailure())
            return;
        for (int i = 0; i < indexed.length(); ++i)
            joined += indexed[i]->GetCenterLength() > 0;
    }
    // The plans are not empty ones.
    EXPECT_GT(records, 1000);
    EXPECT_GT(joined, 1000);
}

} // namespace
