/*
 * Recognises walls parameter by parameter: entities picked by the parameter's filter are paired,
 * the pairs' centres are copied into line and arc records, and these are united, divided and
 * handed over as walls per width. The record arrays hold one parameter's pieces at a time and must
 * be empty before the next, while the opening geometry is loaded once for the whole run. Uniting
 * marks absorbed records and deletes them only at the end, so that indexes stay valid during a
 * scan.
 */
#include "walls/WallOlder.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "ed/CommandLine.h"
#include "gateway/DataAccess.h"
#include "gateway/TransDataManager.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeTol.h"
#include "geometry/ArcGeAction.h"
#include "geometry/LineArcAction.h"
#include "pairs/EquidistantCalculate.h"
#include "services/RecigniseManage.h"
#include "services/RecogniseSelSet.h"
#include "services/ResbufList.h"
#include "suite/ProjectDataLib/ProjectData.h"
#include "walls/CentreLineIndex.h"
#include "walls/WallDraw.h"
#include "walls/WallRecManage.h"
#include "walls/WallTypeSymbol.h"
#include "walls/openings/DoorRecognise.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Removes the records marked gone, deleting them; the order stays.
template <class T>
void DropGone(KxArray<T*>& records, const std::vector<bool>& gone) {
    KxArray<T*> kept(records.length());
    for (int i = 0; i < records.length(); ++i) {
        if (gone[static_cast<std::size_t>(i)])
            delete records[i];
        else
            kept.append(records[i]);
    }
    records.removeAll();
    records.append(kept);
}

// The indexes of the records of each width, in order of first appearance.
template <class T>
std::vector<std::vector<int>> ByWidth(const KxArray<T*>& records) {
    std::vector<std::vector<int>> groups;
    std::map<int, std::size_t> at;
    for (int i = 0; i < records.length(); ++i) {
        // groups.size() is the position a new group will take; for a known width emplace changes
        // nothing and returns the existing position. Widths 200, 100, 200 give the groups {0, 2}
        // and {1}.
        auto [it, added] = at.emplace(records[i]->m_nWidth, groups.size());
        if (added)
            groups.emplace_back();
        groups[it->second].push_back(i);
    }
    return groups;
}

bool MainAxisIsX(const AcGeLineSeg3d& line) {
    const AcGeVector3d d = line.endPoint() - line.startPoint();
    // A line at exactly 45 degrees counts as Y. Sorting by the longer axis keeps points apart that
    // share the other coordinate, as on a vertical wall.
    return std::fabs(d.x) > std::fabs(d.y);
}

// Stretches the centre over the projections of the other one's ends.
void Cover(AcGeLineSeg3d& centre, const AcGeLineSeg3d& other) {
    // The line is fixed from the old ends, so the result stays on it: a centre from x = 0 to 100
    // covering a piece from 90 to 250 becomes 0 to 250, and a sideways offset of the piece is
    // dropped.
    const AcGeLine3d line(centre.startPoint(), centre.endPoint());
    const bool byX = MainAxisIsX(centre);
    AcArray<AcGePoint3d> points;
    points.append(centre.startPoint());
    points.append(centre.endPoint());
    points.append(line.closestPointTo(other.startPoint()));
    points.append(line.closestPointTo(other.endPoint()));
    // Sorting loses the centre's direction, so it is noted here and restored by the order in which
    // the extreme points, 0 and 3, are set.
    const bool forward =
        byX ? centre.endPoint().x >= centre.startPoint().x : centre.endPoint().y >= centre.startPoint().y;
    CWallRecognise::SortPoints(points, byX);
    if (forward)
        centre.set(points[0], points[3]);
    else
        centre.set(points[3], points[0]);
}

} // namespace

// ------------------------------------------------------------ the run

CWallRecognise::CWallRecognise() {
    const CTolerance& tol = *CRecigniseManage::Instance()->GetTolerance();
    m_dMinLenScale = tol.WallMinLenScale();
    m_dUniteLineTol = tol.WallUniteLineTol();
    m_dDistScaleTol = tol.WallDistScaleTol();
    m_dWidthTol = tol.WallWidthTol();
    m_dExtendLen = tol.WallCalExtendLen();
}

