/*
 * Turns recognised column records into column entities, sharing one registered section among equal
 * shapes. Records are grouped by name, each group is split into subgroups of one shape, and each
 * subgroup registers the section of its first loop and places it at every member's centre.
 * LoopData carries the measured outline through these steps; for free-form shapes the fitting also
 * writes into it the turn or mirror that leads from the section to that column. The order matters:
 * upright loops first, then fitting, then sorting by size, because the reference loop and the
 * names follow from it.
 */
#include "columns/PillarDrawer.h"

#include <algorithm>
#include <cmath>

#include "columns/PillarData.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbPolyline.h"
#include "ed/CommandLine.h"
#include "gateway/DataAccess.h"
#include "gateway/TransDataManager.h"
#include "ge/AcGePlane.h"
#include "geometry/BoundaryType.h"
#include "mfc/Collections.h"
#include "services/TextData.h"
#include "suite/ArxBaseLib/EntityOper.h"
#include "suite/CadBaseLib/GeoBasicCalc.h"
#include "suite/LogicKernelLib/CAlignToAxis.h"
#include "suite/ProjectDataLib/ProjectData.h"

namespace {

// Angles are measured clockwise seen from above. The clockwise angle that brings a candidate onto
// the reference is also the counter-clockwise one that brings the reference onto the candidate,
// which is why IsFit reuses it unchanged about +Z.
const AcGeVector3d kTurnAxis(0, 0, -1);
constexpr double kSameBulge = 1e-6;
constexpr double kAlreadyTurned = 0.001;

AcGeVector3d Flat(const AcGeVector3d& v) {
    return AcGeVector3d(v.x, v.y, 0);
}

} // namespace

// ------------------------------------------------------------ LoopData

CPillarDrawer::LoopData::LoopData(const CPillarData& record)
    : pRecord(&record), nType(record.m_nType), dAngle(record.m_dAngle), nB(record.m_nB), nH(record.m_nH),
      dR(record.m_dR) {
    const AcDbPolyline* outline = record.m_pPolyline;
    if (!outline)
        return;
    centre = CEntityOper::GetPolylineCenter(outline);
    centre.z = 0;
    double area = 0;
    if (outline->getArea(area) == Acad::eOk)
        dArea = std::fabs(area);
    nVertices = static_cast<int>(outline->numVerts());
    for (int i = 0; i < nVertices; ++i) {
        AcGePoint3d p;
        double bulge = 0;
        outline->getPointAt(static_cast<unsigned int>(i), p);
        outline->getBulgeAt(static_cast<unsigned int>(i), bulge);
        p.z = 0;
        points.append(p);
        bulges.append(bulge);
    }
    // Corners 0 and 2 are opposite, so (0,0) and (400,600) give (200,300). This has to come before
    // the vectors and the transform, which are both taken from the centre.
    if (nType == kBoundaryRectangle && nVertices >= 3)
        centre = AcGePoint3d((points[0].x + points[2].x) / 2, (points[0].y + points[2].y) / 2, 0);
    // The first edge alone decides: its ends must differ by less than 1.0 in x or in y.
    if (nVertices >= 2)
        bUpright = std::fabs(points[0].x - points[1].x) < 1.0 || std::fabs(points[0].y - points[1].y) < 1.0;
    for (const AcGePoint3d& p : points)
        vectors.append(Flat(p - centre));
    // A rectangle's section is registered parallel to the axes, so its angle has to travel as a
    // turn about its own centre. Free-form outlines get their transform in IsFit instead.
    if (nType == kBoundaryRectangle && std::fabs(dAngle) > 1e-6) {
        transform = AcGeMatrix3d::rotation(dAngle, AcGeVector3d::kZAxis, centre);
        bHasTransform = true;
    }
}

// ------------------------------------------------------------ the steps

void CPillarDrawer::CreateLoopDatas(const KxArray<CPillarData*>& records, KxArray<LoopData*>& loops) {
    for (const CPillarData* record : records)
        if (record)
            loops.append(new LoopData(*record));
}

// The first loop of a shape becomes its reference in GeomFit, so a free-form section is taken from
// an upright outline where the shape has one. The partition is stable to keep the record order
// within both halves.
void CPillarDrawer::SortByIsUpright(KxArray<LoopData*>& loops) {
    std::stable_partition(loops.begin(), loops.end(), [](const LoopData* loop) { return loop->bUpright; });
}

