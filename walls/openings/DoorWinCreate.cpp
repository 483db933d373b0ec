// Naming, registration and creation of the openings of a run.
#include <cmath>
#include <map>

#include "db/AcDbText.h"
#include "ed/CommandLine.h"
#include "gateway/DataAccess.h"
#include "gateway/TransDataManager.h"
#include "suite/LogicKernelLib/CRepeatCheck.h"
#include "suite/ProjectDataLib/ProjectData.h"
#include "walls/WallExport.h"
#include "walls/openings/DoorWinRecognise.h"

namespace {

int Rounded(double width) {
    return static_cast<int>(width + 0.5);
}

// The position of an opening: the middle of its stretch of the axis.
AcGePoint3d MiddleOf(const DoorWinCandidate& opening) {
    if (const AcGeLineSeg3d* line = opening.Line())
        return line->startPoint() + (line->endPoint() - line->startPoint()) / 2;
    // Whatever is not a line is taken as an arc without a test, so the opening must have a curve.
    // CreateOpenings checks m_pCurve before it calls this.
    const AcGeCircArc3d* arc = opening.Arc();
    // The angles may run across zero, so a negative difference is raised by one turn: from 350 to
    // 10 degrees gives -340, then 20, and the middle lies 10 degrees on from the start point. The
    // rotation is about +Z, so an arc whose normal points down has to turn the other way.
    double sweep = arc->endAng() - arc->startAng();
    if (sweep < 0)
        sweep += kx::openings::kTwoPi;
    AcGePoint3d p = arc->startPoint();
    return p.rotateBy(sweep / 2 * (arc->normal().z < 0 ? -1 : 1), AcGeVector3d::kZAxis, arc->center());
}

void ReportFailed(int failed, const wchar_t* kindName) {
    if (failed > 0 && kindName)
        acutPrintf(L"\n%d个%s未能生成。", failed, kindName);
}

// The type id of a name, registered once per call: 0 when it cannot be had.
int TypeIdOf(std::map<CString, int>& cache, const CString& name, int typeCode, int width, int height) {
    if (name.IsEmpty())
        return 0;
    // The cache is asked before the width is tested, so a name already registered also serves an
    // opening of width 0. The first opening to bring a name fixes the width of its type: M1 at 900
    // followed by M1 at 1000 gives both the type registered with 900.
    const auto it = cache.find(name);
    if (it != cache.end())
        return it->second;
    if (width == 0)
        return 0;
    int id = 0;
    // A failure is not cached, so the next opening with the same name tries the registration
    // again.
    if (!CDataAccess::Instance()->RegGJInfo(name, typeCode, 1, width, height, id) || id == 0)
        return 0;
    cache.emplace(name, id);
    return id;
}

} // namespace

CString CDoorWinRecognise::LabelTypeName(const DoorWinLabel& label) {
    // The text entity wins over m_strRaw when a label has both.
    CString name = label.m_pText ? CString(label.m_pText->textStringConst()) : label.m_strRaw;
    // Spaces go before the length is measured, so they do not use up the limit. Long names that
    // agree in their first kMaxNameLength characters become equal here, and within one creation
    // call they then share a type.
    name.Remove(L' ');
    if (name.GetLength() > kMaxNameLength) {
        acutPrintf(L"\n门窗标注“%s”过长，类型名取前%d个字符。", name.GetString(), kMaxNameLength);
        name = name.Left(kMaxNameLength);
    }
    return name;
}

// Gives each opening a label made from the prefix and its rounded width, one label per width: with
// the prefix M, widths of 900, 899.7 and 1200 make M900 for the first two and M1200 for the last.
// New labels are handed to the labels array. Openings whose width gets no type are deleted and the
// array is closed up in place, so pointers to them must not be kept across this call.
void CDoorWinRecognise::NameBySize(DoorWinLabelArray& labels, DoorWinCandArray& openings, int height,
                                   int typeCode, const CString& prefix) {
    std::map<int, DoorWinLabel*> byWidth; // null: the width could not be registered
    int at = 0;
    for (int i = 0; i < openings.length(); ++i) {
        DoorWinCandidate* opening = openings[i];
        const int width = Rounded(opening->Width());
        auto it = byWidth.find(width);
        if (it == byWidth.end()) {
            CString name;
            name.Format(L"%s%d", prefix.GetString(), width);
            int id = 0;
            DoorWinLabel* label = nullptr;
            if (width > 0 && CDataAccess::Instance()->RegGJInfo(name, typeCode, 1, width, height, id) &&
                id != 0) {
                label = new DoorWinLabel();
                // Every type code other than 601 is marked as a window.
                label->m_nKind = typeCode == 601 ? DoorWinLabel::kDoor : DoorWinLabel::kWindow;
                label->m_info.m_nComId = id;
                label->m_info.m_nComType = typeCode;
                label->m_info.m_strName = name;
                label->m_info.m_dWidth = width;
                label->m_info.m_dHeight = height;
                // With this set, CreateOpenings takes the id from m_info and does not register the
                // name a second time.
                label->m_bRegistered = true;
                label->m_strRaw = name;
                labels.append(label);
            } else
                acutPrintf(L"\n不能注册构件类型: %s ", name.GetString());
            // A failed width is stored too, as null, so it is tried and reported once however many
            // openings share it.
            it = byWidth.emplace(width, label).first;
        }
        if (!it->second) {
            // No type, no opening: an id of 0 never reaches the model.
            delete opening;
            continue;
        }
        opening->m_pLabel = it->second;
        it->second->m_bUsed = true;
        openings[at++] = opening;
    }
    // The slots from at onwards hold pointers that were deleted or moved forward, so they have to
    // drop out of the array.
    openings.setLogicalLength(at);
}

