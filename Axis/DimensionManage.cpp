/*
 * Turns the linear dimensions of a selection into two tables that map drawn x and y positions to
 * coordinates along a dimension chain. Gather clears the old state, collects the ids and runs
 * Build, which classifies the dimensions by direction, reduces the x and y lists to their largest
 * chain, sorts them and links their values into the tables. ReviseX and ReviseY only read those
 * tables, so they give chain coordinates only after a Gather. The DimensionData records live in
 * m_arrDims until they are dropped with a smaller chain or Release deletes them.
 */
#include "Axis/DimensionManage.h"

#include "db/AcDbDimension.h"
#include "db/AcDbUnits.h"
#include "geometry/BoxIndex.h"
#include "geometry/SelectionSort.h"
#include "services/RecigniseManage.h"
#include "services/RecogniseComFun.h"
#include "services/RecogniseSelSet.h"
#include "suite/ArxBaseLib/KxAcDbOpenAction.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

AcGePoint3d Flat(const AcGePoint3d& p) {
    return AcGePoint3d(p.x, p.y, 0);
}

// The ends are ordered here, so dMin <= dMax holds whichever way the dimension was drawn. The
// record carries a clone besides the id, as the source is open only during its turn in Build.
DimensionData* NewRecord(const AcDbDimension* dim, int type, double a, double b) {
    auto* data = new DimensionData;
    data->nType = type;
    data->dMin = std::min(a, b);
    data->dMax = std::max(a, b);
    data->idDim = dim->objectId();
    data->pDimension = static_cast<AcDbDimension*>(dim->clone());
    return data;
}

// The index of the position nearest to x when nearer than tol (the first of
// equally near ones), or -1.
int Nearest(const AcArray<double>& positions, double x, double tol) {
    int best = -1;
    for (int i = 0; i < positions.length(); ++i) {
        const double d = std::fabs(positions[i] - x);
        if (d < tol && (best < 0 || d < std::fabs(positions[best] - x)))
            best = i;
    }
    return best;
}

// A chain table being built, with its positions kept in order so that the
// lookups of a long chain do not scan the whole table.
class TableBuilder {
public:
    TableBuilder(AcArray<double>& pos, AcArray<double>& value, double tol)
        : m_pos(pos), m_value(value), m_tol(tol) {}

    void Add(double p, double v) {
        // The index has to be taken before the append, while the length still equals the place the
        // new position will get.
        m_sorted.emplace(p, m_pos.length());
        m_pos.append(p);
        m_value.append(v);
    }
    double Value(int index) const { return m_value[index]; }
    // As Nearest.
    int Find(double x) const {
        int best = -1;
        double bestDistance = 0;
        for (auto it = m_sorted.lower_bound(x - m_tol); it != m_sorted.end() && it->first <= x + m_tol;
             ++it) {
            const double d = std::fabs(it->first - x);
            if (!(d < m_tol))
                continue;
            // The walk goes by coordinate, not by index, so a tie must be settled explicitly. If
            // 10 was added first and 0 second, a search for 5 with tolerance 6 meets 0 first, at
            // distance 5, and then changes to 10 because its index is lower.
            if (best < 0 || d < bestDistance || (d == bestDistance && it->second < best)) {
                best = it->second;
                bestDistance = d;
            }
        }
        return best;
    }

private:
    AcArray<double>& m_pos;
    AcArray<double>& m_value;
    double m_tol;
    std::multimap<double, int> m_sorted;
};

} // namespace

CDimensionManage::CDimensionManage() : m_dTol(CRecigniseManage::Instance()->GetTolerance()->GetDefaultTol()) {
    for (KxArray<DimensionData*>& list : m_arrDims)
        list.setGrowLength(8);
}

CDimensionManage::~CDimensionManage() {
    Release();
}

void CDimensionManage::Release() {
    // The selection is only forgotten, not deleted, whereas the id groups and dimension records
    // are deleted with their lists.
    m_pSelSet = nullptr;
    m_arrChainIds.DeleteAll();
    m_arrWorkIds.setLogicalLength(0);
    m_arrDimIds.setLogicalLength(0);
    kx::axis::DeleteLists(m_arrDims, kDimensionListCount);
    m_arrDiffIds.setLogicalLength(0);
    m_arrXPos.setLogicalLength(0);
    m_arrXValue.setLogicalLength(0);
    m_arrYPos.setLogicalLength(0);
    m_arrYValue.setLogicalLength(0);
}

void CDimensionManage::Gather(CRecogniseSelSet* selSet) {
    Release();
    m_pSelSet = selSet;
    // Without a selection the id lists stay empty, and so do the tables.
    if (selSet)
        selSet->SelDimension(m_arrDimIds);
    m_arrWorkIds.append(m_arrDimIds);
    Build();
}

