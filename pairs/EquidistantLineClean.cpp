// The two steps the line-pair search runs over the whole pair list after
// all groups: the client's removal hook and the containment cleanup.

#include "pairs/EquidistantLineCal.h"

#include "db/AcDbPolyline.h"
#include "geometry/BoxIndex.h"
#include "geometry/TransToPolyline.h"
#include "pairs/EquidistantLine.h"
#include "pairs/PairScan.h"
#include "suite/ProjectArxLib/ProjectArx.h"

#include <algorithm>
#include <memory>
#include <vector>

// Null until a client registers a hook. The first one registered stays: a second call changes
// nothing until UnRegistRemoveInvalidQj has cleared the slot.
CEquidistantLineCal::RemoveInvalidQjFun CEquidistantLineCal::s_RemoveInvalidQj = nullptr;

void CEquidistantLineCal::RegistRemoveInvalidQj(RemoveInvalidQjFun hook) {
    if (!s_RemoveInvalidQj)
        s_RemoveInvalidQj = hook;
}

void CEquidistantLineCal::UnRegistRemoveInvalidQj() {
    s_RemoveInvalidQj = nullptr;
}

bool CEquidistantLineCal::CallRemoveInvalidQj(KxArray<CEquidistantData*>& pairs) {
    return s_RemoveInvalidQj ? s_RemoveInvalidQj(pairs) : false;
}

namespace {

// Distance of the outline from the centre beyond half the width.
constexpr double kOutlineMargin = 5.0;

// The outline of a record, built when first needed.
struct Outline {
    std::unique_ptr<AcDbPolyline> polyline;
    AcDbExtents extents;
    // True once a build was tried, even if it failed; polyline is then null and the record can
    // contain nothing.
    bool built = false;
};

bool InExtents(const AcGePoint3d& p, const AcDbExtents& e) {
    return p.x >= e.minPoint().x && p.x <= e.maxPoint().x && p.y >= e.minPoint().y && p.y <= e.maxPoint().y;
}

} // namespace

// Drops a short record whose centre has both ends inside the outline of another record, keeping
// the longer of the two. A dropped partner is shorter than the short record under test, so no
// record with a centre above maxWidth is removed here.
int CEquidistantLineCal::RemoveInvalid(KxArray<CEquidistantData*>& pairs, double maxWidth) {
    const int n = pairs.length();
    if (n < 2)
        return 0;
    std::vector<CEquidistantLine*> line(static_cast<size_t>(n), nullptr);
    std::vector<int> shorts;
    for (int i = 0; i < n; ++i) {
        // Records of another class give null here and stay in the list untested.
        line[i] = dynamic_cast<CEquidistantLine*>(pairs[i]);
        if (line[i] && line[i]->GetCenterLength() <= maxWidth)
            shorts.push_back(i);
    }
    if (shorts.empty())
        return 0;

    // Each outline lies within its offset of the centre's ends in x and in y.
    std::vector<AcDbExtents> reach(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (!line[i])
            continue;
        // A width of 240 gives 120 + 5 = 125, so the box reaches 125 beyond the ends in x and in
        // y.
        const double offset = line[i]->m_nWidth / 2.0 + kOutlineMargin;
        const AcGePoint3d a = line[i]->GetCenterStartPt(), b = line[i]->GetCenterEndPt();
        reach[i] = AcDbExtents(AcGePoint3d(std::min(a.x, b.x) - offset, std::min(a.y, b.y) - offset, 0.0),
                               AcGePoint3d(std::max(a.x, b.x) + offset, std::max(a.y, b.y) + offset, 0.0));
    }
    kx::BoxIndex index(reach);
    std::vector<Outline> outlines(static_cast<size_t>(n));
    std::vector<char> removed(static_cast<size_t>(n), 0);
    auto outlineOf = [&](int r) -> Outline& {
        Outline& o = outlines[r];
        if (!o.built) {
            o.built = true;
            const double offset = line[r]->m_nWidth / 2.0 + kOutlineMargin;
            o.polyline.reset(CTransToPolyline::Trans(&line[r]->m_CenterLine, offset));
            if (!o.polyline || o.polyline->getGeomExtents(o.extents) != Acad::eOk)
                o.polyline.reset();
        }
        return o;
    };
    auto drop = [&](int r) {
        removed[r] = 1;
        index.Remove(reach[r], r);
        outlines[r] = Outline();
    };
    const CKXGeoOpr* geo = CKXGeoOpr::Instance();
    std::vector<int> near;
    for (int s : shorts) {
        if (removed[s])
            continue;
        const AcGePoint3d a = line[s]->GetCenterStartPt(), b = line[s]->GetCenterEndPt();
        AcDbExtents ends;
        ends.addPoint(a);
        ends.addPoint(b);
        // A gap of 0 is enough: an outline holding both ends has a reach box that overlaps the box
        // of those ends.
        index.Near(ends, 0.0, near);
        for (int r : near) {
            if (r == s || removed[r])
                continue;
            Outline& o = outlineOf(r);
            if (!o.polyline || !InExtents(a, o.extents) || !InExtents(b, o.extents))
                continue;
            if (!geo->IsPtIn(o.polyline.get(), a) || !geo->IsPtIn(o.polyline.get(), b))
                continue;
            // Equal lengths drop s. With s 150 long, an r of 400 drops s, while an r of 120 is
            // dropped itself and s stays. Either way the search for s ends here.
            drop(line[s]->GetCenterLength() <= line[r]->GetCenterLength() ? s : r);
            break;
        }
    }
    // Records are marked during the loop and deleted together here, since line, reach and outlines
    // share the indices of pairs. The result is 0 however many were dropped.
    kx::pairs::DeleteMarked(pairs, removed);
    return 0;
}
