// Snapping to a corrected grid read from hand-made records: points near
// crossings, segments along axes, the limits of the searches and of a move,
// the partner groups, and the centres of edge pairs through the snapper the
// module puts into the pair search.

#include "Axis/AxisAdjustCal.h"
#include "Axis/AxisAdjustSetting.h"
#include "Axis/GridCentreSnapper.h"

#include "tests/Axis/AxisTestSupport.h"
#include "tests/Axis/CorrectedGrid.h"

#include <functional>
#include <optional>

struct AxisAdjustCalProbe {
    static bool Parallel(const CAxisAdjustCal& cal, const AcGePoint3d& s, const AcGePoint3d& e,
                         AcGePoint3d& s1, AcGePoint3d& e1) {
        return cal.AdjustParallelLinePoint(s, e, s1, e1);
    }
};

namespace {

using kxtest::AxisTest;
using kxtest::MovedLine;
using kxtest::RecordedLine;
using kxtest::Unmoved;

const AcGePoint3d O(512000, 3381000, 0);

AcGePoint3d At(double x, double y) {
    return O + AcGeVector3d(x, y, 0);
}

AcGeVector3d V(double x, double y) {
    return AcGeVector3d(x, y, 0);
}

// Rows (group 0) at y = 0 and 6000, the upper one drawn at 6004; columns
// (group 1) at x = 0, 6000, 12000, 18000 drawn 4.9, 4 and 5.1 to the right,
// and at 24000 drawn 4.5 to the right and turned 0.009 degree by the
// correction; a short row drawn at y = 1700 and moved down 3 (group 2) and
// a short column at x = 3000 (group 3).
std::vector<RecordedLine> Grid() {
    return {
        Unmoved(At(-1500, 0), At(25500, 0), 0, 0, 0, 1),
        MovedLine(At(-1500, 6000), At(25500, 6000), V(0, -4), 0, 1, 6000),
        Unmoved(At(0, -1500), At(0, 7500), 1, 0, 0, 1),
        MovedLine(At(6000, -1500), At(6000, 7500), V(-4.9, 0), 1, 1, 6000),
        MovedLine(At(12000, -1500), At(12000, 7500), V(-4, 0), 1, 2, 12000),
        MovedLine(At(18000, -1500), At(18000, 7500), V(-5.1, 0), 1, 3, 18000),
        RecordedLine{At(24000, -1500), At(23998.59, 7500), At(24004.5, -1500), At(24004.5, 7500), 1, 4, 0, 1,
                     24000},
        MovedLine(At(2000, 1697), At(4000, 1697), V(0, -3), 2, 0, 0),
        Unmoved(At(3000, 1000), At(3000, 2500), 3, 0, 0),
    };
}

class GridSnap : public AxisTest {
protected:
    // The grid drawn with its records, read by a new calculator.
    bool Read(const std::vector<RecordedLine>& lines) {
        kxtest::DrawRecordedGrid(drawing.db(), lines, O);
        return cal.GetAxisDatas();
    }

