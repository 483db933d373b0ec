// The dimension chains of the older grid conversion: the largest chain of
// touching dimensions per direction, the table of positions and chain
// coordinates it gives, and the revision of a coordinate against it.

#include "Axis/DimensionManage.h"
#include "db/AcDbDimension.h"

#include "tests/Axis/AxisTestSupport.h"

#include <numbers>
#include <utility>

namespace {

using kxtest::AxisTest;
using kxtest::ScopedDocument;

AcGePoint3d P(double x, double y) {
    return AcGePoint3d(x, y, 0);
}

using Table = std::vector<std::pair<double, double>>;

Table TableOf(const AcArray<double>& pos, const AcArray<double>& value) {
    Table t;
    for (int i = 0; i < pos.length(); ++i)
        t.emplace_back(pos[i], value[i]);
    return t;
}

// A row of dimensions along x between the coordinates, measured from y0,
// the dimension line at y; texts by index (empty: none).
void RowAlongX(ScopedDocument& d, const std::vector<double>& xs, double y0, double y,
               const std::vector<const wchar_t*>& texts = {}, const wchar_t* layer = L"AXIS_TEXT") {
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        const wchar_t* text = i < texts.size() ? texts[i] : L"";
        d.Add(new AcDbRotatedDimension(0, P(xs[i], y0), P(xs[i + 1], y0), P(xs[i + 1], y), text), layer);
    }
}

class DimensionChains : public AxisTest {
protected:
    void SetUp() override {
        AxisTest::SetUp();
        Fresh();
    }
    void TearDown() override {
        chains.reset();
        drawing.reset();
        AxisTest::TearDown();
    }
    // A new empty drawing for the next case.
    void Fresh() {
        chains.reset();
        drawing.reset();
        drawing = std::make_unique<ScopedDocument>();
        drawing->Layer(L"AXIS_TEXT");
        drawing->Layer(L"DIM");
    }
    CDimensionManage& Gather() {
        chains = std::make_unique<CDimensionManage>();
        CRecogniseSelSet sel = kxtest::Selection({L"AXIS_TEXT"});
        chains->Gather(&sel);
        return *chains;
    }

    std::unique_ptr<ScopedDocument> drawing;
    std::unique_ptr<CDimensionManage> chains;
};

