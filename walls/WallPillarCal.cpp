#include "walls/WallPillarCal.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "db/AcDbArc.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "gateway/TransDataManager.h"
#include "geometry/TransToPolyline.h"
#include "walls/CentreCurves.h"
#include "walls/CentreLineIndex.h"

namespace {

using kx::walls::Along;
using kx::walls::AngleOn;
using kx::walls::ArcOf;
using kx::walls::BoxScan;
using kx::walls::kTwoPi;
using kx::walls::LineOf;
using kx::walls::RunsAlongX;
using Pairs = KxArray<CEquidistantData*>;
using Set = CWallPillarCal::ObstacleSet;

constexpr double kApart = 0.5;
// An outline this close to a wall's end counts as reaching it.
constexpr double kFace = 5.0;
// Pieces shorter than this are dropped.
constexpr double kMinLength = 1.0;

BoxScan ScanOf(const Set& set) {
    std::vector<AcDbExtents> boxes;
    for (const AcDbExtents* box : set.boxes)
        boxes.push_back(*box);
    return BoxScan(boxes);
}

// Takes the deleted pieces out of the list and appends the new ones.
void Rebuild(Pairs& pairs, const std::vector<CEquidistantData*>& added) {
    Pairs kept(0, pairs.length() + static_cast<int>(added.size()));
    for (CEquidistantData* p : pairs)
        if (p)
            kept.append(p);
    for (CEquidistantData* p : added)
        kept.append(p);
    pairs = kept;
}

struct Cut {
    AcGePoint3d entry, exit;
};

// One straight piece against the outlines; false when it is to go.
bool TrimLine(CEquidistantData* pair, const Set& set, const BoxScan& scan, double x,
              std::vector<CEquidistantData*>& added) {
    AcGeLineSeg3d& centre = LineOf(pair);
    if (centre.length() < kMinLength)
        return false;
    AcGePoint3d s = centre.startPoint(), e = centre.endPoint();
    const bool alongX = RunsAlongX(s, e);
    auto at = [alongX](const AcGePoint3d& p) { return Along(p, alongX); };
    if (at(s) > at(e)) {
        std::swap(s, e);
        centre.set(s, e);
    }
    const double length = centre.length();
    const AcGePoint3d es = centre.evalPoint(-x / length), ee = centre.evalPoint(1 + x / length);
    const AcDbLine probe(es, ee);
    AcDbExtents box;
    probe.getGeomExtents(box);
    bool hasStart = false, hasEnd = false;
    AcGePoint3d start, end;
    auto startAt = [&](const AcGePoint3d& p) {
        if (!hasStart || at(p) > at(start))
            start = p;
        hasStart = true;
    };
    std::vector<Cut> cuts;
    std::vector<int> near;
    scan.NotApart(box, kApart, near);
    AcGePoint3dArray points;
    for (int o : near) {
        points.removeAll();
        probe.intersectWith(set.outlines[o], AcDb::kExtendThis, points);
        if (points.length() < 2)
            continue;
        AcGePoint3d p1 = points[0], pn = points[0];
        for (const AcGePoint3d& p : points) {
            if (at(p) < at(p1))
                p1 = p;
            if (at(p) > at(pn))
                pn = p;
        }
        if (at(pn) < at(es))
            continue;
        if (at(pn) <= at(s) + kFace) {
            startAt(pn);
        } else if (at(pn) < at(e) - kFace) {
            if (at(p1) > at(s) + kFace)
                cuts.push_back({p1, pn}); // the outline lies inside the wall
            else
                startAt(pn);
        } else if (at(p1) < at(s) + kFace) {
            return false; // the outline covers the whole wall
        } else if (at(p1) < at(ee)) {
            if (!hasEnd || at(p1) < at(end))
                end = p1;
            hasEnd = true;
        }
    }
    if (hasStart || hasEnd)
        centre.set(hasStart ? start : s, hasEnd ? end : e);
    if (cuts.empty())
        return true;
    const AcGePoint3d cs = centre.startPoint(), ce = centre.endPoint();
    std::stable_sort(cuts.begin(), cuts.end(),
                     [&](const Cut& a, const Cut& b) { return at(a.entry) < at(b.entry); });
    cuts.erase(std::remove_if(cuts.begin(), cuts.end(), [&](const Cut& c) { return at(c.entry) <= at(cs); }),
               cuts.end());
    cuts.erase(std::find_if(cuts.begin(), cuts.end(), [&](const Cut& c) { return at(c.entry) >= at(ce); }),
               cuts.end());
    if (cuts.empty())
        return true;
    centre.set(cs, cuts.front().entry);
    AcGePoint3d from = cuts.front().exit;
    // A stretch is made only where it runs forward: outlines that overlap
    // past the trimmed end leave nothing beyond them.
    auto piece = [&](const AcGePoint3d& to) {
        if (at(from) < at(to))
            added.push_back(kx::walls::NewLinePair(pair->m_nWidth, from, to));
    };
    for (size_t k = 1; k < cuts.size(); ++k) {
        if (at(cuts[k].entry) < at(from)) {
            if (at(cuts[k].exit) > at(from))
                from = cuts[k].exit;
        } else {
            piece(cuts[k].entry);
            from = cuts[k].exit;
        }
    }
    piece(ce);
    return true;
}

void TrimLines(Pairs& pairs, const Set& set, const BoxScan& scan, double x) {
    std::vector<CEquidistantData*> added;
    bool gone = false;
    for (int i = 0; i < pairs.length(); ++i) {
        if (TrimLine(pairs[i], set, scan, x, added))
            continue;
        delete pairs[i];
        pairs[i] = nullptr;
        gone = true;
    }
    if (gone || !added.empty())
        Rebuild(pairs, added);
}

void TrimArc(CEquidistantData* pair, const Set& set, const BoxScan& scan, double x) {
    AcGeCircArc3d& centre = ArcOf(pair);
    const double r = centre.radius();
    if (!(r > 0))
        return;
    const AcDbArc probe = kx::walls::ProbeArc(centre);
    AcDbExtents box;
    if (probe.getGeomExtents(box) != Acad::eOk)
        return;
    box = AcDbExtents(box.minPoint() - AcGeVector3d(x, x, 0), box.maxPoint() + AcGeVector3d(x, x, 0));
    const double e = x / r;
    double sa = centre.startAng(), ea = centre.endAng();
    if (ea < sa)
        ea += kTwoPi;
    const bool fullTurn = ea - sa + 2 * e >= kTwoPi;
    const double upper = fullTurn ? sa + kTwoPi : ea + e;
    bool hasStart = false, hasEnd = false;
    double start = 0, end = 0;
    std::vector<int> near;
    scan.NotApart(box, kApart, near);
    AcGePoint3dArray points;
    std::vector<double> angles;
    for (int o : near) {
        points.removeAll();
        probe.intersectWith(set.outlines[o], AcDb::kExtendThis, points);
        angles.clear();
        for (const AcGePoint3d& p : points) {
            double a = AngleOn(centre, p);
            while (a < sa)
                a += kTwoPi;
            if (!fullTurn && a > ea + e && a < sa - e + kTwoPi)
                continue;
            angles.push_back(a);
        }
        std::sort(angles.begin(), angles.end());
        if (!angles.empty() && angles.back() > upper) {
            if (!hasStart || angles.back() > start)
                start = angles.back();
            hasStart = true;
            angles.erase(std::upper_bound(angles.begin(), angles.end(), upper), angles.end());
        }
        const auto beyond = std::lower_bound(angles.begin(), angles.end(), ea);
        if (beyond != angles.end()) {
            if (!hasEnd || *beyond < end)
                end = *beyond;
            hasEnd = true;
        }
    }
    if (!hasStart && !hasEnd)
        return;
    // A start found a turn up (before the old start) is set a turn down: the same arc.
    if (hasStart && start >= kTwoPi)
        start -= kTwoPi;
    centre.setAngles(hasStart ? start : sa, hasEnd ? end : ea);
}

void Trim(Pairs& lines, Pairs& arcs, const Set& set, double x) {
    if (set.outlines.isEmpty())
        return;
    const BoxScan scan = ScanOf(set);
    TrimLines(lines, set, scan, x);
    for (CEquidistantData* pair : arcs)
        TrimArc(pair, set, scan, x);
}

} // namespace

