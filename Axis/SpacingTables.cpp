// The older conversion's drawing: an orthogonal grid described to the grid
// model as four spacing tables; and a dimension copied into the current
// dimension style.

#include "Axis/AxisData.h"
#include "Axis/DrawAxis.h"
#include "base/WideFormat.h"
#include "db/AcDbDimension.h"
#include "suite/ArxBaseLib/KxAcDbOpenAction.h"
#include "suite/AxisModelLib/CAxisModelExport.h"

#include <algorithm>
#include <cmath>

namespace {

// The values index the four lists given to CreateAxis, whose loop runs from the first to the last,
// so they must stay consecutive and in the caller's order.
enum Side { kUpperBays = 0, kLowerBays = 1, kLeftDepths = 2, kRightDepths = 3 };

// The dimension variables the drawings carry (by group code): scale, arrow
// size, extension offset and extension, text height, length factor, gap
// and decimals.
constexpr int kDimVars[] = {40, 41, 42, 44, 140, 144, 147, 271};

} // namespace

int CDrawAxis::CreateAxis(const KxArray<CAxisData*>* lists) {
    // Kept before the checks, so the min and max getters can answer even when nothing is drawn.
    // Only the pointer is held: the caller's lists must outlive those calls.
    pAxisLists = lists;
    AcGePoint3d insertion = AcGePoint3d::kOrigin;
    if (!lists || !GetHorVerMinPoint(insertion))
        return 0;
    // One side per direction is enough: three upper and no lower bay axes pass, but one upper and
    // one lower are refused, since neither list yields a spacing.
    if ((lists[kUpperBays].length() < 2 && lists[kLowerBays].length() < 2) ||
        (lists[kLeftDepths].length() < 2 && lists[kRightDepths].length() < 2))
        return 0;
    CAxisNetXML_Line grid;
    CAxisNetDataSet table;
    table.InitFieldStr();
    for (int side = kUpperBays; side <= kRightDepths; ++side) {
        CString xml;
        // A side with fewer than two axes is skipped and its table in the grid stays unset.
        if (CreateAxisXML(xml, table, lists[side])) {
            switch (side) {
            case kUpperBays:
                grid.SetSKJXML(xml);
                break;
            case kLowerBays:
                grid.SetXKJXML(xml);
                break;
            case kLeftDepths:
                grid.SetZJSXML(xml);
                break;
            default:
                grid.SetYJSXML(xml);
                break;
            }
        }
        // The same table serves all four sides, so the rows of one side must not carry over into
        // the next.
        table.Reset();
    }
    CAxisModelExport model;
    return model.CreateAxis(&grid, insertion);
}

bool CDrawAxis::CreateAxisXML(CString& xml, CAxisNetDataSet& table, const KxArray<CAxisData*>& list) const {
    if (list.length() < 2)
        return false;
    // Starts at the second axis, so n axes give n - 1 rows: positions 0, 3600 and 8100 give
    // spacings of 3600 and 4500.
    for (int i = 1; i < list.length(); ++i) {
        const int row = table.AppendRow(0);
        table.SetFieldString(
            L"axisjj", row, CString(kx::Format(L"%f", std::fabs(list[i]->GetPos() - list[i - 1]->GetPos()))));
        table.SetFieldString(L"num", row, L"1");
        table.SetFieldString(L"qsaxis", row, list[i - 1]->GetName());
        table.SetFieldString(L"zzaxis", row, list[i]->GetName());
    }
    table.SaveDataSetXMLBuf(xml);
    return true;
}

bool CDrawAxis::GetMinPos(double& pos, const KxArray<CAxisData*>& a, const KxArray<CAxisData*>& b) const {
    if (a.isEmpty() && b.isEmpty())
        return false;
    // An empty list has no first element to ask for. The lists ascend, so the first elements are
    // enough: 200 and 50 give 50.
    if (a.isEmpty() || b.isEmpty())
        pos = (a.isEmpty() ? b : a).first()->GetPos();
    else
        pos = std::min(a.first()->GetPos(), b.first()->GetPos());
    return true;
}

bool CDrawAxis::GetMaxPos(double& pos, const KxArray<CAxisData*>& a, const KxArray<CAxisData*>& b) const {
    if (a.isEmpty() && b.isEmpty())
        return false;
    if (a.isEmpty() || b.isEmpty())
        pos = (a.isEmpty() ? b : a).last()->GetPos();
    else
        pos = std::max(a.last()->GetPos(), b.last()->GetPos());
    return true;
}

bool CDrawAxis::GetHorVerMinPoint(AcGePoint3d& point) const {
    double x = 0, y = 0;
    // Both coordinates go through locals, so the caller's point is unchanged when either direction
    // has no axes.
    if (!pAxisLists || !GetMinPos(x, pAxisLists[kUpperBays], pAxisLists[kLowerBays]) ||
        !GetMinPos(y, pAxisLists[kLeftDepths], pAxisLists[kRightDepths]))
        return false;
    point.x = x;
    point.y = y;
    return true;
}

bool CDrawAxis::GetHorVerMaxPoint(AcGePoint3d& point) const {
    double x = 0, y = 0;
    if (!pAxisLists || !GetMaxPos(x, pAxisLists[kUpperBays], pAxisLists[kLowerBays]) ||
        !GetMaxPos(y, pAxisLists[kLeftDepths], pAxisLists[kRightDepths]))
        return false;
    point.x = x;
    point.y = y;
    return true;
}

AcDbDimension* CDrawAxis::CreateDim(AcDbObjectId id) const {
    TKxAcDbOpenAcTion<AcDbDimension> source(id);
    if (!source)
        return nullptr;
    auto* copy = static_cast<AcDbDimension*>(source->clone());
    // Without a current style the clone is returned as it is. Either way the caller owns the
    // returned object.
    if (!copy || idDimStyle.isNull())
        return copy;
    double values[std::size(kDimVars)];
    for (std::size_t i = 0; i < std::size(kDimVars); ++i)
        values[i] = source->dimVar(kDimVars[i]);
    copy->setDimensionStyle(idDimStyle);
    // Compared only after the style is set, so the copy answers with the new style's values. A
    // source text height of 300 against 250 in the style becomes an override; equal values add
    // none.
    for (std::size_t i = 0; i < std::size(kDimVars); ++i)
        if (copy->dimVar(kDimVars[i]) != values[i])
            copy->setDimVar(kDimVars[i], values[i]);
    return copy;
}
