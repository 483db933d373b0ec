// The support search of CGirderMultiSection: the columns and walls it reads,
// and the division points of each beam that is to be cut.
#include "beams/GirderMultiSection.h"

#include "beams/GirderPatterns.h"
#include "beams/GirderSymbol.h"
#include "db/AcDbArc.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "gateway/TransDataManager.h"
#include "geometry/ArcGeAction.h"
#include "geometry/BoxIndex.h"
#include "geometry/GeoCompute.h"
#include "geometry/LineGeAction.h"
#include "geometry/SelectionSort.h"
#include "suite/ArxBaseLib/EntityOper.h"
#include "suite/ArxBaseLib/KxAcDbOpenAction.h"
#include "suite/CadBaseLib/GeoBasicCalc.h"
#include "suite/EntityBaseLib/KxAcEntity.h"
#include "suite/LogicKernelLib/GeLineOrArc.h"
#include "suite/LogicKernelLib/VNPubFun.h"
#include "suite/ProjectArxLib/ProjectArx.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A wall closer than this to a beam's direction (either way) carries it not.
constexpr double kWallAngleTol = 0.2617993877991494; // 15 degrees
// Widens the index queries by a hair, so a box that merely touches is not lost to rounding. Each
// hit is tested again with Overlap, so the slack admits nothing by itself.
constexpr double kQuerySlack = 1e-6;
const AcGeTol kCrossTol(1.0, 0.1);
// The component types of the walls that carry beams.
const int kSupportWallTypes[] = {302, 303, 308};

// Drops the height. Walls are compared with beams in plan, and a curve left at its own elevation
// could miss a centre line it crosses in plan.
AcGePoint3d Flat(const AcGePoint3d& p) {
    return AcGePoint3d(p.x, p.y, 0.0);
}

bool Overlap(const AcDbExtents& a, const AcDbExtents& b) {
    return !CGeoBasicCalc::IsOutExtents2d(a, b, 0.0);
}

// Ties a point to its support flag while Sort reorders them, because the caller keeps the two in
// separate arrays.
struct Division {
    AcGePoint3d point;
    bool support = false;
    bool operator==(const Division& o) const { return point == o.point && support == o.support; }
};

} // namespace

CGirderMultiSection::CGirderMultiSection() = default;

CGirderMultiSection::~CGirderMultiSection() {
    Release();
    ReleseWallDatas();
}

// Leaves m_bPillarsLoaded set, so after this call GetPillars returns an empty count instead of
// reading again, and columns no longer act as supports. References handed out by PillarCenter end
// here too.
void CGirderMultiSection::Release() {
    m_arrPillars.DeleteAll();
    m_arrPillarExtents.DeleteAll();
    m_arrPillarCenters.removeAll();
    m_arrCenterDone.clear();
    m_pPillarIndex.reset();
}

// Lines, arcs, their boxes and both indexes go together: an index returns positions into these
// arrays and means nothing without them.
void CGirderMultiSection::ReleseWallDatas() {
    m_arrWallIds.removeAll();
    m_arrWallLines.DeleteAll();
    m_arrWallLineExtents.DeleteAll();
    m_arrWallArcs.DeleteAll();
    m_arrWallArcExtents.DeleteAll();
    m_pWallLineIndex.reset();
    m_pWallArcIndex.reset();
}

// Fills four arrays and the index in step, so position k names the same column in each of them.
// Later calls return the count from the first reading.
int CGirderMultiSection::GetPillars() {
    if (m_bPillarsLoaded)
        return m_arrPillars.length();
    CTransDataManager::Instance()->GetAllPillar(m_arrPillars);
    m_bPillarsLoaded = true;
    std::vector<AcDbExtents> boxes;
    for (const AcDbPolyline* outline : m_arrPillars) {
        auto* e = new AcDbExtents();
        // An outline without a box still takes its slot, with an empty box. Skipping it would
        // shift the positions of all columns after it against m_arrPillars.
        if (outline->getGeomExtents(*e) != Acad::eOk)
            *e = AcDbExtents();
        m_arrPillarExtents.append(e);
        boxes.push_back(*e);
        m_arrPillarCenters.append(AcGePoint3d());
        m_arrCenterDone.push_back(0);
    }
    m_pPillarIndex = std::make_unique<kx::BoxIndex>(boxes);
    return m_arrPillars.length();
}

// Works out a centre on first request and keeps it, since few columns get as far as needing one.
// The index must be below the count returned by GetPillars.
const AcGePoint3d& CGirderMultiSection::PillarCenter(int i) {
    if (!m_arrCenterDone[i]) {
        m_arrPillarCenters[i] = CEntityOper::GetPolylineCenter(m_arrPillars[i]);
        m_arrCenterDone[i] = 1;
    }
    return m_arrPillarCenters[i];
}