// Creates a model opening for each candidate that has a type, a wall and a curve, and appends the
// ids of those that succeed. Candidates stay in the array whatever the outcome, so its length less
// the count is the number that failed or was skipped.
int CDoorWinRecognise::CreateOpenings(DoorWinCandArray& openings, int typeCode, CreateFn create,
                                      AcArray<AcDbObjectId>& ids, int height, const wchar_t* kindName) {
    int created = 0;
    {
        // The inner block ends the life of this object before failures are reported and before
        // CreateAndCheck starts its repeat check. FinishReg is called while it is still alive.
        CProjectDbTransaction transaction;
        std::map<CString, int> cache;
        for (DoorWinCandidate* opening : openings) {
            int typeId = 0;
            // The type id has three sources: without a label the name comes from the width, such
            // as QD900; a registered label brings its own id; the text of any other label is
            // registered as a name.
            if (!opening->m_pLabel) {
                CString name;
                name.Format(L"QD%d", Rounded(opening->Width()));
                typeId = TypeIdOf(cache, name, typeCode, Rounded(opening->Width()), height);
            } else if (opening->m_pLabel->m_bRegistered)
                typeId = opening->m_pLabel->m_info.m_nComId;
            else
                typeId = TypeIdOf(cache, LabelTypeName(*opening->m_pLabel), typeCode,
                                  Rounded(opening->Width()), height);
            int wallComId = 0;
            // The order matters: the wall pointer is tested before GetComId reads its id, and the
            // curve before MiddleOf uses it below.
            if (typeId == 0 || !opening->m_pWall || !opening->m_pCurve ||
                !CWallExport::GetComId(opening->m_pWall->m_id, wallComId))
                continue;
            AcDbObjectId id;
            if (create(typeId, MiddleOf(*opening), opening->m_pWall->m_id, wallComId, opening->m_direction,
                       id)) {
                ids.append(id);
                ++created;
            }
        }
        CDataAccess::Instance()->FinishReg();
    }
    ReportFailed(openings.length() - created, kindName);
    return created;
}

namespace {

int CreateAndCheck(DoorWinCandArray& openings, int typeCode, CDoorWinRecognise::CreateFn create, int height,
                   int repeatKind, const wchar_t* kindName) {
    // An empty array leaves before a transaction is opened, and no message is printed.
    if (openings.isEmpty())
        return 0;
    AcArray<AcDbObjectId> ids;
    const int created = CDoorWinRecognise::CreateOpenings(openings, typeCode, create, ids, height, kindName);
    // Only the ids made by this call are handed over. The count returned is the number created,
    // whatever the check then does with them.
    if (created > 0)
        CRepeatCheck::CheckDotRepeat(repeatKind, ids, 1, CRepeatCheck::kEraseOlder);
    return created;
}

} // namespace

int CDoorWinRecognise::CreateDoors(DoorWinCandArray& openings) {
    return CreateAndCheck(openings, 601, &CTransDataManager::CreateDoor, 1, CRepeatCheck::kDoor, L"门");
}

int CDoorWinRecognise::CreateWins(DoorWinCandArray& openings) {
    return CreateAndCheck(openings, 602, &CTransDataManager::CreateWin, 1, CRepeatCheck::kWindow, L"窗");
}

// Holes register their types with the caller's height, where doors and windows use 1.
int CDoorWinRecognise::CreateHoles(DoorWinCandArray& openings, int holeHeight) {
    return CreateAndCheck(openings, 603, &CTransDataManager::CreateHole, holeHeight, CRepeatCheck::kHole,
                          L"墙洞");
}

// Follows the same steps as CreateAndCheck but cannot go through it, because a shaped window is
// created from an outline and a list of walls and not from one position and direction.
int CDoorWinRecognise::CreateDiffWins(DiffWinArray& shaped) {
    if (shaped.isEmpty())
        return 0;
    AcArray<AcDbObjectId> ids;
    const int created = CreateDiffWindows(shaped, 602, ids, 1);
    if (created > 0)
        CRepeatCheck::CheckDotRepeat(CRepeatCheck::kWindow, ids, 1, CRepeatCheck::kEraseOlder);
    return created;
}