// First fit wins. A loop is compared with the founder of each subgroup and not with its other
// members, so small differences cannot add up along a chain. A loop that fits nowhere founds a
// subgroup, hence none is ever empty and [0] is valid.
void CPillarDrawer::GeomFit(KxArray<SubGroup*>& subGroups, const KxArray<LoopData*>& loops) {
    for (LoopData* loop : loops) {
        SubGroup* home = nullptr;
        for (SubGroup* subGroup : subGroups)
            if (IsFit(*(*subGroup)[0], *loop)) {
                home = subGroup;
                break;
            }
        if (!home) {
            home = new SubGroup();
            subGroups.append(home);
        }
        home->append(loop);
    }
}

// Rectangles and circles fit by size alone, whatever their angle. For other outlines a fit also
// stores the candidate's transform; a failed fit leaves it untouched, so the next subgroup can be
// tried.
bool CPillarDrawer::IsFit(LoopData& reference, LoopData& candidate) {
    if (reference.nType != candidate.nType)
        return false;
    switch (reference.nType) {
    case kBoundaryRectangle:
        return std::abs(reference.nB - candidate.nB) < kSizeTolerance &&
               std::abs(reference.nH - candidate.nH) < kSizeTolerance;
    case kBoundaryCircle:
        // Round columns of other radii are other sections, as rectangles of other sizes are.
        return std::fabs(reference.dR - candidate.dR) < kSizeTolerance;
    default:
        break;
    }
    // Cheap tests before the vertex comparison. An outline with fewer than two vertices fits
    // nothing and ends up in a subgroup of its own.
    if (reference.nVertices != candidate.nVertices || reference.nVertices < 2 ||
        std::fabs(reference.dArea - candidate.dArea) > kMaxAreaDifference)
        return false;
    bool turned = false;
    double angle = 0;
    if (IsFitRotated(reference.vectors, &reference.bulges, candidate, AcGeTol(5.0, 0.1), kLengthTolerance,
                     turned, angle)) {
        candidate.bHasTransform = turned;
        candidate.transform = turned ? AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, candidate.centre)
                                     : AcGeMatrix3d::kIdentity;
        return true;
    }
    // Built on first need and kept in the reference, which may meet many candidates.
    if (reference.mirrorVectors.isEmpty())
        GetMirrorVect(reference);
    if (!IsFitRotated(reference.mirrorVectors, nullptr, candidate, AcGeTol(5.0, 0.5), kLengthTolerance,
                      turned, angle))
        return false;
    const AcGePoint3d& c = candidate.centre;
    // The plane stands upright through the centre along y, so x is flipped and y stays: with c.x =
    // 5000, a point at 5200 goes to 4800.
    const AcGePlane plane(AcGePoint3d(c.x, c.y + 1000, 0), c, AcGePoint3d(c.x, c.y + 1000, 100));
    const AcGeMatrix3d mirror = AcGeMatrix3d::mirroring(plane);
    // The mirror acts first and the turn second, because the angle was found against the reference
    // already mirrored.
    candidate.transform = turned ? AcGeMatrix3d::rotation(angle, AcGeVector3d::kZAxis, c) * mirror : mirror;
    candidate.bHasTransform = true;
    return true;
}

// Looks for the vertex shift and turn that lay the candidate over the reference. Both lists must
// run in the same direction, as only the starting vertex is varied. The outputs are set on success
// only.
bool CPillarDrawer::IsFitRotated(const KxArray<AcGeVector3d>& reference,
                                 const AcArray<double>* referenceBulges, const LoopData& candidate,
                                 const AcGeTol& tol, double lengthTol, bool& turned, double& angle) {
    const int n = reference.length();
    if (n == 0 || candidate.vectors.length() != n)
        return false;
    // Compares bulges with the candidate's list shifted by j, wrapping at the end: with n = 6 and
    // j = 4, reference bulge 3 meets candidate bulge 1. Without reference bulges every shift
    // passes.
    auto bulgesFrom = [&](int j) {
        if (!referenceBulges)
            return true;
        for (int i = 0; i < n; ++i)
            if (std::fabs(candidate.bulges[(j + i) % n] - (*referenceBulges)[i]) >= kSameBulge)
                return false;
        return true;
    };
    // Tried first so that an outline equal as it stands gets no transform at all.
    bool same = bulgesFrom(0);
    for (int i = 0; same && i < n; ++i)
        same = candidate.vectors[i].isEqualTo(reference[i], tol);
    if (same) {
        turned = false;
        angle = 0;
        return true;
    }
    const double length = reference[0].length();
    // If vertex 0 already points the reference's way, shift 0 would only repeat the comparison
    // that has just failed.
    const int start = candidate.vectors[0].angleTo(reference[0], kTurnAxis) < kAlreadyTurned ? 1 : 0;
    for (int j = start; j < n; ++j) {
        const AcGeVector3d& v = candidate.vectors[j];
        if (!(std::fabs(v.length() - length) < lengthTol) || !bulgesFrom(j))
            continue;
        // Turning the candidate by a about -Z brings vertex j onto the
        // reference's vertex 0; the others must follow.
        const double a = v.angleTo(reference[0], kTurnAxis);
        bool fits = true;
        // Vertex 0 fits by the choice of angle and the length test, so the check starts at 1.
        // rotateBy changes its object, hence the copy w.
        for (int i = 1; fits && i < n; ++i) {
            AcGeVector3d w = candidate.vectors[(j + i) % n];
            fits = w.rotateBy(a, kTurnAxis).isEqualTo(reference[i], tol);
        }
        if (fits) {
            turned = true;
            angle = a;
            return true;
        }
    }
    return false;
}