// Reads the walls into two groups, straight and curved, each with its own boxes and index. The
// result is the total of both; 0 tells the caller to leave the indexes alone, as they stay null
// when there is no working database.
int CGirderMultiSection::GetJLWalls() {
    ReleseWallDatas();
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db)
        return 0;
    AcArray<int> codes;
    for (int code : kSupportWallTypes)
        codes.append(code);
    VNPubFun::GetObjsOfComtype(db, codes, m_arrWallIds);
    std::vector<AcDbExtents> lineBoxes, arcBoxes;
    for (const AcDbObjectId& id : m_arrWallIds) {
        TKxAcDbOpenAcTion<AcDbEntity> entity(id);
        if (!entity)
            continue;
        AcDbExtents box;
        if (entity->getGeomExtents(box) != Acad::eOk)
            continue;
        // The box is flattened like the curve it belongs to, so box and curve describe the same
        // plan figure.
        box = AcDbExtents(Flat(box.minPoint()), Flat(box.maxPoint()));
        AcGeLineSeg3d* line = nullptr;
        AcGeCircArc3d* arc = nullptr;
        // A wall of the model is one polyline member, its centre the
        // member's begin, end and bulge; plain lines and arcs typed as
        // walls are read as they lie.
        if (const auto* member = CKxAcOneLineEnt::cast(entity.Get())) {
            // The bulge decides the group: a member with a curved centre is stored as an arc, a
            // straight one as a line. A member that yields no curve is passed over.
            const GeLineOrArc curve(Flat(member->GetBeginPoint()), Flat(member->GetEndPoint()),
                                    member->GetBulge());
            if (curve.IsNull())
                continue;
            if (curve.IsArc())
                arc = new AcGeCircArc3d(curve.GetArc());
            else
                line = new AcGeLineSeg3d(curve.GetLine());
        } else if (const auto* l = AcDbLine::cast(entity.Get())) {
            line = new AcGeLineSeg3d(Flat(l->startPoint()), Flat(l->endPoint()));
        } else if (const auto* a = AcDbArc::cast(entity.Get())) {
            arc = CArcGeAction::DbArc2Ge(a);
        } else {
            continue;
        }
        // Curve, stored box and index box are appended in one step. Adding one without the others
        // would make index hits point at the wrong wall.
        if (line) {
            m_arrWallLines.append(line);
            m_arrWallLineExtents.append(new AcDbExtents(box));
            lineBoxes.push_back(box);
        } else if (arc) {
            m_arrWallArcs.append(arc);
            m_arrWallArcExtents.append(new AcDbExtents(box));
            arcBoxes.push_back(box);
        }
    }
    m_pWallLineIndex = std::make_unique<kx::BoxIndex>(lineBoxes);
    m_pWallArcIndex = std::make_unique<kx::BoxIndex>(arcBoxes);
    return m_arrWallLines.length() + m_arrWallArcs.length();
}

// Returns a new box that the caller deletes. It is the box of the centre grown by half the pair
// width: a horizontal centre at y = 0 with width 300 gives y from -150 to 150, so neighbours that
// reach only the beam's edge are found. A beam with neither line nor arc returns the empty box
// before it can be grown.
AcDbExtents* CGirderMultiSection::GetGirderExtents(const GirderData* beam) const {
    auto* e = new AcDbExtents();
    if (beam->m_pLine) {
        e->addPoint(beam->m_pLine->m_CenterLine.startPoint());
        e->addPoint(beam->m_pLine->m_CenterLine.endPoint());
    } else if (beam->m_pArc) {
        *e = CGeoBasicCalc::GetArcExtents(beam->m_pArc->m_CenterArc);
    } else {
        return e;
    }
    const double half = beam->GetPairWidth() / 2.0;
    *e = AcDbExtents(AcGePoint3d(e->minPoint().x - half, e->minPoint().y - half, e->minPoint().z),
                     AcGePoint3d(e->maxPoint().x + half, e->maxPoint().y + half, e->maxPoint().z));
    return e;
}

// The comparison is strict: label width 300 against a pair of 250 fails with widthTol 50 and
// passes with 51. With widthTol 0 no beam is valid, while a negative value skips the test.
void CGirderMultiSection::SetValid(GirderData* beam, int widthTol) {
    beam->m_bValid = widthTol < 0 || std::abs(beam->m_nWidth - beam->GetPairWidth()) < widthTol;
}