int CDoorWinRecognise::CreateDiffWindows(DiffWinArray& shaped, int typeCode, AcArray<AcDbObjectId>& ids,
                                         int height) {
    int created = 0;
    {
        CProjectDbTransaction transaction;
        std::map<CString, int> cache;
        for (DiffWinCandidate* window : shaped) {
            if (window->m_arrCurves.isEmpty())
                continue;
            // The first curve alone gives the size: curves of 1000 and 800 without a label are
            // registered as QD1000 with a width of 1000.
            const int length = Rounded(kx::openings::LengthOf(*window->m_arrCurves[0]));
            int typeId = 0;
            if (!window->m_pLabel) {
                CString name;
                name.Format(L"QD%d", length);
                typeId = TypeIdOf(cache, name, typeCode, length, height);
            } else if (window->m_pLabel->m_bRegistered)
                typeId = window->m_pLabel->m_info.m_nComId;
            else
                typeId = TypeIdOf(cache, LabelTypeName(*window->m_pLabel), typeCode, length, height);
            // These must be new for each window, since MakeDiffWinOutline appends to them and has
            // already added the walls when it returns false.
            AcArray<AcGePoint2d> points;
            AcArray<double> first, second;
            AcArray<AcDbObjectId> walls;
            if (typeId == 0 || !MakeDiffWinOutline(*window, points, first, walls, second))
                continue;
            AcDbObjectId id;
            if (CTransDataManager::Creatediff_Win(typeId, points, first, walls, second, id)) {
                ids.append(id);
                ++created;
            }
        }
        CDataAccess::Instance()->FinishReg();
    }
    ReportFailed(shaped.length() - created, L"异形窗");
    return created;
}

// Builds the outline as a path from one far end over the corner to the other. Windows from (50,0)
// to (1000,0) and from (0,50) to (0,800) meet at (0,0) when extended; the two ends 50 away are
// dropped, and the path is (1000,0), (0,0), (0,800).
bool CDoorWinRecognise::MakeDiffWinOutline(const DiffWinCandidate& shaped, AcArray<AcGePoint2d>& points,
                                           AcArray<double>& firstValues, AcArray<AcDbObjectId>& wallIds,
                                           AcArray<double>& secondValues) {
    for (const DoorWinWall* wall : shaped.m_arrWalls) {
        wallIds.append(wall->m_id);
        secondValues.append(wall->m_dThickness);
        if (wall->m_nKind == DoorWinWall::kStraight)
            firstValues.append(0.0);
    }
    if (shaped.m_arrCurves.length() < 2)
        return false;
    AcGePoint3dArray ends;
    CGeEdge edges[2];
    for (int i = 0; i < 2; ++i) {
        const AcGeCurve3d& curve = *shaped.m_arrCurves[i];
        AcGePoint3d s, e;
        if (curve.type() == AcGe::kLineSeg3d) {
            s = static_cast<const AcGeLineSeg3d&>(curve).startPoint();
            e = static_cast<const AcGeLineSeg3d&>(curve).endPoint();
        } else {
            s = static_cast<const AcGeCircArc3d&>(curve).startPoint();
            e = static_cast<const AcGeCircArc3d&>(curve).endPoint();
        }
        ends.append(s);
        ends.append(e);
        // Only the two end points are passed on, so the curvature of an arc plays no part in
        // finding the corner.
        edges[i].Set(s, e);
    }
    AcGePoint3dArray crossings;
    // Both edges are extended because the windows may stop short of the corner. Edges that do not
    // meet even then, such as parallel ones, give no outline.
    if (edges[0].IntersectExtend(edges[1], CGeEdge::kExtendBoth, CGeEdge::kExtendBoth, crossings) == 0 ||
        crossings.isEmpty())
        return false;
    const AcGePoint3d corner = crossings[0];
    AcGePoint3dArray rest;
    // An end less than 100 from the corner counts as the corner itself, which takes its place in
    // the path.
    for (const AcGePoint3d& p : ends)
        if (p.distanceTo(corner) >= 100)
            rest.append(p);
    if (rest.length() < 2)
        return false;
    AcArray<AcGePoint3d> path;
    path.append(rest[0]);
    path.append(corner);
    path.append(rest[1]);
    for (const AcGePoint3d& p : path) {
        bool repeat = false;
        // A point equal to one already in the outline is left out, so the path can come out
        // shorter than three points.
        for (const AcGePoint2d& q : points)
            if (AcGePoint2d(p.x, p.y).isEqualTo(q))
                repeat = true;
        if (!repeat)
            points.append(AcGePoint2d(p.x, p.y));
    }
    return true;
}