    kxtest::ScopedDrawing drawing;
    CAxisAdjustCal cal;
};

TEST_F(GridSnap, APointNearACrossingKeepsItsOffsetsFromTheCorrectedAxes) {
    ASSERT_TRUE(Read(Grid()));
    struct Case {
        const char* name;
        AcGePoint3d point;
        std::optional<AcGePoint3d> snapped; // none: refused
    };
    const Case cases[] = {
        {"a crossing moved 4.9", At(6204.9, 300), At(6200, 300)},
        {"a crossing moved 5.1", At(18205.1, 300), std::nullopt},
        {"a crossing moved 4 and 4", At(12204, 5704), std::nullopt},
        // 1400 from the lower row: the search stops there, although the
        // short row of group 2 lies 300 away.
        {"the first axis nearer than 1500", At(3100, 1400), At(3095.1, 1400)},
        {"beyond the ends of every row", At(-2000, 300), std::nullopt},
        {"6000 and more from every axis", At(3000, 14000), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AcGePoint3d out(1, 2, 3);
        EXPECT_EQ(cal.AxisAdjustPoint(c.point, out), c.snapped.has_value());
        EXPECT_LT(out.distanceTo(c.snapped.value_or(c.point)), 1e-8) << out.x - O.x << "," << out.y - O.y;
    }
}

// The second line of a point comes from the partner group (0 with 1, 2
// with 3, by place in the list), else from the first later group that has
// a candidate; two parallel lines meet nowhere.
TEST_F(GridSnap, PartnersAndTheirFallback) {
    const std::vector<RecordedLine> square = {
        Unmoved(At(0, 0), At(12000, 0), 0, 0, 0, 1), Unmoved(At(0, 6000), At(12000, 6000), 0, 1, 6000),
        Unmoved(At(0, 0), At(0, 6000), 1, 0, 0, 1), Unmoved(At(6000, 0), At(6000, 6000), 1, 1, 6000)};
    struct Case {
        const char* name;
        std::vector<RecordedLine> more;
        AcGePoint3d point;
        std::optional<AcGePoint3d> snapped;
    };
    // Above the square, 500 from its upper row: the columns do not reach.
    const Case cases[] = {
        {"a later column",
         {MovedLine(At(3000, 6000), At(3000, 9000), V(-3, 0), 2, 0, 0)},
         At(3100, 6500),
         At(3097, 6500)},
        {"a later row, parallel",
         {Unmoved(At(0, 7000), At(6000, 7000), 2, 0, 0)},
         At(3100, 6500),
         std::nullopt},
        // Far above: the row of group 4 (place 2) is the first within reach.
        {"partners 4 and 5, parallel",
         {Unmoved(At(0, 20000), At(6000, 20000), 4, 0, 0), Unmoved(At(0, 23000), At(6000, 23000), 5, 0, 0)},
         At(3100, 20300),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kxtest::ScopedDrawing d;
        std::vector<RecordedLine> lines = square;
        lines.insert(lines.end(), c.more.begin(), c.more.end());
        kxtest::DrawRecordedGrid(d.db(), lines, O);
        CAxisAdjustCal partners;
        ASSERT_TRUE(partners.GetAxisDatas());
        AcGePoint3d out;
        EXPECT_EQ(partners.AxisAdjustPoint(c.point, out), c.snapped.has_value());
        EXPECT_LT(out.distanceTo(c.snapped.value_or(c.point)), 1e-8);
    }
}

TEST_F(GridSnap, ASegmentAlongAnAxisKeepsItsWholeOffsetBesideTheCorrectedAxis) {
    ASSERT_TRUE(Read(Grid()));
    struct Case {
        const char* name;
        AcGePoint3d start, end;
        std::optional<std::pair<AcGePoint3d, AcGePoint3d>> snapped;
    };
    const Case cases[] = {
        {"120.3 beside a column becomes 120", At(12124.3, 1000), At(12124.3, 5000),
         std::pair{At(12120, 1000), At(12120, 5000)}},
        {"on the column as drawn", At(12004, 1000), At(12004, 5000),
         std::pair{At(12000, 1000), At(12000, 5000)}},
        {"the other side", At(11900, 5000), At(11900, 1000), std::pair{At(11896, 5000), At(11896, 1000)}},
        // Midway between the rows (3002 from each, both farther than 1500):
        // the first row, not the moved one.
        {"equally far from two rows", At(1000, 3002), At(5000, 3002),
         std::pair{At(1000, 3002), At(5000, 3002)}},
        {"across the axes", At(1000, 1000), At(5000, 5000), std::nullopt},
        {"past the end of the column", At(12124.3, 5000), At(12124.3, 9000), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AcGePoint3d s = c.start, e = c.end; // the outputs may be the inputs
        EXPECT_EQ(cal.AxisAdjustLine(s, e, s, e), c.snapped.has_value());
        if (c.snapped) {
            EXPECT_LT(s.distanceTo(c.snapped->first), 1e-8) << s.x - O.x;
            EXPECT_LT(e.distanceTo(c.snapped->second), 1e-8) << e.x - O.x;
        }
    }
}

// Along the turned column one end would move 4.9, the other 6: the segment
// is not snapped; the end that passed holds its snapped point.
TEST_F(GridSnap, ASegmentWithOneEndTooFarIsNotSnapped) {
    ASSERT_TRUE(Read(Grid()));
    const AcGePoint3d s0 = At(24104.7, 0), e0 = At(24104.7, 7000);
    AcGePoint3d s1, e1;
    EXPECT_FALSE(AxisAdjustCalProbe::Parallel(cal, s0, e0, s1, e1));
    const double bottom = 24000 - 1.41 * 1500 / 9000;
    EXPECT_LT(s1.distanceTo(At(bottom + 100, 0)), 1e-8);
    EXPECT_EQ(e1, AcGePoint3d()); // refused: not written
    // The whole query then snaps the ends one by one and says no.
    EXPECT_FALSE(cal.AxisAdjustLine(s0, e0, s1, e1));
    EXPECT_LT(s1.distanceTo(At(24100.2, 0)), 1e-8); // by the crossing with the lower row
}

// Two pieces of one broken column: a segment beside both is beside neither.
TEST_F(GridSnap, ASegmentBesideTwoPiecesOfAnAxisIsNotSnapped) {
    ASSERT_TRUE(Read({Unmoved(At(-1500, 0), At(9000, 0), 0, 0, 0, 1),
                      Unmoved(At(-1500, 6000), At(9000, 6000), 0, 1, 6000),
                      Unmoved(At(0, -1500), At(0, 7500), 1, 0, 0, 1),
                      MovedLine(At(6000, -1500), At(6000, 3000), V(-2, 0), 1, 1, 6000),
                      MovedLine(At(6000, 3000), At(6000, 7500), V(-2, 0), 1, 2, 6000)}));
    AcGePoint3d s, e;
    EXPECT_FALSE(cal.AxisAdjustLine(At(6102, 1000), At(6102, 5000), s, e));
    EXPECT_TRUE(cal.AxisAdjustLine(At(6102, 1000), At(6102, 2000), s, e));
    EXPECT_LT(s.distanceTo(At(6100, 1000)), 1e-8);
}

TEST_F(GridSnap, WithoutAReadableGridNothingMoves) {
    AcGePoint3d out;
    EXPECT_FALSE(cal.AxisAdjustPoint(At(10, 10), out)); // nothing read yet
    EXPECT_FALSE(
        Read({Unmoved(At(0, 0), At(9000, 0), 0, 0, 0, 1), Unmoved(At(0, 6000), At(9000, 6000), 0, 1, 6000)}));
    EXPECT_FALSE(cal.AxisAdjustPoint(At(10, 10), out));
    EXPECT_EQ(out, At(10, 10));
    AcGePoint3d s, e;
    EXPECT_FALSE(cal.AxisAdjustLine(At(10, 10), At(10, 500), s, e));
    EXPECT_EQ(e, At(10, 500));
}

// The snapper in the pair search: with the member switch on, a wall whose
// edges lie 0.3 and 240.3 beside a column drawn 4 off its corrected place
// gets its centre 120 beside the corrected column; with it off, or without
// a grid, the centre stays where its edges put it.
TEST_F(GridSnap, WallCentresGoOntoTheCorrectedGridThroughThePairSearch) {
    kxtest::DrawRecordedGrid(drawing.db(), Grid(), O);
    drawing.Layer(L"WALL");
    const std::vector<AcDbObjectId> walls = {
        drawing.Line(At(12004.3, 0).x, At(0, 0).y, At(12004.3, 0).x, At(0, 5000).y, L"WALL"),
        drawing.Line(At(12244.3, 0).x, At(0, 0).y, At(12244.3, 0).x, At(0, 5000).y, L"WALL")};
    const auto centreX = [&]() {
        AcGePoint3d s, e;
        return kxtest::WallCentre(walls, s, e) ? s.x - O.x : -1;
    };
    EXPECT_NEAR(centreX(), 12124.3, 1e-9); // no snapper in force
    kx::axis::InstallGridSnapper();
    EXPECT_NEAR(centreX(), 12120, 1e-9);
    CAxisAdjustSetting::Instance()->SetIsAdjustEnt(false);
    EXPECT_NEAR(centreX(), 12124.3, 1e-9);
    CAxisAdjustSetting::Instance()->Reset();
    kx::axis::RemoveGridSnapper();
    EXPECT_NEAR(centreX(), 12124.3, 1e-9);
}

TEST_F(GridSnap, TheSwitchesAreOnFromLoad) {
    CAxisAdjustSetting* s = CAxisAdjustSetting::Instance();
    EXPECT_TRUE(s->GetIsAdjustAxis());
    EXPECT_TRUE(s->GetIsAdjustEnt());
    s->SetIsAdjustAxis(false);
    EXPECT_FALSE(s->GetIsAdjustAxis());
    EXPECT_TRUE(s->GetIsAdjustEnt());
}

} // namespace