void CDimensionManage::Build() {
    for (const AcDbObjectId& id : m_arrWorkIds) {
        TKxAcDbOpenAcTion<AcDbDimension> dim(id);
        if (!dim)
            continue;
        // A rotated dimension is a kind of aligned one here: it is asked first.
        if (const auto* rotated = AcDbRotatedDimension::cast(dim.Get()))
            Classify(rotated);
        else if (const auto* aligned = AcDbAlignedDimension::cast(dim.Get()))
            Classify(aligned);
    }
    // The order matters: the chain is reduced first so that strays cannot enter the table, then
    // sorted so that BuildTable starts from the smallest dMin. Dimensions in other directions are
    // neither reduced nor tabulated.
    for (int type : {DIMENSION_ALONG_X, DIMENSION_ALONG_Y}) {
        KeepLargestChain(m_arrDims[type]);
        kx::SelectionSortBy(m_arrDims[type], [](const DimensionData* d) { return d->dMin; });
    }
    BuildTable(m_arrDims[DIMENSION_ALONG_X], m_arrXPos, m_arrXValue);
    BuildTable(m_arrDims[DIMENSION_ALONG_Y], m_arrYPos, m_arrYValue);
}

// The direction between the two measured points is also the direction of measurement here, so
// their plan distance is the measurement.
bool CDimensionManage::Classify(const AcDbAlignedDimension* dim) {
    const AcGePoint3d p1 = Flat(dim->xLine1Point()), p2 = Flat(dim->xLine2Point());
    DimensionData* data = nullptr;
    switch (CRecogniseComFun::GetDirection(p1, p2)) {
    case DIR_HORIZONTAL:
        data = NewRecord(dim, DIMENSION_ALONG_X, p1.x, p2.x);
        break;
    case DIR_VERTICAL:
        data = NewRecord(dim, DIMENSION_ALONG_Y, p1.y, p2.y);
        break;
    default:
        data = NewRecord(dim, DIMENSION_OTHER, p1.x, p2.x);
        break;
    }
    return Append(data, dim, p1, p2, Flat(dim->dimLinePoint()), p1.distanceTo(p2));
}

bool CDimensionManage::Classify(const AcDbRotatedDimension* dim) {
    const AcGePoint3d p1 = Flat(dim->xLine1Point()), p2 = Flat(dim->xLine2Point()),
                      p3 = Flat(dim->dimLinePoint());
    // The second extension line runs from P2 to the dimension line; with the
    // dimension line through P2 it runs across the dimension's rotation.
    AcGeVector3d ext = p3 - p2;
    if (ext.isZeroLength())
        ext = AcGeVector3d(-std::sin(dim->rotation()), std::cos(dim->rotation()), 0);
    const AcGeVector3d along = ext.normal();
    const AcGeVector3d off = p1 - p2;
    // Removes from P1 - P2 the part along the extension line, which leaves the distance the
    // dimension shows. For P1 (0, 0), P2 (100, 30) and a dimension line point (100, 80) the offset
    // (-100, -30) becomes (-100, 0), so 100 is measured.
    const double measurement = (off - along * off.dotProduct(along)).length();
    DimensionData* data = nullptr;
    // The direction tested is that of the extension line, so the kinds are swapped against the
    // aligned case: a horizontal extension line means a dimension along y.
    switch (CRecogniseComFun::GetDirection(p2, p2 + ext)) {
    case DIR_HORIZONTAL:
        data = NewRecord(dim, DIMENSION_ALONG_Y, p1.y, p2.y);
        break;
    case DIR_VERTICAL:
        data = NewRecord(dim, DIMENSION_ALONG_X, p1.x, p2.x);
        break;
    default:
        data = NewRecord(dim, DIMENSION_OTHER, p1.x, p2.x);
        break;
    }
    return Append(data, dim, p1, p2, p3, measurement);
}

bool CDimensionManage::Append(DimensionData* data, const AcDbDimension* dim, const AcGePoint3d& p1,
                              const AcGePoint3d& p2, const AcGePoint3d& p3, double measurement) {
    data->ptFirst = p1;
    data->ptSecond = p2;
    data->ptThird = p3;
    SetValue(*data, dim, measurement);
    // From here the list owns the record, and nType serves as its index, so it must stay below
    // kDimensionListCount.
    m_arrDims[data->nType].append(data);
    return true;
}

void CDimensionManage::SetValue(DimensionData& data, const AcDbDimension* dim, double measurement) const {
    double number = 0;
    if (acdbDisToF(dim->dimensionTextConst(), -1, &number) == RTNORM) {
        data.dValue = number;
        // A typed number is used as the value even if it disagrees with the drawing; only the flag
        // tells. With tolerance 1, the text 3000 on a measured 3600.4 gives the value 3000 and
        // bValueOk false, while 3600 passes.
        data.bValueOk = !(std::fabs(number - measurement) > m_dTol);
        return;
    }
    // No number in the text (none, the measurement's placeholder, words).
    data.dValue = std::trunc(measurement + 0.5);
    data.bValueOk = true;
}