// The coordinates follow the texts, not the measurements.
TEST_F(DimensionChains, ChainTablesFollowTheTexts) {
    struct Case {
        const char* name;
        std::vector<const wchar_t*> texts;
        Table table;
        std::vector<bool> ok;
    };
    const Case cases[] = {
        {"texts agree",
         {L"300", L"300", L"300"},
         {{0, 0}, {300, 300}, {600, 600}, {900, 900}},
         {true, true, true}},
        {"a middle text of 250",
         {L"300", L"250", L"300"},
         {{0, 0}, {300, 300}, {600, 550}, {900, 850}},
         {true, false, true}},
        {"no texts: the measurements", {}, {{0, 0}, {300, 300}, {600, 600}, {900, 900}}, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Drawn out of order: the chain is sorted by its first coordinate.
        drawing->Add(
            new AcDbAlignedDimension(P(600, 0), P(900, 0), P(900, -500), c.texts.empty() ? L"" : c.texts[2]),
            L"AXIS_TEXT");
        drawing->Add(
            new AcDbAlignedDimension(P(0, 0), P(300, 0), P(300, -500), c.texts.empty() ? L"" : c.texts[0]),
            L"AXIS_TEXT");
        drawing->Add(
            new AcDbAlignedDimension(P(600, 0), P(300, 0), P(300, -500), c.texts.empty() ? L"" : c.texts[1]),
            L"AXIS_TEXT");
        const CDimensionManage& m = Gather();
        EXPECT_EQ(TableOf(m.GetXPos(), m.GetXValue()), c.table);
        EXPECT_TRUE(m.GetYPos().isEmpty());
        const KxArray<DimensionData*>& along = m.GetDims()[DIMENSION_ALONG_X];
        ASSERT_EQ(along.length(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(along[i]->dMin, 300.0 * i);
            EXPECT_EQ(along[i]->bValueOk, c.ok[i]) << i;
            EXPECT_TRUE(along[i]->pDimension && along[i]->pDimension->objectId().isNull());
        }
    }
}

// Only the largest chain per direction gives the table; on equal counts the
// chain formed first (from the first dimension) does, and a dimension apart
// from the others is dropped.
TEST_F(DimensionChains, TheLargestChainWins) {
    RowAlongX(*drawing, {0, 3600, 7200}, 0, 1000);                // top, two
    RowAlongX(*drawing, {100, 3700, 7300, 10900}, -9000, -10000); // bottom, three
    drawing->Add(new AcDbRotatedDimension(0, P(20000, 0), P(21200, 0), P(21200, 500)), L"AXIS_TEXT"); // apart
    RowAlongX(*drawing, {0, 1800, 3600, 5400, 7200}, 0, 2000, {}, L"DIM"); // longer, another layer
    const CDimensionManage& m = Gather();
    EXPECT_EQ(TableOf(m.GetXPos(), m.GetXValue()),
              (Table{{100, 0}, {3700, 3600}, {7300, 7200}, {10900, 10800}}));
    EXPECT_EQ(m.GetDims()[DIMENSION_ALONG_X].length(), 3);

    Fresh();
    RowAlongX(*drawing, {500, 4100, 7700}, -9000, -10000); // formed first
    RowAlongX(*drawing, {0, 3600, 7200}, 0, 1000);
    const CDimensionManage& tie = Gather();
    EXPECT_EQ(TableOf(tie.GetXPos(), tie.GetXValue()), (Table{{500, 0}, {4100, 3600}, {7700, 7200}}));
}

// Rotated dimensions go by their extension lines: horizontal ones measure
// along y. Angular, radial, diametric and ordinate dimensions never count;
// a chain whose dimensions do not meet a first position is dropped.
TEST_F(DimensionChains, KindsAndDirections) {
    drawing->Add(new AcDbRotatedDimension(std::numbers::pi / 2, P(-1500, 0), P(-1500, 6000), P(-3300, 6000)),
                 L"AXIS_TEXT");
    drawing->Add(new AcDbRotatedDimension(std::numbers::pi / 2, P(-1500, 6000), P(-1500, 11000),
                                          P(-3300, 11000), L"5000"),
                 L"AXIS_TEXT");
    // A rotated dimension whose dimension line passes through its second point.
    drawing->Add(new AcDbRotatedDimension(0, P(0, 20000), P(3600, 20000), P(3600, 20000)), L"AXIS_TEXT");
    drawing->Add(new AcDbRadialDimension(P(0, 0), P(400, 0), 100), L"AXIS_TEXT");
    drawing->Add(new AcDbDiametricDimension(P(-400, 0), P(400, 0), 100), L"AXIS_TEXT");
    drawing->Add(new AcDbOrdinateDimension(true, P(0, 0), P(0, 500)), L"AXIS_TEXT");
    drawing->Add(new AcDb3PointAngularDimension(P(0, 0), P(1000, 0), P(0, 1000), P(700, 700)), L"AXIS_TEXT");
    const CDimensionManage& m = Gather();
    EXPECT_EQ(TableOf(m.GetYPos(), m.GetYValue()), (Table{{0, 0}, {6000, 6000}, {11000, 11000}}));
    EXPECT_EQ(TableOf(m.GetXPos(), m.GetXValue()), (Table{{0, 0}, {3600, 3600}}));
    int records = 0;
    for (int type = 0; type < kDimensionListCount; ++type)
        records += m.GetDims()[type].length();
    EXPECT_EQ(records, 3);
}

TEST_F(DimensionChains, RevisionAgainstTheTable) {
    double pos = 0, coordinate = 0;
    EXPECT_FALSE(Gather().ReviseX(pos, coordinate, 3600.3));
    EXPECT_EQ(pos, 3600.3);
    EXPECT_EQ(coordinate, 3600.3);

    RowAlongX(*drawing, {1000, 4600, 8200}, 0, -1000, {L"3600", L"3500"});
    const CDimensionManage& m = Gather();
    ASSERT_EQ(TableOf(m.GetXPos(), m.GetXValue()), (Table{{1000, 0}, {4600, 3600}, {8200, 7100}}));
    struct Case {
        double x;
        bool found;
        double pos, coordinate;
    };
    const Case cases[] = {
        {4600.3, true, 4600, 3600}, // on a chain position
        {8209.9, true, 8200, 7100}, // just within DefaultTol
        {8210, false, 8210, 7210},  // not: the distance from the first position
        {5000, false, 5000, 4000},  {-500, false, -500, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        pos = coordinate = -1;
        EXPECT_EQ(m.ReviseX(pos, coordinate, c.x), c.found);
        EXPECT_NEAR(pos, c.pos, 1e-9);
        EXPECT_NEAR(coordinate, c.coordinate, 1e-9);
    }
    // The y table is empty: y is left as it is.
    EXPECT_FALSE(m.ReviseY(pos, coordinate, 3000));
    EXPECT_EQ(pos, 3000);
    EXPECT_EQ(coordinate, 3000);

    // A new gathering replaces the old one.
    chains->Release();
    EXPECT_TRUE(chains->GetXPos().isEmpty());
    EXPECT_TRUE(chains->GetDims()[DIMENSION_ALONG_X].isEmpty());
}

} // namespace