// Orders the points by distance from the given point and carries the flags along. This is the
// order along the beam only when that point is an end of its centre; from a middle point both
// sides would be mixed.
void CGirderMultiSection::Sort(AcArray<AcGePoint3d>& points, std::vector<char>& supports,
                               const AcGePoint3d& from) {
    AcArray<Division> d;
    for (int i = 0; i < points.length(); ++i)
        d.append({points[i], supports[i] != 0});
    kx::SelectionSortBy(d, [&](const Division& x) { return x.point.distanceTo(from); });
    for (int i = 0; i < d.length(); ++i) {
        points[i] = d[i].point;
        supports[i] = d[i].support ? 1 : 0;
    }
}

// Works in two passes. The first settles links, names and boxes for the whole list; the second
// collects crossings beam by beam. They cannot be merged, because whether a crossing beam is a
// support depends on its link, and that beam may stand later in the list.
void CGirderMultiSection::GetDivideLineDatas(KxArray<GirderData*>& beams, int widthTol,
                                             KxArray<DivideLineData*>& records) {
    const int n = beams.length();
    std::vector<char> candidate(n, 0);
    KxArray<AcDbExtents*> extents;
    for (int i = 0; i < n; ++i) {
        GirderData* beam = beams[i];
        // Both kinds of label count together: one name label and one section label make a beam to
        // be cut, a single section label does not.
        candidate[i] = beam->m_arrSecSymbols.length() + beam->m_arrSymbols.length() > 1;
        extents.append(GetGirderExtents(beam));
        if (!beam->m_arrSymbols.isEmpty())
            continue;
        // With exactly one section label the choice is clear and it gives link and size. With
        // several, the link is left as it is here.
        if (beam->m_arrSecSymbols.length() == 1) {
            beam->m_pLink = beam->m_arrSecSymbols.first();
            beam->m_nWidth = beam->m_pLink->m_nWidth;
            beam->m_nHeight = beam->m_pLink->m_nHeight;
            SetValid(beam, widthTol);
        }
        // Runs after the link is set, because the name comes from it. A beam without a link is
        // named after its pair width, so 250 gives "*L250".
        if (beam->m_strName.IsEmpty()) {
            if (beam->m_pLink)
                beam->m_strName = beam->m_pLink->GetName();
            else
                beam->m_strName.Format(L"*L%d", beam->GetPairWidth());
        }
    }
    const int pillars = GetPillars();
    const int walls = GetJLWalls();
    if (n == 0 && pillars == 0 && walls == 0) {
        extents.DeleteAll();
        return;
    }
    std::vector<AcDbExtents> boxes;
    for (const AcDbExtents* e : extents)
        boxes.push_back(*e);
    // Built in list order, so a hit j addresses beams and extents alike.
    const kx::BoxIndex beamIndex(boxes);
    std::vector<int> near;
    AcArray<AcGePoint3d> points;
    std::vector<char> supports;
    auto add = [&](const AcGePoint3d& p, bool support) {
        points.append(p);
        supports.push_back(support ? 1 : 0);
    };
    for (int i = 0; i < n; ++i) {
        GirderData* beam = beams[i];
        // Only straight beams are cut. An arc beam can still divide others in the loop below.
        if (!candidate[i] || !beam->m_pLine)
            continue;
        const AcGeLineSeg3d c = beam->m_pLine->m_CenterLine;
        const AcGePoint3d s = c.startPoint(), e = c.endPoint();
        const double w = beam->m_pLine->m_nWidth;
        const AcDbExtents& x = *extents[i];
        points.removeAll();
        supports.clear();

        beamIndex.Near(x, kQuerySlack, near);
        for (int j : near) {
            if (j == i || !Overlap(x, *extents[j]))
                continue;
            const GirderData* other = beams[j];
            const bool support = other->m_pLink && other->m_pLink->m_nType == kx::beams::kFrameBeamType;
            if (other->m_pLine) {
                const AcGeLineSeg3d& o = other->m_pLine->m_CenterLine;
                // The crossing beam is lengthened by this beam's width at both ends. One that
                // stops at the edge of a 300 wide beam ends 150 short of its centre and would
                // otherwise give no crossing. A centre of no length gets a zero vector, as it has
                // no direction to normalise.
                AcGeVector3d dir = o.endPoint() - o.startPoint();
                dir = dir.isZeroLength() ? AcGeVector3d() : dir.normal() * w;
                AcGePoint3d at;
                if (c.intersectWith(AcGeLineSeg3d(o.startPoint() - dir, o.endPoint() + dir), at, kCrossTol))
                    add(at, support);
            } else if (other->m_pArc) {
                int count = 0;
                AcGePoint3d p1, p2;
                // An arc can cross the centre twice, and each crossing becomes a point of its own.
                // Arcs are not lengthened.
                if (other->m_pArc->m_CenterArc.intersectWith(c, count, p1, p2, kCrossTol)) {
                    if (count > 0)
                        add(p1, support);
                    if (count > 1)
                        add(p2, support);
                }
            }
        }

        if (pillars > 0) {
            m_pPillarIndex->Near(x, kQuerySlack, near);
            for (int k : near) {
                if (!Overlap(x, *m_arrPillarExtents[k]))
                    continue;
                // A column that already holds a crossing gives no second point,
                // but the crossing it holds is a support, whatever crosses there.
                bool holds = false;
                // Goes through all points without stopping at the first, since several crossings
                // can lie in one column and each must become a support. The box test spares the
                // costlier outline test.
                for (int p = 0; p < points.length(); ++p)
                    if (CGeoBasicCalc::IsPointInExtents2d(points[p], *m_arrPillarExtents[k], 0.0) &&
                        CKXGeoOpr::Instance()->IsPtIn(m_arrPillars[k], points[p])) {
                        supports[p] = 1;
                        holds = true;
                    }
                if (holds)
                    continue;
                const AcDbLine probe(s, e);
                // Overlapping boxes are not enough: the outline itself must cut the centre line,
                // with neither of them extended. A column beside a slanting beam drops out here.
                AcGePoint3dArray crossings;
                if (probe.intersectWith(m_arrPillars[k], AcDb::kOnBothOperands, crossings) != Acad::eOk ||
                    crossings.isEmpty())
                    continue;
                AcGePoint3d foot;
                // The point is the column centre projected onto the beam, not a crossing with the
                // outline, so a column gives one division instead of one per face.
                if (CGeoCompute::GetProjectionNoExtend(foot, &c, PillarCenter(k)))
                    add(foot, true);
            }
        }

        if (walls > 0) {
            const AcGeVector3d along = e - s;
            m_pWallLineIndex->Near(x, kQuerySlack, near);
            for (int k : near) {
                const AcGeLineSeg3d& wall = *m_arrWallLines[k];
                if (!Overlap(x, *m_arrWallLineExtents[k]))
                    continue;
                const AcGeVector3d dir = wall.endPoint() - wall.startPoint();
                if (dir.isZeroLength() || along.isZeroLength())
                    continue;
                // Walls are drawn either way: the angle between the lines counts.
                const double angle = dir.angleTo(along);
                // Lines at 170 degrees are as close to parallel as lines at 10: the smaller of 170
                // and 10 is below 15, so the wall is skipped.
                if (std::min(angle, std::numbers::pi - angle) < kWallAngleTol)
                    continue;
                AcGePoint3d at;
                if (c.intersectWith(wall, at, kCrossTol))
                    add(at, true);
            }
            m_pWallArcIndex->Near(x, kQuerySlack, near);
            for (int k : near) {
                if (!Overlap(x, *m_arrWallArcExtents[k]))
                    continue;
                int count = 0;
                AcGePoint3d p1, p2;
                if (m_arrWallArcs[k]->intersectWith(c, count, p1, p2, kCrossTol)) {
                    if (count > 0)
                        add(p1, true);
                    if (count > 1)
                        add(p2, true);
                }
            }
        }

        if (points.isEmpty())
            continue;
        // Must come before the end checks, which take the first and last entries as those nearest
        // the start and the end.
        Sort(points, supports, s);
        // A point within one beam width of the start would make a sliver of a span. With width
        // 300, points at 100, 3000 and 5900 on a beam of 6000 become 3000 and 6000: the first is
        // dropped here and the last is moved to the end below.
        if (points.first().distanceTo(s) < w) {
            points.removeAt(0);
            supports.erase(supports.begin());
        }
        // A beam whose only crossing was at its start has nothing left to divide it and gets no
        // record.
        if (points.isEmpty())
            continue;
        if (points.last().distanceTo(e) < w)
            points.last() = e;
        else
            add(e, true);
        // The record copies points and flags, because both arrays are reused for the next beam,
        // but it only refers to the beam, which stays in the caller's list.
        auto* record = new DivideLineData();
        record->m_pData = beam;
        record->m_arrPts = points;
        record->m_arrSupports = supports;
        record->m_ptStart = s;
        records.append(record);
    }
    // The boxes served this call alone, and the walls are read anew next time. The columns stay
    // loaded.
    extents.DeleteAll();
    ReleseWallDatas();
}

// All records are gathered before the first cut, so the crossings come from the uncut beams and
// not from spans appended on the way. Deleting the records leaves the beams untouched.
void CGirderMultiSection::DivideWithSection(KxArray<GirderData*>& beams, double labelDist, int widthTol) {
    KxArray<DivideLineData*> records;
    GetDivideLineDatas(beams, widthTol, records);
    DivideLine(beams, records, labelDist, widthTol);
    records.DeleteAll();
}