void CWallPillarCal::ObstacleSet::Release() {
    outlines.DeleteAll();
    boxes.DeleteAll();
}

int CWallPillarCal::ObstacleSet::Add(const Pairs& linePairs, const Pairs& arcPairs) {
    int added = 0;
    auto add = [&](AcDbPolyline* outline) {
        if (!outline)
            return;
        auto* box = new AcDbExtents();
        outline->getGeomExtents(*box);
        outlines.append(outline);
        boxes.append(box);
        ++added;
    };
    // A centre of no length or no radius has no outline.
    for (CEquidistantData* pair : linePairs)
        if (LineOf(pair).length() > 0)
            add(CTransToPolyline::Trans(&LineOf(pair), pair->m_nWidth / 2.0));
    for (CEquidistantData* pair : arcPairs)
        if (ArcOf(pair).radius() > 0)
            add(CTransToPolyline::Trans(&ArcOf(pair), pair->m_nWidth / 2.0));
    return added;
}

CWallPillarCal::~CWallPillarCal() {
    m_columns.Release();
    m_concrete.Release();
    m_shaft.Release();
}

int CWallPillarCal::LoadColumns() {
    m_columns.Release();
    return 0;
}

void CWallPillarCal::TrimAtColumns(KxArray<CEquidistantData*>& /*linePairs*/,
                                   KxArray<CEquidistantData*>& /*arcPairs*/, double /*extendLength*/) {}

int CWallPillarCal::LoadConcreteWalls() {
    m_concrete.Release();
    AcArray<int> codes;
    codes.append(302);
    codes.append(303);
    return CTransDataManager::Instance()->GetWallTypeData(m_concrete.outlines, m_concrete.boxes, codes);
}

int CWallPillarCal::LoadShaftWalls() {
    m_shaft.Release();
    AcArray<int> codes;
    codes.append(308);
    return CTransDataManager::Instance()->GetWallTypeData(m_shaft.outlines, m_shaft.boxes, codes);
}

int CWallPillarCal::AddConcreteWalls(const KxArray<CEquidistantData*>& linePairs,
                                     const KxArray<CEquidistantData*>& arcPairs) {
    return m_concrete.Add(linePairs, arcPairs);
}

int CWallPillarCal::AddShaftWalls(const KxArray<CEquidistantData*>& linePairs,
                                  const KxArray<CEquidistantData*>& arcPairs) {
    return m_shaft.Add(linePairs, arcPairs);
}

void CWallPillarCal::TrimAtConcreteWalls(KxArray<CEquidistantData*>& linePairs,
                                         KxArray<CEquidistantData*>& arcPairs, double extendLength) {
    Trim(linePairs, arcPairs, m_concrete, extendLength);
}

void CWallPillarCal::TrimAtShaftWalls(KxArray<CEquidistantData*>& linePairs,
                                      KxArray<CEquidistantData*>& arcPairs, double extendLength) {
    Trim(linePairs, arcPairs, m_shaft, extendLength);
}
