#pragma once
// What the grid tests share beside tests/support: a fresh process state for
// every test (the recognition context, the adjust flag and the assembly's
// tolerances), a selection over named layers, short ways to make records by
// hand, and the grid model of a drawing as a list that reads in a failure.

#include "Axis/AxisCompute.h"
#include "Axis/AxisRecords.h"
#include "Axis/AxisSet.h"
#include "base/Utf.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbText.h"
#include "services/RecigniseManage.h"
#include "services/RecogniseSelSet.h"
#include "db/Resbuf.h"
#include "suite/EntityBaseLib/ModelDb.h"
#include "suite/ProjectDbLib/ProjectDb.h"
#include "tests/host/mfc/PrintCString.h"
#include "tests/support/Drawing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kxtest {

// Every test starts from the state of load: tolerances as built in, the
// adjust flag set, the assembly's tolerances at their initial values.
class AxisTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAxisState(); }
    void TearDown() override { ResetAxisState(); }

    static void ResetAxisState() {
        CRecigniseManage::Release();
        CAxisSet::Instance()->Reset();
        CAxisCompute::ResetTolerance();
    }
    static CTolerance* Tolerance() { return CRecigniseManage::Manage()->GetTolerance(); }
};

inline CRecogniseSelSet Selection(std::initializer_list<const wchar_t*> layers) {
    CRecogniseSelSet sel;
    CStringArray names;
    for (const wchar_t* layer : layers)
        names.Add(layer);
    sel.SetSelLayers(&names);
    return sel;
}

inline void AddLayers(CRecogniseSelSet& sel, std::initializer_list<const wchar_t*> layers) {
    CStringArray names;
    for (const wchar_t* layer : layers)
        names.Add(layer);
    sel.AddSelLayers(&names);
}

// An axis line from a to b, classed and positioned as gathering does.
inline AxisLineData* Line(const AcGePoint3d& a, const AcGePoint3d& b, int type) {
    auto* line = new AxisLineData;
    line->nType = type;
    line->ptStart = line->ptOrgStart = a;
    line->ptEnd = line->ptOrgEnd = b;
    line->segOrg.set(a, b);
    line->segLine.set(a, b);
    line->extents.addPoint(a);
    line->extents.addPoint(b);
    line->dPos = type == AXIS_LINE_HORIZONTAL ? a.y : a.x;
    return line;
}

inline AxisLineData* Line(double x0, double y0, double x1, double y1, int type) {
    return Line(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0), type);
}

inline AxisSymbolData* Bubble(double x, double y, const wchar_t* name, double radius = 400) {
    return new AxisSymbolData(new AcDbText(AcGePoint3d(x, y, 0), name),
                              new AcDbCircle(AcGePoint3d(x, y, 0), AcGeVector3d::kZAxis, radius));
}

// A linear dimension record of the type between the coordinates, its first
// point and its extension segments as given.
inline DimensionData* Dimension(int type, double dMin, double dMax,
                                const AcGePoint3d& first = AcGePoint3d()) {
    auto* d = new DimensionData;
    d->nType = type;
    d->dMin = dMin;
    d->dMax = dMax;
    d->dValue = dMax - dMin;
    d->ptFirst = first;
    return d;
}

// An array of the items (a caller that owns them deletes them).
template <class T>
KxArray<T*> ArrayOf(const std::vector<T*>& items) {
    KxArray<T*> out;
    for (T* item : items)
        out.append(item);
    return out;
}

// The lists of one assembly, deleted at the end.
struct AxisLists {
    KxArray<AxisData*> axes[kAxisListCount];
    KxArray<AxisLineData*> lines[kAxisListCount];
    KxArray<AxisSymbolData*> symbols;
    KxArray<DimensionData*> dims[kDimensionListCount];

    AxisLists() = default;
    AxisLists(const AxisLists&) = delete;
    AxisLists& operator=(const AxisLists&) = delete;
    ~AxisLists() {
        kx::axis::DeleteLists(axes, kAxisListCount);
        kx::axis::DeleteLists(lines, kAxisListCount);
        symbols.DeleteAll();
        kx::axis::DeleteLists(dims, kDimensionListCount);
    }
    void Compute() { CAxisCompute::Compute(axes, lines, symbols, dims); }
    // The first axis of any list with that name, or null.
    const AxisData* Named(const wchar_t* name) const {
        for (const KxArray<AxisData*>& list : axes)
            for (const AxisData* a : list)
                if (a->strName == name)
                    return a;
        return nullptr;
    }
};

// The floors of the current project, from the first upwards (the new
// project's floor "1" is found by its name); their ids in that order.
inline std::vector<int> RegisterFloors(std::initializer_list<const wchar_t*> names) {
    CProject_FloorRegister floors;
    CStringArray up, down;
    for (const wchar_t* name : names)
        up.Add(name);
    CUIntArray upIds, downIds;
    EXPECT_TRUE(floors.Reg_FloorLcmc(up, down, upIds, downIds));
    EXPECT_TRUE(floors.FinishRegFloorInfo());
    std::vector<int> ids;
    for (INT_PTR i = 0; i < upIds.GetSize(); ++i)
        ids.push_back(static_cast<int>(upIds[i]));
    return ids;
}

// One entity of a drawing's grid model.
struct GridObject {
    std::string cls; // "AcDbLine", "AcDbCircle", ...
    std::wstring layer;
    bool axis = false; // an AXIS record (else AXIS_PART)
    int role = 0;
    std::wstring name, name2, group;
    int libInt = 0;
    int colour = 0;
    AcDbObjectId id;

    // What a table of expected rows compares: all but the id and the group.
    bool operator==(const GridObject& o) const {
        return cls == o.cls && layer == o.layer && axis == o.axis && role == o.role && name == o.name &&
               name2 == o.name2 && libInt == o.libInt && colour == o.colour;
    }
};

inline std::ostream& operator<<(std::ostream& os, const GridObject& g) {
    return os << g.cls << " " << kx::ToUtf8(g.layer) << (g.axis ? " AXIS" : " PART") << " 0x" << std::hex
              << g.role << std::dec << " " << kx::ToUtf8(g.name) << "/" << kx::ToUtf8(g.name2) << " int "
              << g.libInt << " colour " << g.colour;
}

// The entities of model space that carry a grid record, in drawing order.
inline std::vector<GridObject> GridObjects(AcDbDatabase* db) {
    std::vector<GridObject> out;
    kx::model::ForEachModelEntity(db, [&](const AcDbEntity& e, AcDbObjectId id) {
        kx::model::ModelData d;
        if (!kx::model::ModelRecordOf(e, d) ||
            (d.kind != kx::model::ModelKind::Axis && d.kind != kx::model::ModelKind::AxisPart))
            return;
        GridObject g;
        g.cls = kx::ToUtf8(e.isA()->name());
        ACHAR* layer = e.layer();
        g.layer = layer;
        acutDelString(layer);
        g.axis = d.kind == kx::model::ModelKind::Axis;
        g.role = d.role;
        g.name = d.name;
        g.name2 = d.name2;
        g.group = d.group;
        g.libInt = d.libInt;
        g.colour = e.colorIndex();
        g.id = id;
        out.push_back(g);
    });
    return out;
}

// How many grid objects are lines or arcs of axes.
inline int AxisCount(const std::vector<GridObject>& grid) {
    int n = 0;
    for (const GridObject& g : grid)
        n += g.axis ? 1 : 0;
    return n;
}

} // namespace kxtest
