// The axis record of the older conversion: common radius, extents, names,
// sorting and the line it is given.

#include "Axis/AxisData.h"

#include "tests/Axis/AxisTestSupport.h"

namespace {

using kxtest::AxisTest;

// Each test fills one list of heap-allocated records through Add. The list's destructor is not
// relied on to free them, so a test that wants a fresh list calls DeleteAll.
class OlderAxisRecord : public AxisTest {
protected:
    void TearDown() override {
        // The records go before the base fixture tears down.
        records.DeleteAll();
        AxisTest::TearDown();
    }
    CAxisData* Add(double x, double y, double r, const wchar_t* name = L"1") {
        // The circle ends with this call, so a record must take its centre and radius while it is
        // constructed.
        AcDbCircle circle(AcGePoint3d(x, y, 0), AcGeVector3d::kZAxis, r);
        records.append(new CAxisData(&circle, name));
        return records.last();
    }
    KxArray<CAxisData*> records;
};

TEST_F(OlderAxisRecord, CommonRadiusByMeanOrVotes) {
    EXPECT_EQ(CAxisData::GetCommonRadius(records), 0.0);
    Add(0, 0, 400);
    Add(0, 0, 400);
    Add(0, 0, 500);
    // Three radii are averaged, although 400 occurs twice: (400 + 400 + 500) / 3 is about 433.3.
    EXPECT_NEAR(CAxisData::GetCommonRadius(records), 1300.0 / 3, 1e-9);
    records.DeleteAll();
    // 400 and 401 agree within 1 %: the first of the most voted wins.
    for (double r : {500.0, 400.0, 400.0, 401.0})
        Add(0, 0, r);
    // With four radii the votes decide: 400 gathers three (400, 400, 401), so neither 401 nor the
    // mean 425.25 comes back.
    EXPECT_EQ(CAxisData::GetCommonRadius(records), 400.0);
}

TEST_F(OlderAxisRecord, ExtentsAreTheSquareRoundTheBubble) {
    const CAxisData* tiny = Add(10, 20, 0.05);
    AcDbExtents e(AcGePoint3d(1, 1, 1), AcGePoint3d(2, 2, 2));
    // A radius of 0.05 is refused, and the caller's box keeps its old corners.
    EXPECT_EQ(tiny->GetGeomExtents(e), Acad::eInvalidExtents);
    EXPECT_EQ(e.maxPoint(), AcGePoint3d(2, 2, 2));
    AcDbExtents all;
    // A list whose only record has no valid extents fails just as the empty list does below.
    EXPECT_FALSE(CAxisData::GetAllGeomExtents(all, records));
    records.DeleteAll();
    EXPECT_FALSE(CAxisData::GetAllGeomExtents(all, records));
    Add(0, 0, 400);
    Add(5000, 1000, 300);
    ASSERT_EQ(records[1]->GetGeomExtents(e), Acad::eOk);
    EXPECT_EQ(e.minPoint(), AcGePoint3d(4700, 700, 0));
    ASSERT_TRUE(CAxisData::GetAllGeomExtents(all, records));
    // The union takes its minimum from the first bubble (0 - 400) and its maximum from the second
    // (5000 + 300, 1000 + 300).
    EXPECT_EQ(all.minPoint(), AcGePoint3d(-400, -400, 0));
    EXPECT_EQ(all.maxPoint(), AcGePoint3d(5300, 1300, 0));
}

TEST_F(OlderAxisRecord, NamesSortsAndTheGivenLine) {
    CAxisData* a = Add(3000, 0, 400, L"A");
    CAxisData* b = Add(3000, 500, 400, L"a");
    CAxisData* c = Add(0, 900, 400, L"B");
    // Names compare without regard to case.
    EXPECT_TRUE(a->IsSameZH(b));
    EXPECT_FALSE(a->IsSameZH(c));
    CAxisData::SortByX(records);
    // The selection sort's order: c, then b before a (swapped past them).
    EXPECT_EQ(records[0], c);
    EXPECT_EQ(records[1], b);
    EXPECT_EQ(records[2], a);
    CAxisData::SortByY(records);
    EXPECT_EQ(records[0], a);
    EXPECT_EQ(records[2], c);
    AxisLineData line;
    line.nType = AXIS_LINE_VERTICAL;
    line.dPos = 3000;
    line.ptStart.set(3000, 0, 0);
    line.ptEnd.set(3000, 9000, 0);
    line.nIndex = 7;
    a->SetZX(line);
    EXPECT_EQ(a->GetZXData()->nType, AXIS_LINE_VERTICAL);
    EXPECT_EQ(a->GetZXData()->ptEnd, AcGePoint3d(3000, 9000, 0));
    EXPECT_EQ(a->GetZXData()->nIndex, 0); // not copied
    // Giving the record a vertical line leaves its own type unset.
    EXPECT_EQ(a->GetZXType(), CAxisData::kNoType);
    EXPECT_EQ(CAxisData::s_strAxisAdjustAppName, L"KX_ADJUST_AXIS_APP");
}

} // namespace
