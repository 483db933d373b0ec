/*
 * Turns the centres of wall pairs into index-parallel arrays of start, end and bulge and has the
 * data manager create walls from them. Pairs are collected in groups by width or under one name,
 * and a group's type has to be registered before creation, which takes the registered id. Draw
 * merges the groups of its parameters into one creation with an id per wall; the other drawing
 * methods create group by group under a single id. New walls are then aligned to the axes.
 */
#include "walls/WallDraw.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <unordered_set>

#include "db/AcDbDatabase.h"
#include "ed/CommandLine.h"
#include "gateway/DataAccess.h"
#include "gateway/TransDataManager.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "pairs/EquidistantData.h"
#include "suite/ArxBaseLib/KxAcDbOpenAction.h"
#include "suite/EntityBaseLib/KxAcEntity.h"
#include "suite/LogicKernelLib/CAlignToAxis.h"
#include "walls/WallTypeSymbol.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// A sweep this close to a whole turn is drawn as two halves: one wall
// entity cannot start and end at the same point.
constexpr double kFullTurnSlack = 1e-9;

// The id array is not filled here: Draw adds the ids itself from the count AddCentre returns, and
// creation by group needs none.
void AppendWall(WallDrawGroup& group, const AcGePoint3d& start, const AcGePoint3d& end, double bulge) {
    group.m_arrStart.append(start);
    group.m_arrEnd.append(end);
    group.m_arrBulge.append(bulge);
}

void ReportRegistration(const CString& name, int typeCode) {
    acutPrintf(L"\n注册墙出错，墙名称为:%s, 类型:%d", name.GetString(), typeCode);
}

void ReportCreation(int comId) {
    acutPrintf(L"\n生成墙出错，ComID=%d", comId);
}

void Snap(const AcArray<AcDbObjectId>& ids) {
    if (!ids.isEmpty())
        CAlignToAxis::AlignByAxis(acdbHostApplicationServices()->workingDatabase(), ids);
}

// The pairs of the lists, in order.
template <class Fn>
void ForEachPair(const WallPairList& first, const WallPairList& second, Fn&& fn) {
    for (CEquidistantData* pair : first)
        if (pair)
            fn(pair);
    for (CEquidistantData* pair : second)
        if (pair)
            fn(pair);
}

} // namespace

int CWallDraw::AddCentre(WallDrawGroup& group, const CEquidistantData* pair) {
    if (!pair)
        return 0;
    if (pair->m_eType == CEquidistantData::EQUIDISTANT_ARC) {
        const auto* arc = static_cast<const AcGeCircArc3d*>(pair->GetCenter());
        // The host keeps the sweep in (0, 2pi], so it never runs backwards;
        // its direction in the plan is the normal's.
        const double sweep = arc->endAng() - arc->startAng();
        // Written as a negation so that a NaN sweep is rejected along with zero and negative ones.
        if (!(sweep > 0.0))
            return 0;
        const double sign = arc->normal().z < 0.0 ? -1.0 : 1.0;
        if (sweep >= kTwoPi - kFullTurnSlack) {
            const AcGePoint3d mid = arc->evalPoint(arc->startAng() + sweep / 2.0);
            // A bulge is the tangent of a quarter of the swept angle. Each half covers sweep / 2,
            // hence sweep / 8: a full turn gives tan(pi / 4) = 1 per half, whereas a single wall
            // would need tan(pi / 2), which has no finite value.
            const double bulge = sign * std::tan(sweep / 8.0);
            AppendWall(group, arc->startPoint(), mid, bulge);
            AppendWall(group, mid, arc->endPoint(), bulge);
            return 2;
        }
        AppendWall(group, arc->startPoint(), arc->endPoint(), sign * std::tan(sweep / 4.0));
        return 1;
    }
    const auto* line = static_cast<const AcGeLineSeg3d*>(pair->GetCenter());
    if (!(line->length() > kMinWallLength))
        return 0;
    AppendWall(group, line->startPoint(), line->endPoint(), 0.0);
    return 1;
}

bool CWallDraw::Register(WallDrawGroup& group, const CString& name, int typeCode) {
    int comId = 0;
    // An id of 0 counts as a failure even when the call succeeds, as 0 marks an unregistered
    // group; the group's own id changes only on success.
    if (!CDataAccess::Instance()->RegWall(comId, name, typeCode, group.m_nWidth, 1) || comId == 0) {
        ReportRegistration(name, typeCode);
        return false;
    }
    group.m_nComId = comId;
    return true;
}

int CWallDraw::Create(const WallDrawGroup& group) {
    // A registered group can still be empty, when its centres were all too short or without a
    // sweep.
    if (group.m_arrStart.isEmpty())
        return 0;
    AcArray<AcDbObjectId> ids;
    const int made = CTransDataManager::Instance()->CreateWall(group.m_arrStart, group.m_arrEnd,
                                                               group.m_arrBulge, group.m_nComId, ids);
    if (made == 0)
        ReportCreation(group.m_nComId);
    Snap(ids);
    return made;
}

