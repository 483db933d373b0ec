#include "walls/WallPillarCal.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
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
// Two pieces lie in line when their directions differ by less than this.
constexpr double kInLine = 1e-6;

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

// The unit directions of the straight pieces at each of their ends, by the
// end's exact coordinates: the division leaves the pieces of a wall cut at a
// junction sharing the junction point exactly.
class Joints {
public:
    explicit Joints(const Pairs& pairs) {
        for (CEquidistantData* pair : pairs) {
            const AcGeLineSeg3d& c = LineOf(pair);
            if (!(c.length() > 0))
                continue;
            const AcGeVector3d u = (c.endPoint() - c.startPoint()).normal();
            m_at[Key(c.startPoint())].push_back(u);
            m_at[Key(c.endPoint())].push_back(u);
        }
    }
    // True when, besides the piece itself, a piece in line with it (direction
    // u) ends at p: the wall goes on there.
    bool Continues(const AcGePoint3d& p, const AcGeVector3d& u) const {
        const auto it = m_at.find(Key(p));
        if (it == m_at.end())
            return false;
        int inLine = 0;
        for (const AcGeVector3d& v : it->second)
            if (u.crossProduct(v).length() < kInLine)
                ++inLine;
        return inLine >= 2;
    }

private:
    static std::pair<double, double> Key(const AcGePoint3d& p) { return {p.x, p.y}; }
    std::map<std::pair<double, double>, std::vector<AcGeVector3d>> m_at;
};

// Straight pieces of one width in line with each other, each meeting the
// next end to end: one wall that the division cut at its junctions.
struct Run {
    AcGeLineSeg3d centre;
    int width = 0;
    int pieces = 0;
};

// The runs of the pieces, in the order of their first piece. Their outline
// is the wall's: a wall meeting it just where it was cut finds both faces in
// one outline, where two outlines meeting there would each give one.
std::vector<Run> RunsOf(const std::vector<CEquidistantData*>& pieces) {
    const int n = static_cast<int>(pieces.size());
    std::vector<int> root(n);
    for (int i = 0; i < n; ++i)
        root[i] = i;
    auto find = [&](int i) {
        while (root[i] != i)
            i = root[i] = root[root[i]];
        return i;
    };
    std::map<std::pair<double, double>, std::vector<int>> byEnd;
    for (int i = 0; i < n; ++i) {
        const AcGeLineSeg3d& c = LineOf(pieces[i]);
        for (const AcGePoint3d& p : {c.startPoint(), c.endPoint()}) {
            std::vector<int>& at = byEnd[{p.x, p.y}];
            const AcGeVector3d u = (c.endPoint() - c.startPoint()).normal();
            for (int j : at) {
                const AcGeLineSeg3d& d = LineOf(pieces[j]);
                if (pieces[j]->m_nWidth == pieces[i]->m_nWidth &&
                    u.crossProduct((d.endPoint() - d.startPoint()).normal()).length() < kInLine)
                    root[find(i)] = find(j);
            }
            at.push_back(i);
        }
    }
    std::vector<Run> runs;
    std::map<int, int> runOf;
    std::vector<double> lo, hi;
    for (int i = 0; i < n; ++i) {
        const auto [it, isNew] = runOf.emplace(find(i), static_cast<int>(runs.size()));
        if (isNew) {
            Run run;
            run.centre = LineOf(pieces[i]);
            run.width = pieces[i]->m_nWidth;
            runs.push_back(run);
            lo.push_back(0);
            hi.push_back(run.centre.length());
        }
        Run& run = runs[it->second];
        ++run.pieces;
        const AcGePoint3d o = run.centre.startPoint();
        const AcGeVector3d u = (run.centre.endPoint() - o).normal();
        const AcGeLineSeg3d& c = LineOf(pieces[i]);
        for (const AcGePoint3d& p : {c.startPoint(), c.endPoint()}) {
            lo[it->second] = std::min(lo[it->second], (p - o).dotProduct(u));
            hi[it->second] = std::max(hi[it->second], (p - o).dotProduct(u));
        }
    }
    for (size_t k = 0; k < runs.size(); ++k) {
        if (runs[k].pieces < 2)
            continue;
        const AcGePoint3d o = runs[k].centre.startPoint();
        const AcGeVector3d u = (runs[k].centre.endPoint() - o).normal();
        runs[k].centre.set(o + u * lo[k], o + u * hi[k]);
    }
    return runs;
}

// One straight piece against the outlines; false when it is to go.
bool TrimLine(CEquidistantData* pair, const Set& set, const BoxScan& scan, double x, const Joints& joints,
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
    // An end where the wall goes on in another piece (cut there at a
    // junction) is not stretched out over that piece to a face beyond it.
    const AcGeVector3d u = (e - s).normal();
    if (hasStart && at(start) < at(s) && joints.Continues(s, u))
        hasStart = false;
    if (hasEnd && at(end) > at(e) && joints.Continues(e, u))
        hasEnd = false;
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
    const Joints joints(pairs);
    for (int i = 0; i < pairs.length(); ++i) {
        if (TrimLine(pairs[i], set, scan, x, joints, added))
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
    auto add = [&](AcDbPolyline* outline, int pieces) {
        if (!outline)
            return;
        auto* box = new AcDbExtents();
        outline->getGeomExtents(*box);
        outlines.append(outline);
        boxes.append(box);
        added += pieces;
    };
    // A centre of no length or no radius has no outline.
    std::vector<CEquidistantData*> straight;
    for (CEquidistantData* pair : linePairs)
        if (LineOf(pair).length() > 0)
            straight.push_back(pair);
    for (const Run& run : RunsOf(straight))
        add(CTransToPolyline::Trans(&run.centre, run.width / 2.0), run.pieces);
    for (CEquidistantData* pair : arcPairs)
        if (ArcOf(pair).radius() > 0)
            add(CTransToPolyline::Trans(&ArcOf(pair), pair->m_nWidth / 2.0), 1);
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
