#pragma once
// What the grid tests share beside tests/support: a fresh process state for
// every test (the recognition context, the adjust flag and the assembly's
// tolerances), a selection over named layers and short ways to make records
// by hand; GridModel.h reads the grid model of a drawing.

#include "Axis/AxisAdjustSetting.h"
#include "Axis/AxisCompute.h"
#include "Axis/AxisRecognise.h"
#include "Axis/AxisRecords.h"
#include "Axis/AxisSet.h"
#include "Axis/GridCentreSnapper.h"
#include "base/Utf.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbText.h"
#include "services/RecigniseManage.h"
#include "services/RecogniseSelSet.h"
#include "tests/Axis/GridModel.h"
#include "tests/host/mfc/PrintCString.h"
#include "tests/support/Drawing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <vector>

namespace kxtest {

// Every test starts from the state of load: tolerances as built in, the
// adjust flag set, the assembly's tolerances at their initial values, the
// snapping switches on, the detail map's record numbers from 1 and no grid
// snapper in the pair search.
class AxisTest : public ::testing::Test {
protected:
    void SetUp() override { ResetAxisState(); }
    void TearDown() override { ResetAxisState(); }

    static void ResetAxisState() {
        CRecigniseManage::Release();
        CAxisSet::Instance()->Reset();
        CAxisCompute::ResetTolerance();
        CAxisAdjustSetting::Instance()->Reset();
        CAxisRecognise::ResetRecordCounters();
        kx::axis::RemoveGridSnapper();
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
    // A new axis of the list with its line from a to b (linked back to it).
    AxisData* Axis(int type, const AcGePoint3d& a, const AcGePoint3d& b, const wchar_t* name = L"") {
        auto* axis = new AxisData(Line(a, b, type));
        axis->pLine->pAxis = axis;
        axis->strName = name;
        axes[type].append(axis);
        return axis;
    }
    AxisData* Axis(int type, double x0, double y0, double x1, double y1, const wchar_t* name = L"") {
        return Axis(type, AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0), name);
    }
    // A dimension of the value between two axes, tied to both as the assembly ties them.
    DimensionData* Tie(int type, AxisData* a, AxisData* b, double value) {
        auto* d = new DimensionData;
        d->nType = type;
        d->dValue = value;
        d->arrAxisA.append(a);
        d->arrAxisB.append(b);
        a->arrDimension.append(d);
        b->arrDimension.append(d);
        dims[type].append(d);
        return d;
    }
    // The first axis of any list with that name, or null.
    const AxisData* Named(const wchar_t* name) const {
        for (const KxArray<AxisData*>& list : axes)
            for (const AxisData* a : list)
                if (a->strName == name)
                    return a;
        return nullptr;
    }
};

} // namespace kxtest