void CPillarDrawer::GetMirrorVect(LoopData& reference) {
    reference.mirrorVectors.removeAll();
    const int n = reference.nVertices;
    if (n == 0)
        return;
    const AcGeMatrix3d mirror = KxGeFun::GetMirrorMatrix(reference.centre);
    AcArray<AcGePoint3d> mirrored;
    // Mirroring reverses the running direction; walking the points backwards restores it, as
    // IsFitRotated needs.
    for (int i = n - 1; i >= 0; --i) {
        AcGePoint3d p = mirror * reference.points[i];
        p.z = 0;
        mirrored.append(p);
    }
    // Starts the list at the leftmost vertex, the first one met on equal x.
    int first = 0;
    for (int i = 1; i < n; ++i)
        if (mirrored[i].x < mirrored[first].x)
            first = i;
    for (int i = 0; i < n; ++i)
        reference.mirrorVectors.append(Flat(mirrored[(first + i) % n] - reference.centre));
}

// Largest subgroup first, so that the most frequent shape keeps the plain name. Equal sizes may
// change places: A with 2, B with 2 and C with 5 become C, B, A.
void CPillarDrawer::SortByNum(KxArray<SubGroup*>& subGroups) {
    for (int i = 0; i + 1 < subGroups.length(); ++i) {
        int largest = i;
        for (int k = i + 1; k < subGroups.length(); ++k)
            if (subGroups[k]->length() > subGroups[largest]->length())
                largest = k;
        if (largest != i)
            std::swap(subGroups[i], subGroups[largest]);
    }
}

// Gives the section about the origin, since the centres are passed separately on creation.
// Free-form outlines use the reference's vectors, which are already relative to its centre.
void CPillarDrawer::GetSection(const LoopData& reference, AcArray<AcGePoint3d>& points,
                               AcArray<double>& bulges) {
    points.removeAll();
    bulges.removeAll();
    switch (reference.nType) {
    case kBoundaryRectangle: {
        const double c = reference.nB / 2, d = reference.nH / 2;
        points.append(AcGePoint3d(-c, -d, 0));
        points.append(AcGePoint3d(-c, d, 0));
        points.append(AcGePoint3d(c, d, 0));
        points.append(AcGePoint3d(c, -d, 0));
        bulges.append(0);
        bulges.append(0);
        bulges.append(0);
        bulges.append(0);
        break;
    }
    case kBoundaryCircle: {
        // A radius below 1 would register a section without area.
        const double r = std::max(1, static_cast<int>(reference.dR));
        points.append(AcGePoint3d(0, -r, 0));
        points.append(AcGePoint3d(0, r, 0));
        bulges.append(1.0);
        bulges.append(-1.0);
        break;
    }
    default:
        for (int i = 0; i < reference.vectors.length(); ++i) {
            points.append(AcGePoint3d(reference.vectors[i].x, reference.vectors[i].y, 0));
            bulges.append(reference.bulges[i]);
        }
        break;
    }
}

// ------------------------------------------------------------ creation

int CPillarDrawer::DrawNew(const KxArray<CPillarData*>& records, int defaultCode) {
    return DrawGroups(records, defaultCode, true);
}

int CPillarDrawer::Draw(const KxArray<CPillarData*>& records, int typeCode) {
    return DrawGroups(records, typeCode, false);
}

