#pragma once
// Corrected grids drawn by hand for the tests of their readers and of the
// snapping: axis lines of the grid model, each with the correction record
// (AxisAdjustXData.h) of a line record given in full, and a record that can
// be spoilt item by item.

#include "Axis/AxisAdjustXData.h"
#include "Axis/AxisData.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/Resbuf.h"
#include "pairs/EquidistantCalculate.h"
#include "pairs/EquidistantData.h"
#include "suite/ArxBaseLib/KxFun.h"
#include "suite/AxisModelLib/CAxisModelExport.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace kxtest {

// One drawn straight axis line with what its record says: where it was
// drawn before the correction (org) and where it is (the drawn ends).
struct RecordedLine {
    AcGePoint3d start, end;       // drawn, corrected
    AcGePoint3d orgStart, orgEnd; // before the correction
    int group = 0, order = 0, base = 0, adjusted = 0, pos = 0;
};

// A line unmoved by the correction.
inline RecordedLine Unmoved(const AcGePoint3d& a, const AcGePoint3d& b, int group, int order, int pos,
                            int base = 0) {
    return RecordedLine{a, b, a, b, group, order, base, 0, pos};
}

// A line the correction moved from org to the drawn ends.
inline RecordedLine MovedLine(const AcGePoint3d& a, const AcGePoint3d& b, const AcGeVector3d& correction,
                              int group, int order, int pos) {
    return RecordedLine{a, b, a - correction, b - correction, group, order, 0, 1, pos};
}

// The record's chain, relative to the reference point.
inline kx::RbPtr RecordOf(const RecordedLine& r, const AcGePoint3d& reference) {
    AxisLineData line;
    line.ptStart = r.start;
    line.ptEnd = r.end;
    line.ptOrgStart = r.orgStart;
    line.ptOrgEnd = r.orgEnd;
    line.nGroup = static_cast<std::int16_t>(r.group);
    line.nOrder = static_cast<std::int16_t>(r.order);
    line.nBaseLine = r.base;
    line.nAdjusted = r.adjusted;
    line.nIntPos = r.pos;
    return kx::RbPtr(kx::axis::BuildAdjustXData(line, reference));
}

// The buffer of item n (1 to 14) of a record, or null.
inline resbuf* ItemOf(resbuf* chain, int n) {
    resbuf* rb = chain;
    for (int i = 0; rb && i < n; ++i)
        rb = rb->rbnext;
    return rb;
}

// Draws the line into the grid model of the database with the record (none
// when record is null); the line's id.
inline AcDbObjectId DrawRecordedLine(AcDbDatabase* db, const AcGePoint3d& a, const AcGePoint3d& b,
                                     const resbuf* record) {
    auto* line = new AcDbLine(a, b);
    AcDbObjectId id;
    CAxisModelExport model;
    EXPECT_TRUE(model.AppendAxisObj(line, id, L"轴网1", AxisObjRole::kAxis, L"1", L"1", 0, db));
    if (record) {
        KxFun::dat::RegAppName(CAxisData::s_strAxisAdjustAppName, db);
        EXPECT_EQ(line->setXData(record), Acad::eOk);
    }
    line->close();
    return id;
}

// Draws the lines with their records relative to the reference; spoil, when
// given, changes the record of line i before it is set.
inline void DrawRecordedGrid(AcDbDatabase* db, const std::vector<RecordedLine>& lines,
                             const AcGePoint3d& reference,
                             const std::function<void(int, kx::RbPtr&)>& spoil = {}) {
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        kx::RbPtr record = RecordOf(lines[static_cast<std::size_t>(i)], reference);
        if (spoil)
            spoil(i, record);
        DrawRecordedLine(db, lines[static_cast<std::size_t>(i)].start, lines[static_cast<std::size_t>(i)].end,
                         record.get());
    }
}

// The centre of the one edge pair of width 240 the pair search finds among
// the lines, through the snapper in force; false when it finds another number.
inline bool WallCentre(const std::vector<AcDbObjectId>& edges, AcGePoint3d& start, AcGePoint3d& end) {
    AcArray<AcDbObjectId> ids;
    for (AcDbObjectId id : edges)
        ids.append(id);
    CEquidistantCalculate calc;
    AcArray<int> widths;
    widths.append(240);
    calc.SetDistance(0, 1.5, widths, 0.5, 1.0, 500.0, 10.0);
    KxArray<CEquidistantData*> lines, arcs;
    calc.GetDistEntitys(lines, arcs, ids, false);
    const bool one = lines.length() == 1;
    if (one) {
        start = lines[0]->GetCenterStartPt();
        end = lines[0]->GetCenterEndPt();
    }
    lines.DeleteAll();
    arcs.DeleteAll();
    return one;
}

} // namespace kxtest
