// The correction records on drawn axis lines: what the drawing writes on a
// corrected grid, and what the readers make of records as written, saved,
// moved, turned and spoilt.

#include "Axis/AxisAdjustData.h"
#include "Axis/AxisAdjustDataEx.h"
#include "Axis/AxisAdjustManage.h"
#include "Axis/DrawAxis.h"
#include "db/AcDbArc.h"
#include "suite/LogicKernelLib/DwgAct.h"

#include "tests/Axis/AxisTestSupport.h"
#include "tests/Axis/CorrectedGrid.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace {

using kxtest::AxisLists;
using kxtest::AxisTest;
using kxtest::RecordedLine;

// Where the grids lie: far from the origin, as site plans do.
const AcGePoint3d O(512000, 3381000, 0);

AcGePoint3d At(double x, double y) {
    return O + AcGeVector3d(x, y, 0);
}

// The correction records of the database's axis lines, in drawing order
// (null where a line has none), and the number of arcs with one.
struct Records {
    std::vector<kx::RbPtr> lines;
    int arcsWithRecord = 0;
};

Records RecordsOf(AcDbDatabase* db) {
    Records out;
    for (const kxtest::GridObject& g : kxtest::GridObjects(db)) {
        if (!g.axis)
            continue;
        kxtest::ReadOpen<AcDbEntity> e(g.id);
        kx::RbPtr record(e->xData(CAxisData::s_strAxisAdjustAppName.GetString()));
        if (g.cls == "AcDbArc")
            out.arcsWithRecord += record ? 1 : 0;
        else
            out.lines.push_back(std::move(record));
    }
    return out;
}

class CorrectionRecords : public AxisTest {
protected:
    // Rows at y = 0, 6000, 12000 and columns at x = 0, 6000.4 and 12000 of
    // a grid at O, bubbled at their starts, with an arc axis; corrected.
    static void CorrectedGrid(AxisLists& lists, double middleColumn = 6000.4) {
        for (double y : {0.0, 6000.0, 12000.0})
            Bubbled(lists, lists.Axis(AXIS_LINE_HORIZONTAL, At(-1500, y), At(13500, y), L"A"));
        for (double x : {0.0, middleColumn, 12000.0})
            Bubbled(lists, lists.Axis(AXIS_LINE_VERTICAL, At(x, -1500), At(x, 13500), L"1"));
        auto* arc = new AxisLineData;
        arc->nType = AXIS_LINE_ARC;
        arc->arc = AcGeCircArc3d(At(6000, 20000), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 3000, 0.5, 2.5);
        lists.axes[AXIS_LINE_ARC].append(new AxisData(arc));
        CAxisAdjustManage::Adjust(lists.axes, lists.dims);
    }
    static void Bubbled(AxisLists& lists, AxisData* axis) {
        axis->pStartSymbol = kxtest::Bubble(0, 0, L"x");
        lists.symbols.append(axis->pStartSymbol);
    }
    static void Draw(AxisLists& lists, AcDbDatabase* db) {
        CDrawAxis drawer;
        drawer.BeginDrawAxis(db);
        drawer.DrawAxis(lists.axes, db);
    }
    void CorrectedGrid() { CorrectedGrid(g); }
    void Draw() { Draw(g, drawing.db()); }

    kxtest::ScopedDrawing drawing;
    AxisLists g;
};

TEST_F(CorrectionRecords, EveryStraightAxisOfACorrectedGridCarriesItsRecord) {
    CorrectedGrid();
    Draw();
    const Records r = RecordsOf(drawing.db());
    ASSERT_EQ(r.lines.size(), 6u);
    EXPECT_EQ(r.arcsWithRecord, 0);
    for (std::size_t i = 0; i < r.lines.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(r.lines[i]);
        EXPECT_EQ(kx::RbChainLength(r.lines[i].get()), 15);
        EXPECT_EQ(kxtest::ItemOf(r.lines[i].get(), 3)->resval.rint,
                  i == 4 ? 1 : 0); // the middle column moved
    }
    // The moved column, relative to the crossing of the base row and column.
    const resbuf* rb = r.lines[4].get();
    const int codes[] = {1001, 1070, 1070, 1070, 1070, 1070, 1040, 1040,
                         1040, 1040, 1040, 1040, 1040, 1040, 1071};
    const double reals[] = {6000.4, -1500, 6000.4, 13500, 6000, -1500, 6000, 13500};
    for (int i = 0; rb; ++i, rb = rb->rbnext) {
        SCOPED_TRACE(i);
        ASSERT_LT(i, 15);
        EXPECT_EQ(rb->restype, codes[i]);
        if (i == 0) {
            EXPECT_STREQ(rb->resval.rstring, L"KX_ADJUST_AXIS_APP");
        }
        if (i >= 6 && i <= 13) {
            EXPECT_NEAR(rb->resval.rreal, reals[i - 6], 1e-9);
        }
    }
    const int items[] = {1, 0, 1, 1, 1}; // version, base, moved, group, order
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(kxtest::ItemOf(r.lines[4].get(), i + 1)->resval.rint, items[i]) << i;
    EXPECT_EQ(kxtest::ItemOf(r.lines[4].get(), 14)->resval.rlong, 6000);
    EXPECT_EQ(kxtest::ItemOf(r.lines[0].get(), 2)->resval.rint, 1); // the base row
}