CWallRecognise::~CWallRecognise() {
    m_arrOpeningLines.DeleteAll();
    m_arrOpeningArcs.DeleteAll();
    m_arrLines.DeleteAll();
    m_arrArcs.DeleteAll();
}

void CWallRecognise::Recognise(const WallParamArray& params, const CRecogniseSelSet& selection, int pairMode,
                               const CRecogniseSelSet* openingSel, int extension) {
    if (openingSel)
        CLineArcAction::GetLineArc(m_arrOpeningLines, m_arrOpeningArcs, openingSel, true, true, true);
    // Lives to the end of the function, so the creation for every parameter and FinishReg run
    // inside it.
    CProjectDbTransaction transaction;
    bool registered = false;
    for (const WallParam* param : params)
        if (param)
            RecogniseOne(*param, selection, pairMode, extension, registered);
    // A batch a registration opened is closed also when no wall was made.
    if (registered)
        CDataAccess::Instance()->FinishReg();
}

int CWallRecognise::RecogniseOne(const WallParam& param, const CRecogniseSelSet& selection, int pairMode,
                                 int extension, bool& registered) {
    int code = 0;
    if (!CDataAccess::Instance()->GetWallType(code, param.m_strTypeName)) {
        acutPrintf(L"\n不能取得墙 %s 的类型ID", param.m_strTypeName.GetString());
        return 0;
    }
    // Widths of 0 or less would pair coincident duplicate edges.
    const AcArray<int> widths = kx::walls::UsableWidths(param);
    if (widths.isEmpty())
        return 0;
    CResbufList filter;
    CWallRecManage::AddParamFilter(filter, param);
    AcArray<AcDbObjectId> ids;
    selection.SelAnyEntitys(ids, filter.GetList());

    CEquidistantCalculate finder;
    finder.SetDistance(pairMode, m_dMinLenScale, widths, m_dUniteLineTol, m_dWidthTol, m_dExtendLen, 10.0);
    KxArray<CEquidistantData*> linePairs, arcPairs;
    finder.GetDistEntitys(linePairs, arcPairs, ids, true);
    finder.CreateCenter(linePairs, arcPairs);
    for (const CEquidistantData* pair : linePairs) {
        auto* line = new DistLine();
        line->m_nWidth = pair->m_nWidth;
        // A copy by value, so the pairs can be deleted once both loops are done.
        line->m_CenterLine = *static_cast<const AcGeLineSeg3d*>(pair->GetCenter());
        m_arrLines.append(line);
    }
    for (const CEquidistantData* pair : arcPairs) {
        auto* arc = new DistArc();
        arc->m_nWidth = pair->m_nWidth;
        arc->m_CenterArc = *static_cast<const AcGeCircArc3d*>(pair->GetCenter());
        m_arrArcs.append(arc);
    }
    linePairs.DeleteAll();
    arcPairs.DeleteAll();

    CWallDWHUnite::Unite(m_arrLines, m_arrArcs, m_arrOpeningLines, m_arrOpeningArcs);
    UniteLines(m_arrLines);
    UniteArcs(m_arrArcs);
    // Dividing comes after uniting: touching pieces of one line would pass the tests in UniteLines
    // and be merged into one again.
    CWallCalculate::Divide(m_arrLines, m_arrArcs, extension);
    const int made = DrawWalls(code, m_arrLines, m_arrArcs, registered);
    m_arrLines.DeleteAll();
    m_arrArcs.DeleteAll();
    return made;
}

void CWallRecognise::SortPoints(AcArray<AcGePoint3d>& points, bool byX) {
    std::stable_sort(points.begin(), points.end(), [byX](const AcGePoint3d& a, const AcGePoint3d& b) {
        return byX ? a.x < b.x : a.y < b.y;
    });
}

// ------------------------------------------------------------ uniting