void CWallDraw::Draw(const AcArray<int>& typeCodes, const KxArray<WallPairList*>& lineArrays,
                     const KxArray<WallPairList*>& arcArrays) {
    WallDrawGroup all;
    const int count = std::min({typeCodes.length(), lineArrays.length(), arcArrays.length()});
    for (int i = 0; i < count; ++i) {
        const int code = typeCodes[i];
        const CString& prefix = CWallTypeSymbol::GetPrefix(code);
        // Groups start afresh with each parameter, so pairs of width 240 under two type codes are
        // registered separately.
        KxArray<WallDrawGroup*> groups;
        const WallPairList empty;
        ForEachPair(lineArrays[i] ? *lineArrays[i] : empty, arcArrays[i] ? *arcArrays[i] : empty,
                    [&](CEquidistantData* pair) {
                        WallDrawGroup* group = nullptr;
                        for (WallDrawGroup* g : groups)
                            if (g->m_nWidth == pair->m_nWidth)
                                group = g;
                        if (!group) {
                            // Held by the smart pointer until registration has succeeded, so the
                            // early return below frees it.
                            auto fresh = std::make_unique<WallDrawGroup>();
                            fresh->m_nWidth = pair->m_nWidth;
                            CString name;
                            name.Format(L"%s%d", prefix.GetString(), pair->m_nWidth);
                            // A later pair of this width tries again.
                            if (!Register(*fresh, name, code))
                                return;
                            group = fresh.release();
                            groups.append(group);
                        }
                        // AddCentre adds 0, 1 or 2 walls and the id is repeated as often, which
                        // keeps m_arrComId parallel to the other arrays; a whole circle adds its
                        // id twice.
                        const int added = AddCentre(*group, pair);
                        for (int k = 0; k < added; ++k)
                            group->m_arrComId.append(group->m_nComId);
                    });
        for (WallDrawGroup* g : groups) {
            all.m_arrStart.append(g->m_arrStart);
            all.m_arrEnd.append(g->m_arrEnd);
            all.m_arrBulge.append(g->m_arrBulge);
            all.m_arrComId.append(g->m_arrComId);
        }
        groups.DeleteAll();
    }
    if (all.m_arrStart.isEmpty())
        return;
    AcArray<AcDbObjectId> ids;
    CTransDataManager::Instance()->CreateWall(all.m_arrStart, all.m_arrEnd, all.m_arrBulge, all.m_arrComId,
                                              ids);
    // The model refuses walls one by one: each type none of whose walls was made is named once.
    std::unordered_set<int> made, reported;
    for (const AcDbObjectId& id : ids) {
        const TKxAcDbOpenAcTion<CKxAcWall> wall(id);
        if (wall)
            made.insert(wall->GetComId());
    }
    // With types 7, 7, 9 requested and walls of type 7 made, 9 alone is printed. The insert into
    // reported succeeds once per id, which prevents repeats.
    for (int comId : all.m_arrComId)
        if (!made.count(comId) && reported.insert(comId).second)
            ReportCreation(comId);
    Snap(ids);
}

// The list may mix straight and arc pairs, since AddCentre goes by each pair's own type.
void CWallDraw::DrawByType(int typeCode, const WallPairList& pairs) {
    DrawByWidth(typeCode, pairs, WallPairList());
}

// Collects before it registers, the reverse of Draw: one id serves the whole group at creation, so
// AddCentre does not need it, and a failed registration is printed once per width.
void CWallDraw::DrawByWidth(int typeCode, const WallPairList& linePairs, const WallPairList& arcPairs) {
    KxArray<WallDrawGroup*> groups;
    ForEachPair(linePairs, arcPairs, [&](CEquidistantData* pair) {
        for (WallDrawGroup* g : groups)
            if (g->m_nWidth == pair->m_nWidth) {
                AddCentre(*g, pair);
                return;
            }
        auto* group = new WallDrawGroup();
        group->m_nWidth = pair->m_nWidth;
        groups.append(group);
        AddCentre(*group, pair);
    });
    const CString& prefix = CWallTypeSymbol::GetPrefix(typeCode);
    for (WallDrawGroup* g : groups) {
        CString name;
        name.Format(L"%s%d", prefix.GetString(), g->m_nWidth);
        if (Register(*g, name, typeCode))
            Create(*g);
    }
    groups.DeleteAll();
}

// The first pair's width goes for the whole group, whatever the widths of the others. A null first
// pair draws nothing, while later null pairs are passed over by AddCentre.
void CWallDraw::DrawByName(int typeCode, const CString& name, const WallPairList& pairs) {
    if (pairs.isEmpty() || !pairs[0])
        return;
    WallDrawGroup group;
    group.m_nWidth = pairs[0]->m_nWidth;
    if (!Register(group, name, typeCode))
        return;
    for (CEquidistantData* pair : pairs)
        AddCentre(group, pair);
    Create(group);
}

// True means that there is nothing of this type to draw; a single record in either list prints the
// message and gives false.
bool CWallDraw::CheckZeroWalls(const WallPairList& first, const WallPairList& second) {
    if (first.isEmpty() && second.isEmpty())
        return true;
    acutPrintf(L"\n绘制0墙出错:不能取得0墙ID!");
    return false;
}