TEST_F(CorrectionRecords, NothingIsRecordedWithoutTheFlagOrWithoutAMove) {
    CorrectedGrid();
    CAxisSet::Instance()->SetIsAdjust(false); // the dialog's conversion
    Draw();
    for (const kx::RbPtr& record : RecordsOf(drawing.db()).lines)
        EXPECT_FALSE(record);

    kxtest::ScopedDrawing other;
    AxisLists whole;
    CAxisSet::Instance()->Reset();
    CorrectedGrid(whole, 6000); // nothing to move
    Draw(whole, other.db());
    const Records none = RecordsOf(other.db());
    ASSERT_EQ(none.lines.size(), 6u);
    for (const kx::RbPtr& record : none.lines)
        EXPECT_FALSE(record);
}

// The records are relative to the crossing of the base lines, so that a
// saved grid reads back after the drawing has moved (a first conversion
// moves it to the origin), but not after a turn.
TEST_F(CorrectionRecords, AGridReadsBackAfterSavingAndAMoveButNotAfterATurn) {
    CorrectedGrid();
    Draw();
    kxtest::Reopened saved(*drawing.db(), "corrected.dxf");
    CAxisAdjustDataEx reader;
    ASSERT_TRUE(reader.GetData());
    ASSERT_EQ(reader.GetGroups().length(), 2);
    const AxisLineData* middle = reader.GetGroups()[1]->arrLine[1];
    EXPECT_LT(middle->segOrg.startPoint().distanceTo(At(6000.4, -1500)), 1e-8);
    EXPECT_LT(middle->ptStart.distanceTo(At(6000, -1500)), 1e-8);

    DwgAct::TransformDwg(AcGeMatrix3d::translation(AcGePoint3d::kOrigin - O), saved.db());
    ASSERT_TRUE(reader.GetData());
    middle = reader.GetGroups()[1]->arrLine[1];
    EXPECT_LT(middle->segOrg.startPoint().distanceTo(AcGePoint3d(6000.4, -1500, 0)), 1e-8);
    EXPECT_TRUE(reader.IsNeedAdjust());

    DwgAct::TransformDwg(AcGeMatrix3d::rotation(0.5 * std::numbers::pi / 180, AcGeVector3d::kZAxis),
                         saved.db());
    EXPECT_FALSE(reader.GetData());
    EXPECT_TRUE(reader.GetLines().isEmpty());
    EXPECT_FALSE(reader.IsNeedAdjust());
}

// A column no connected part of the pair took (it crosses no row) gets a
// group of its own, and the grid still reads back.
TEST_F(CorrectionRecords, AGridWithAnAxisThePairLeftOutStillReadsBack) {
    g.Axis(AXIS_LINE_VERTICAL, At(40000, -1500), At(40000, 13500));
    CorrectedGrid();
    Draw();
    CAxisAdjustDataEx reader;
    ASSERT_TRUE(reader.GetData());
    ASSERT_EQ(reader.GetGroups().length(), 3);
    EXPECT_EQ(reader.GetGroups()[2]->arrLine.length(), 1);
    EXPECT_EQ(reader.GetGroups()[2]->arrLine[0]->nGroup, 2);
}