void CWallRecognise::UniteLines(KxArray<DistLine*>& lines) {
    const AcGeTol tol(5.0, 0.01);
    const int n = lines.length();
    if (n < 2)
        return;
    // Candidates come from an index of the pieces' starts by direction and
    // by distance from a line, a superset of those the tests below accept.
    // Absorbing a piece stretches i along its own line, so one query per i
    // serves its whole scan, and the results are those of a scan of every
    // later piece of the width.
    std::vector<const AcGeLineSeg3d*> segs(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        segs[i] = &lines[i]->m_CenterLine;
    // Both limits are wider than the tests below, which use 0.01 and 10.0, so the index leaves out
    // no acceptable piece. If those tests are loosened, these have to grow with them.
    constexpr double kAngle = 0.02, kReach = 11.0;
    kx::walls::ParallelStripIndex index(segs, std::vector<char>(segs.size(), 1), kAngle);
    std::vector<bool> gone(static_cast<std::size_t>(n), false);
    std::vector<int> near;
    for (int i = 0; i < n; ++i) {
        if (gone[i])
            continue;
        AcGeLineSeg3d& centre = lines[i]->m_CenterLine;
        const int width = lines[i]->m_nWidth;
        index.NearLine(centre.startPoint(), centre.endPoint(), kAngle, kReach, near);
        std::sort(near.begin(), near.end());
        near.erase(std::unique(near.begin(), near.end()), near.end());
        std::vector<int> later;
        // Each pair is tested from its lower index: an earlier piece that still exists has already
        // been compared with i and did not absorb it.
        for (int j : near)
            if (j > i && !gone[j] && lines[j]->m_nWidth == width)
                later.push_back(j);
        const AcGeLine3d through(centre.startPoint(), centre.endPoint());
        // After each absorption i is longer: the scan starts again after it.
        for (std::size_t b = 0; b < later.size(); ++b) {
            const int j = later[b];
            if (gone[j])
                continue;
            const AcGeLineSeg3d& other = lines[j]->m_CenterLine;
            // A gap may be as long as the wall is wide: at width 240, pieces 200 apart unite and
            // pieces 300 apart do not. Both ends must also lie within 10 of the line, which keeps
            // out a parallel wall alongside.
            if (!centre.isParallelTo(other, tol) || centre.distanceTo(other) > width ||
                through.distanceTo(other.startPoint()) > 10.0 || through.distanceTo(other.endPoint()) > 10.0)
                continue;
            Cover(centre, other);
            gone[j] = true;
            index.Remove(j);
            // The increment wraps this to 0, because a longer centre may reach a piece refused
            // before. At width 240, take pieces 0 to 1000, 2300 to 3000 and 1200 to 2100 in that
            // order: the second is 1300 away and refused, the third is absorbed, and on the new
            // pass the second is only 200 away and joins.
            b = static_cast<std::size_t>(-1);
        }
    }
    DropGone(lines, gone);
}

void CWallRecognise::UniteArcs(KxArray<DistArc*>& arcs) {
    std::vector<bool> gone(static_cast<std::size_t>(arcs.length()), false);
    for (const std::vector<int>& group : ByWidth(arcs)) {
        if (group.size() < 2)
            continue;
        for (std::size_t a = 0; a < group.size(); ++a) {
            const int k = group[a];
            if (gone[k])
                continue;
            const AcGeCircArc3d& ref = arcs[k]->m_CenterArc;
            const double h = arcs[k]->m_nWidth / 2.0;
            std::vector<int> same = {k};
            for (std::size_t b = a + 1; b < group.size(); ++b) {
                const int j = group[b];
                const AcGeCircArc3d& arc = arcs[j]->m_CenterArc;
                // Radii must match exactly, while centres may differ by half the width. That
                // distance is measured from the reference arc, not between the other arcs.
                if (!gone[j] && arc.center().distanceTo(ref.center()) <= h && arc.radius() == ref.radius())
                    same.push_back(j);
            }
            if (same.size() < 2 || !(ref.radius() > 0))
                continue;
            // The allowed gap as an angle: width 240 on radius 3000 gives 120 / 3000 = 0.04 rad.
            // The check above keeps the divisor from being zero.
            const double gap = h / ref.radius();
            for (std::size_t p = 0; p < same.size(); ++p) {
                if (gone[same[p]])
                    continue;
                AcGeCircArc3d& first = arcs[same[p]]->m_CenterArc;
                for (std::size_t q = p + 1; q < same.size(); ++q) {
                    if (gone[same[q]])
                        continue;
                    double s = 0, e = 0, s2 = 0, e2 = 0;
                    CArcGeAction::GetSpan(&first, s, e);
                    CArcGeAction::GetSpan(&arcs[same[q]]->m_CenterArc, s2, e2);
                    if (!CArcGeAction::IsUnited(s, e, s2, e2, gap))
                        continue;
                    // Rebuilt from s and e as they stand after IsUnited, keeping the first arc's
                    // centre and radius. The end is capped at a full turn: s = 1 and e = 8 give an
                    // end of about 7.283.
                    first = AcGeCircArc3d(first.center(), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis,
                                          first.radius(), s, std::min(e, s + kTwoPi));
                    gone[same[q]] = true;
                    // The loop's increment brings q back to p + 1, since the longer arc may now
                    // meet one it passed over before.
                    q = p;
                }
            }
        }
    }
    DropGone(arcs, gone);
}

// ------------------------------------------------------------ creation

int CWallRecognise::DrawWalls(int typeCode, const KxArray<DistLine*>& lines, const KxArray<DistArc*>& arcs,
                              bool& registered) {
    std::map<int, WallDrawGroup> groups; // keyed by width, the lines' widths first
    // Keeps the widths by first appearance for the creation below, as the map itself runs by
    // ascending width.
    std::vector<int> order;
    auto group = [&](int width) -> WallDrawGroup& {
        auto [it, added] = groups.try_emplace(width);
        if (added) {
            it->second.m_nWidth = width;
            order.push_back(width);
        }
        return it->second;
    };
    for (const DistLine* line : lines) {
        // No minimum length applies here, unlike in CWallDraw::AddCentre: each line record becomes
        // a wall.
        WallDrawGroup& g = group(line->m_nWidth);
        g.m_arrStart.append(line->m_CenterLine.startPoint());
        g.m_arrEnd.append(line->m_CenterLine.endPoint());
        g.m_arrBulge.append(0.0);
    }
    for (const DistArc* record : arcs) {
        WallDrawGroup& g = group(record->m_nWidth);
        const AcGeCircArc3d& arc = record->m_CenterArc;
        const double sweep = arc.endAng() - arc.startAng();
        // The group already exists by now, so a skipped arc can leave it empty; the check before
        // naming catches that.
        if (!(sweep > 0))
            continue;
        if (sweep >= kTwoPi - 1e-9) {
            const AcGePoint3d c = arc.center();
            // Both halves run from left to right: bulge 1 turns counterclockwise through the
            // bottom, -1 clockwise through the top. Together they are the whole circle, so the
            // arc's own start angle and direction do not matter.
            const AcGePoint3d left(c.x - arc.radius(), c.y, c.z), right(c.x + arc.radius(), c.y, c.z);
            g.m_arrStart.append(left);
            g.m_arrEnd.append(right);
            g.m_arrBulge.append(1.0);
            g.m_arrStart.append(left);
            g.m_arrEnd.append(right);
            g.m_arrBulge.append(-1.0);
            continue;
        }
        // The bulge of the normalised sweep, turned with the arc's normal.
        const double sign = arc.normal().z < 0.0 ? -1.0 : 1.0;
        g.m_arrStart.append(arc.startPoint());
        g.m_arrEnd.append(arc.endPoint());
        g.m_arrBulge.append(sign * std::tan(sweep / 4.0));
    }
    const CString& prefix = CWallTypeSymbol::GetPrefix(typeCode);
    int made = 0;
    for (int width : order) {
        WallDrawGroup& g = groups[width];
        if (g.m_arrStart.isEmpty())
            continue;
        CString name;
        name.Format(L"%s%d", prefix.GetString(), width);
        // Set before the attempt, so that a failed registration also makes Recognise call
        // FinishReg.
        registered = true;
        if (!CWallDraw::Register(g, name, typeCode))
            continue;
        AcArray<AcDbObjectId> ids;
        if (CTransDataManager::Instance()->CreateWall(g.m_arrStart, g.m_arrEnd, g.m_arrBulge, g.m_nComId,
                                                      ids))
            made += g.m_arrStart.length();
        else
            acutPrintf(L"\n生成墙出错，ComID=%d", g.m_nComId);
    }
    return made;
}