// Groups by GetName, so records without any name share one group too. Groups are drawn in the
// map's order, not the record order. Returns the number of ids collected.
int CPillarDrawer::DrawGroups(const KxArray<CPillarData*>& records, int code, bool codeFromLabels) {
    CTransDataManager::Instance()->GetPoleDatas();
    CMapStringToPtr groups;
    groups.InitHashTable(10);
    for (CPillarData* record : records) {
        if (!record)
            continue;
        void* found = nullptr;
        if (!groups.Lookup(record->GetName(), found)) {
            found = new KxArray<CPillarData*>();
            groups.SetAt(record->GetName(), found);
        }
        static_cast<KxArray<CPillarData*>*>(found)->append(record);
    }
    AcArray<AcDbObjectId> ids;
    if (!groups.IsEmpty()) {
        // Its scope spans the drawing of all groups and FinishReg, and ends before the pole data
        // is released.
        CProjectDbTransaction transaction;
        for (POSITION at = groups.GetStartPosition(); at;) {
            CString name;
            void* value = nullptr;
            groups.GetNextAssoc(at, name, value);
            auto* group = static_cast<KxArray<CPillarData*>*>(value);
            const CPillarData* first = (*group)[0];
            // The first record's label speaks for the whole group; without one, or when called
            // from Draw, the passed code holds.
            const int typeCode = codeFromLabels && first->m_pTextData ? first->m_pTextData->nGJType : code;
            DrawOneGroupPillarNew(name, *group, typeCode, ids);
            delete group;
        }
        groups.RemoveAll();
        CDataAccess::Instance()->FinishReg();
    }
    CTransDataManager::Instance()->ReleasePoleDatas();
    if (!ids.isEmpty())
        CAlignToAxis::AlignByAxis(acdbHostApplicationServices()->workingDatabase(), ids);
    return ids.length();
}

void CPillarDrawer::DrawOneGroupPillarNew(const CString& name, const KxArray<CPillarData*>& group,
                                          int typeCode, AcArray<AcDbObjectId>& ids) {
    KxArray<LoopData*> loops;
    CreateLoopDatas(group, loops);
    SortByIsUpright(loops);
    KxArray<SubGroup*> subGroups;
    GeomFit(subGroups, loops);
    if (subGroups.length() > 1)
        SortByNum(subGroups);
    for (int k = 0; k < subGroups.length(); ++k) {
        CString subName = name;
        // With three shapes under KZ1 the names are KZ1, KZ1(1) and KZ1(2).
        if (k > 0)
            subName.Format(L"%s(%d)", name.GetString(), k);
        DrawOneSubGroup(*subGroups[k], subName, typeCode, ids);
    }
    // The subgroups only point at loops owned by the loops array, so both arrays are emptied
    // separately.
    subGroups.DeleteAll();
    loops.DeleteAll();
}

void CPillarDrawer::DrawOneSubGroup(const SubGroup& subGroup, const CString& name, int typeCode,
                                    AcArray<AcDbObjectId>& ids) {
    if (subGroup.isEmpty())
        return;
    AcArray<AcGePoint3d> section;
    AcArray<double> bulges;
    GetSection(*subGroup[0], section, bulges);
    int typeId = 0;
    // typeId starts at 0, so a registration that leaves it unset counts as failed as well. Only
    // this subgroup is then skipped; the others are still drawn.
    if (!CDataAccess::Instance()->RegGJInfo(name, typeCode, 1, section, bulges, typeId) || typeId == 0) {
        acutPrintf(L"\n不能注册构件类型: %s ", name.GetString());
        return;
    }
    // Filled in step with the subgroup: index i means the same column in both arrays.
    AcArray<AcGePoint3d> at;
    AcArray<AcGeMatrix3d> matrices;
    for (const LoopData* loop : subGroup) {
        at.append(loop->centre);
        matrices.append(loop->bHasTransform ? loop->transform : AcGeMatrix3d::kIdentity);
    }
    AcArray<AcDbObjectId> made;
    // This call takes no matrices, so the columns are created unturned and each is transformed
    // afterwards.
    if (typeCode == 203) {
        CTransDataManager::Instance()->CreatePole(typeId, at, section, bulges, made, 256);
        // made[i] can be paired with subGroup[i] only when the counts agree; otherwise a turn
        // could reach the wrong column.
        if (made.length() == subGroup.length())
            for (int i = 0; i < made.length(); ++i) {
                if (!subGroup[i]->bHasTransform || !made[i].isValid())
                    continue;
                AcDbEntity* column = nullptr;
                if (acdbOpenAcDbEntity(column, made[i], AcDb::kForWrite) == Acad::eOk) {
                    column->transformBy(subGroup[i]->transform);
                    column->close();
                }
            }
    } else {
        CTransDataManager::Instance()->CreatePole(typeId, at, matrices, made, 256);
    }
    ids.append(made);
}