// Records written by hand: two rows (group 0) and two columns (group 1) at
// O, the base row and column at their starts, the upper row moved down 2.
std::vector<RecordedLine> HandGrid() {
    return {kxtest::Unmoved(At(-1500, 0), At(7500, 0), 0, 0, 0, 1),
            kxtest::MovedLine(At(-1500, 6000), At(7500, 6000), AcGeVector3d(0, -2, 0), 0, 1, 6000),
            kxtest::Unmoved(At(0, -1500), At(0, 7500), 1, 0, 0, 1),
            kxtest::Unmoved(At(6000, -1500), At(6000, 7500), 1, 1, 6000)};
}

TEST_F(CorrectionRecords, TheReaderTakesRecordsItemByItem) {
    struct Case {
        const char* name;
        std::function<void(std::vector<RecordedLine>&)> lines;
        std::function<void(int, kx::RbPtr&)> spoil;
        bool reads;
        std::function<void(const CAxisAdjustDataEx&)> check;
    };
    const auto upperRow = [](const CAxisAdjustDataEx& r) { return r.GetGroups()[0]->arrLine[1]; };
    const double tan = std::tan(0.0005 * std::numbers::pi / 180);
    const Case cases[] = {
        {"as written",
         {},
         {},
         true,
         [&](const CAxisAdjustDataEx& r) {
             EXPECT_EQ(upperRow(r)->nAdjusted, 1);
             EXPECT_EQ(upperRow(r)->nIntPos, 6000);
             EXPECT_LT(upperRow(r)->segOrg.startPoint().distanceTo(At(-1500, 6002)), 1e-8);
             EXPECT_NEAR(r.GetGroups()[1]->dAngle, std::numbers::pi / 2, 1e-12);
         }},
        {"item 3 as a real",
         {},
         [](int i, kx::RbPtr& rb) {
             if (i == 1) {
                 resbuf* item = kxtest::ItemOf(rb.get(), 3);
                 item->restype = 1040;
                 item->resval.rreal = 1.0;
             }
         },
         true,
         [&](const CAxisAdjustDataEx& r) {
             EXPECT_EQ(upperRow(r)->nAdjusted, 0); // passed over
             EXPECT_EQ(upperRow(r)->nOrder, 1);    // the later items in place
             EXPECT_EQ(upperRow(r)->nIntPos, 6000);
         }},
        {"cut after item 13",
         {},
         [](int i, kx::RbPtr& rb) {
             if (i == 1) {
                 resbuf* last = kxtest::ItemOf(rb.get(), 13);
                 acutRelRb(last->rbnext);
                 last->rbnext = nullptr;
             }
         },
         true,
         [&](const CAxisAdjustDataEx& r) {
             EXPECT_EQ(upperRow(r)->nIntPos, 0);
             EXPECT_EQ(upperRow(r)->nAdjusted, 1); // what came before is kept
         }},
        {"groups 4 and 7",
         [](std::vector<RecordedLine>& l) {
             for (RecordedLine& line : l)
                 line.group = line.group == 0 ? 7 : 4;
         },
         {},
         true,
         [](const CAxisAdjustDataEx& r) {
             EXPECT_EQ(r.GetGroups()[0]->arrLine[0]->nGroup, 4); // the columns first now
             EXPECT_EQ(r.GetGroups()[1]->arrLine[0]->nGroup, 7);
         }},
        // Both rows are marked, the upper one drawn first: the base is the
        // one first in order, whose crossing the records are relative to.
        {"two base lines",
         [](std::vector<RecordedLine>& l) {
             l[1].base = 1;
             std::swap(l[0], l[1]);
         },
         {},
         true,
         {}},
        {"a row at 179.9995 degrees",
         [&](std::vector<RecordedLine>& l) {
             l.push_back(kxtest::Unmoved(At(7500, 3000), At(-1500, 3000 + 9000 * tan), 0, 2, 3000));
         },
         {},
         true,
         [](const CAxisAdjustDataEx& r) { EXPECT_EQ(r.GetGroups()[0]->arrLine.length(), 3); }},
        {"a row at 179.99 degrees",
         [&](std::vector<RecordedLine>& l) {
             l.push_back(kxtest::Unmoved(At(7500, 3000), At(-1500, 3000 + 9000 * 20 * tan), 0, 2, 3000));
         },
         {},
         false,
         {}},
        {"a line without its record",
         {},
         [](int i, kx::RbPtr& rb) {
             if (i == 3)
                 rb.reset();
         },
         false,
         {}},
        {"no base column", [](std::vector<RecordedLine>& l) { l[2].base = 0; }, {}, false, {}},
        {"the columns in the rows' group",
         [](std::vector<RecordedLine>& l) { l[2].group = l[3].group = 0; },
         {},
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kxtest::ScopedDrawing d;
        std::vector<RecordedLine> lines = HandGrid();
        if (c.lines)
            c.lines(lines);
        kxtest::DrawRecordedGrid(d.db(), lines, O, c.spoil);
        CAxisAdjustDataEx reader;
        ASSERT_EQ(reader.GetData(), c.reads);
        ASSERT_EQ(reader.GetLines().length(), c.reads ? static_cast<int>(lines.size()) : 0);
        if (c.check)
            c.check(reader);
    }
}

TEST_F(CorrectionRecords, ADrawingWithoutStraightAxesReadsNoGrid) {
    CAxisAdjustDataEx reader;
    EXPECT_FALSE(reader.GetData()); // no grid model at all
    auto* arc = new AcDbArc(At(0, 0), 3000, 0, 2);
    AcDbObjectId id;
    CAxisModelExport model;
    ASSERT_TRUE(model.AppendAxisObj(arc, id, L"轴网1", AxisObjRole::kAxis | AxisObjRole::kArcAxis, L"R", L"R",
                                    0, drawing.db()));
    arc->close();
    EXPECT_FALSE(reader.GetData());
    CAxisAdjustData older;
    EXPECT_FALSE(older.GetData());
}

// The older reader keeps the values as stored and counts a line without a
// record as read (in group 0, with its drawn ends).
TEST_F(CorrectionRecords, TheOlderReaderCountsALineWithoutARecord) {
    kxtest::DrawRecordedGrid(drawing.db(), HandGrid(), O, [](int i, kx::RbPtr& rb) {
        if (i == 1)
            rb.reset();
    });
    CAxisAdjustData older;
    ASSERT_TRUE(older.GetData());
    ASSERT_EQ(older.GetAxes().length(), 4);
    const AxisLineData* base = older.GetAxes()[0]->pLine;
    EXPECT_EQ(base->pAxis, older.GetAxes()[0]);
    EXPECT_LT(base->ptStart.distanceTo(AcGePoint3d(-1500, 0, 0)), 1e-9); // as stored, not shifted
    EXPECT_EQ(base->nBaseLine, 1);
    const AxisLineData* bare = older.GetAxes()[1]->pLine;
    EXPECT_EQ(bare->nGroup, 0);
    EXPECT_EQ(bare->nAdjusted, 0);
    EXPECT_EQ(bare->ptStart, At(-1500, 6000));
    EXPECT_EQ(older.GetAxes()[3]->pLine->nGroup, 1);

    // Without any record every line is in group 0: no grid.
    kxtest::ScopedDrawing plain;
    kxtest::DrawRecordedGrid(plain.db(), HandGrid(), O, [](int, kx::RbPtr& rb) { rb.reset(); });
    EXPECT_FALSE(older.GetData());
    EXPECT_TRUE(older.GetAxes().isEmpty());
}

// The older check of whole positions: lines shifted by the move point, each
// its position from the base, then sorted by order.
TEST_F(CorrectionRecords, TheOlderCheckOfWholePositions) {
    AxisLists lists;
    KxArray<AxisLineData*> lines;
    for (double pos : {7200.0, 0.0, 3600.0}) {
        AxisData* a = lists.Axis(AXIS_LINE_VERTICAL, pos, 0, pos, 5000);
        a->pLine->nIntPos = static_cast<int>(pos);
        a->pLine->nOrder = static_cast<std::int16_t>(pos / 3600);
        lines.append(a->pLine);
    }
    EXPECT_TRUE(CAxisAdjustData::CheckAndSort(1, 0, AcGePoint3d(10, 20, 0), lines));
    EXPECT_EQ(lines[0]->dPos, 0);
    EXPECT_EQ(lines[2]->ptOrgStart, AcGePoint3d(7210, 20, 0));
    lines[0]->nIntPos = 5; // the base has a position of its own
    EXPECT_FALSE(CAxisAdjustData::CheckAndSort(0, 0, AcGePoint3d(), lines));
    lines[0]->nIntPos = 0;
    lines[2]->nIntPos = 7201; // off by 1
    EXPECT_FALSE(CAxisAdjustData::CheckAndSort(0, 0, AcGePoint3d(), lines));
}

} // namespace
