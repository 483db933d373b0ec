#include "slabs/ScatterTrans.h"

#include <cstdint>
#include <memory>

#include "db/AcDbEntity.h"
#include "db/AcDbPolyline.h"
#include "base/WideFormat.h"
#include "ed/CommandLine.h"
#include "gateway/RegMemberInfo.h"
#include "gateway/TransDataManager.h"
#include "geometry/BoundaryType.h"
#include "services/RecogniseSelSet.h"
#include "services/ResbufList.h"
#include "suite/ArxBaseLib/ArxDbgSelSet.h"
#include "suite/ArxBaseLib/KxFun.h"
#include "suite/BaseClassLib/KxAbandonList.h"
#include "suite/CadBaseLib/GeLoopArea.h"
#include "suite/ComponentServiceLib/ComponentService.h"
#include "suite/LogicKernelLib/CAreaFinderFast.h"
#include "suite/ProjectDataLib/ProjectData.h"

namespace {

// The sides of the outline are drawn in this colour for the user to pick from.
constexpr int kSegmentColour = 1;
constexpr UINT kEdgeFree = 2;
constexpr UINT kEdgeAgainstWall = 1;

void EraseAll(AcDbObjectIdArray& ids) {
    KxFun::ent::Erase(ids);
    ids.removeAll();
}

// Segments a command that a fault abandons leaves behind: the crash guard
// erases them, as their scope would have. Made when the module loads, so
// that the guard knows it before the first command begins.
KxAbandonList<AcDbObjectIdArray> gAbandoned(&EraseAll);
KxAbandonList<AcDbObjectIdArray>& Abandoned() {
    return gAbandoned;
}

// The temporary segments of the outline, erased when the scope ends, by
// whatever way the run leaves.
class TemporarySegments {
public:
    TemporarySegments() : m_key(Abandoned().Push(AcDbObjectIdArray())) {}
    ~TemporarySegments() { Erase(); }
    TemporarySegments(const TemporarySegments&) = delete;
    TemporarySegments& operator=(const TemporarySegments&) = delete;

    // Takes the entity (appended to the drawing, or deleted when it cannot be).
    bool Add(AcDbEntity* entity) {
        AcDbObjectId id;
        if (KxFun::ent::AddToDb(entity, id) != Acad::eOk) {
            delete entity;
            return false;
        }
        Ids().append(id);
        return true;
    }
    const AcDbObjectIdArray& Get() { return Ids(); }
    void Erase() {
        if (!m_key)
            return;
        EraseAll(Ids());
        Abandoned().Remove(m_key);
        m_key = 0;
    }

private:
    AcDbObjectIdArray& Ids() { return *Abandoned().Find(m_key); }
    std::uint64_t m_key;
};

// Draws each side of the outline as a red segment, in vertex order.
bool ShowSides(const AcDbPolyline& outline, TemporarySegments& segments) {
    AcDbVoidPtrArray pieces;
    if (outline.explode(pieces) != Acad::eOk)
        return false;
    bool drawn = pieces.length() == static_cast<int>(outline.numVerts());
    for (void* p : pieces) {
        auto* piece = static_cast<AcDbEntity*>(p);
        if (!drawn) {
            delete piece;
            continue;
        }
        piece->setColorIndex(kSegmentColour);
        drawn = segments.Add(piece);
    }
    return drawn;
}

// The user picks the sides against a wall, until one red segment is among
// the picks or the user gives up. One flag per side: 1 picked, 2 free.
bool PickWallSides(const AcDbObjectIdArray& segments, CUIntArray& kinds) {
    kinds.RemoveAll();
    for (int i = 0; i < segments.length(); ++i)
        kinds.Add(kEdgeFree);
    CResbufList filter;
    filter.AddColorIndex(kSegmentColour);
    for (;;) {
        CRecogniseSelSet picks;
        if (!picks.UserSelObjects(filter.GetList(), L"选择靠墙边:", L"移除靠墙边:"))
            return false;
        bool hit = false;
        for (const AcDbObjectId& id : picks.GetSelIds()) {
            const int side = segments.find(id);
            if (side >= 0) {
                kinds[side] = kEdgeAgainstWall;
                hit = true;
            }
        }
        if (hit)
            return true;
    }
}

} // namespace

AcDbPolyline* CScatterTrans::GetOuterLoop(const AcDbObjectIdArray& ids) {
    CArray<CGeLoopArea> areas;
    if (!CAreaFinderFast().AnalyseAreas_Large(ids, areas, 0) || areas.IsEmpty())
        return nullptr;
    std::unique_ptr<AcDbPolyline> best;
    double bestArea = 0.0;
    for (INT_PTR i = 0; i < areas.GetSize(); ++i) {
        std::unique_ptr<AcDbPolyline> outline(areas[i].GetPoly());
        double area = 0.0;
        if (!outline || outline->getArea(area) != Acad::eOk)
            continue;
        // Strictly larger: of equal areas the one found first stays.
        if (!best || area > bestArea) {
            best = std::move(outline);
            bestArea = area;
        }
    }
    if (best)
        CBoundaryType::StandardizationPolyline(best.get());
    return best.release();
}

bool CScatterTrans::DoTrans(int typeCode) {
    KxFun::cad::ArxDbgSelSet selection;
    if (selection.userSelect() != KxFun::cad::ArxDbgSelSet::kSelected)
        return false;
    const AcDbObjectIdArray ids = selection.asArray();
    if (ids.isEmpty())
        return false;
    std::unique_ptr<AcDbPolyline> outline(GetOuterLoop(ids));
    if (!outline || outline->numVerts() < 2)
        return false;

    CUIntArray kinds;
    {
        TemporarySegments segments;
        if (!ShowSides(*outline, segments))
            return false;
        const bool picked = PickWallSides(segments.Get(), kinds);
        segments.Erase();
        if (!picked) {
            kx::ed::Print(L"\n未指定靠墙边!");
            return false;
        }
    }

    AcArray<AcGePoint3d> points;
    AcArray<double> bulges;
    AcGePoint3d origin;
    outline->getPointAt(0, origin);
    origin.z = 0.0;
    for (unsigned int i = 0; i < outline->numVerts(); ++i) {
        AcGePoint3d p;
        double bulge = 0.0;
        outline->getPointAt(i, p);
        outline->getBulgeAt(i, bulge);
        points.append(AcGePoint3d(p.x - origin.x, p.y - origin.y, 0.0));
        bulges.append(bulge);
    }
    outline.reset();

    CString name;
    if (!CComponentService::Instance()->GetNewVectorName(typeCode, name))
        return false;

    CProjectDbTransaction transaction;
    CRegMemberInfo* reg = CRegMemberInfo::Instance();
    int comId = 0;
    if (!reg->RegGJ_GJInfo(name, typeCode, 1, points, bulges, 1, comId, -1000) || comId <= 0) {
        transaction.Rollback();
        kx::ed::Print(kx::Format(L"\n不能注册构件 %s !", name.GetString()));
        return false;
    }
    // Without its sides the type is not whole: nothing of it may stay.
    if (!reg->SetYTYP_BianInfo(comId, kinds)) {
        transaction.Rollback();
        kx::ed::Print(kx::Format(L"\n不能保存构件 %s 的靠墙边, 未生成构件!", name.GetString()));
        return false;
    }
    reg->FinishReg();
    CTransDataManager::Instance()->BuildOuterCom(origin, comId);
    return true;
}