void CDimensionManage::KeepLargestChain(KxArray<DimensionData*>& list) const {
    const int n = list.length();
    if (n == 0)
        return;
    std::vector<bool> keep(static_cast<std::size_t>(n), false);
    // A single record is its own chain and is kept without reading its box. With several, one
    // unreadable box leaves nothing marked, and the list ends up empty.
    if (n == 1) {
        keep[0] = true;
    } else {
        std::vector<AcDbExtents> boxes(static_cast<std::size_t>(n));
        bool read = true;
        for (int i = 0; i < n && read; ++i) {
            TKxAcDbOpenAcTion<AcDbEntity> dim(list[i]->idDim);
            read = dim && dim->getGeomExtents(boxes[i]) == Acad::eOk;
        }
        if (read) {
            // A chain floods from the first dimension left over: every
            // remaining one whose box comes within the tolerance of the
            // chain's box joins and grows it. An index of the remaining boxes
            // answers each round; what joins leaves the index.
            kx::BoxIndex remaining(boxes);
            std::vector<bool> taken(static_cast<std::size_t>(n), false);
            std::vector<int> best, chain, near;
            for (int start = 0; start < n; ++start) {
                if (taken[start])
                    continue;
                chain.assign(1, start);
                taken[start] = true;
                remaining.Remove(boxes[start], start);
                AcDbExtents box = boxes[start];
                for (;;) {
                    remaining.Near(box, m_dTol, near);
                    if (near.empty())
                        break;
                    for (int i : near) {
                        taken[i] = true;
                        // What joined must leave the index, or the next round would find it again
                        // and the flood would never end. The box grows meanwhile, but it is
                        // searched again only after the whole batch has joined.
                        remaining.Remove(boxes[i], i);
                        chain.push_back(i);
                        box.addExt(boxes[i]);
                    }
                }
                // Of equally long chains the one found first stays, which is the one with the
                // lowest starting index.
                if (chain.size() > best.size())
                    best = chain;
            }
            for (int i : best)
                keep[i] = true;
        }
    }
    int kept = 0;
    for (int i = 0; i < n; ++i)
        if (keep[i])
            list[kept++] = list[i];
        else
            delete list[i];
    list.setLogicalLength(kept);
}

// Gives the ends of the chained dimensions a running coordinate. Both output arrays must arrive
// empty, because the builder's search index knows only what it added itself. Drawn spans 100 to
// 400 with value 3000 and 400 to 820 with value 4200 give the positions 100, 400, 820 the
// coordinates 0, 3000, 7200.
void CDimensionManage::BuildTable(const KxArray<DimensionData*>& list, AcArray<double>& pos,
                                  AcArray<double>& value) const {
    if (list.isEmpty())
        return;
    TableBuilder table(pos, value, m_dTol);
    table.Add(list[0]->dMin, 0);
    table.Add(list[0]->dMax, list[0]->dValue);
    if (list.length() == 1)
        return;
    std::vector<const DimensionData*> pending(list.begin(), list.end()), aside;
    for (;;) {
        aside.clear();
        for (const DimensionData* d : pending) {
            // A record with one known end adds the other, forwards by adding its value or
            // backwards by subtracting it. With both ends known it adds nothing, so the first
            // entry for a position stands. With neither it waits for another pass, when its
            // neighbour may have been placed.
            const int i = table.Find(d->dMin), j = table.Find(d->dMax);
            if (i >= 0 && j < 0)
                table.Add(d->dMax, table.Value(i) + d->dValue);
            else if (j >= 0 && i < 0)
                table.Add(d->dMin, table.Value(j) - d->dValue);
            else if (i < 0 && j < 0)
                aside.push_back(d);
        }
        // Records that meet no position even after a whole pass are dropped.
        if (aside.empty() || aside.size() == pending.size())
            return;
        pending.swap(aside);
    }
}

bool CDimensionManage::Revise(const AcArray<double>& table, const AcArray<double>& values, double& pos,
                              double& coordinate, double x) const {
    const int k = Nearest(table, x, m_dTol);
    if (k >= 0) {
        pos = table[k];
        coordinate = values[k];
        return true;
    }
    pos = x;
    // Off the table the drawn distance stands in for a dimension value, without a sign: with the
    // first position at 100, x 950 gives 850 and x 40 gives 60.
    coordinate = table.isEmpty() ? x : std::fabs(x - table[0]);
    return false;
}

bool CDimensionManage::ReviseX(double& pos, double& coordinate, double x) const {
    return Revise(m_arrXPos, m_arrXValue, pos, coordinate, x);
}

bool CDimensionManage::ReviseY(double& pos, double& coordinate, double y) const {
    return Revise(m_arrYPos, m_arrYValue, pos, coordinate, y);
}
