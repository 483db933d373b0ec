#include "slabs/BoardDraw.h"

#include "ed/CommandLine.h"
#include "gateway/RegMemberInfo.h"
#include "slabs/BoardRecognise.h"
#include "suite/ArxBaseLib/ArxDbgSelSet.h"
#include "suite/ArxBaseLib/KxAcDbOpenAction.h"
#include "suite/ArxBaseLib/KxFun.h"
#include "suite/BaseOpsLib/KxCast.h"
#include "suite/EntityBaseLib/KxAcEntity.h"
#include "suite/LogicKernelLib/VNPubFun.h"
#include "suite/ProjectDataLib/ProjectData.h"
#include "suite/SlabModelLib/CBanModelExport.h"

namespace {

// An old slab counts as inside a new one when it reaches no more than this past it.
constexpr double kInsideTol = -5.0;

} // namespace

int CBoardDraw::RegisterBoardType(const CString& name, int thickness) {
    CArray<CRegMemberInfo::ParmInfo> parms;
    CRegMemberInfo::ParmInfo thick;
    thick.m_strName = MemberParam::Ban::strBh;
    thick.m_strValue.Format(L"%d", thickness);
    parms.Add(thick);
    int id = 0;
    CRegMemberInfo* reg = CRegMemberInfo::Instance();
    if (!reg->RegGJ_GJInfo(name, kSlabTypeCode, 1, parms, id) || id <= 0) {
        // The slabs of the name are skipped; the user should know which.
        if (m_refused.insert(name).second)
            acutPrintf(L"\n不能注册构件 %s !", name.GetString());
        return 0;
    }
    reg->FinishReg();
    return id;
}

int CBoardDraw::GetBoardTypeByName(const CString& name, int thickness) {
    if (const auto it = m_byName.find(name); it != m_byName.end())
        return it->second;
    const int id = RegisterBoardType(name, thickness);
    if (id > 0)
        m_byName[name] = id;
    return id;
}

int CBoardDraw::GetBoardTypeByThickness(int thickness) {
    int id = 0;
    if (m_byThickness.Lookup(thickness, id))
        return id;
    CString name;
    name.Format(L"XBH%d", thickness);
    id = RegisterBoardType(name, thickness);
    if (id <= 0)
        return 0;
    m_byThickness.SetAt(thickness, id);
    return id;
}

void CBoardDraw::CollectExistingBoards(AcArray<AcDbObjectId>& ids) {
    KxFun::cad::ArxDbgSelSet all;
    if (all.allSelect() != KxFun::cad::ArxDbgSelSet::kSelected)
        return;
    const AcDbObjectIdArray found = all.asArray();
    for (int i = found.length() - 1; i >= 0; --i) {
        TKxAcDbOpenAcTion<CKxAcBan> slab(found[i]);
        if (slab)
            ids.append(found[i]);
    }
}

int CBoardDraw::Draw(KxArray<BoardRegionData*>& boards, int defaultThickness, int comId) {
    AcArray<AcDbObjectId> existing;
    CollectExistingBoards(existing);

    // A name annotated with a thickness anywhere is registered with it, even
    // when an earlier slab of that name has none.
    for (const BoardRegionData* board : boards) {
        const BoardSymbolData* symbol = board->pSymbol.get();
        if (symbol && !symbol->GetName().IsEmpty() && symbol->nThickness > 0)
            GetBoardTypeByName(symbol->GetName(), symbol->nThickness);
    }

    AcArray<AcDbObjectId> made;
    int count = 0;
    for (BoardRegionData* board : boards) {
        const BoardSymbolData* symbol = board->pSymbol.get();
        int thickness = symbol && symbol->nThickness > 0 ? symbol->nThickness : board->nThickness;
        if (thickness < kMinThickness)
            thickness = defaultThickness;
        int type = 0;
        if (symbol && !symbol->GetName().IsEmpty())
            type = GetBoardTypeByName(symbol->GetName(), thickness);
        else
            type = comId > 0 ? comId : GetBoardTypeByThickness(thickness);
        if (!type)
            continue;
        AcDbObjectId id;
        if (!CBanModelExport::CreateBan(type, &board->outline, id))
            continue;
        board->slabId = id;
        made.append(id);
        ++count;
    }

    if (!existing.isEmpty() && !made.isEmpty()) {
        CMapKeyToArray inside;
        VNPubFun::GetObjIn(made, existing, inside, kInsideTol);
        if (KxCast::ToInt(inside.size()) > 0)
            for (const auto& [slab, covered] : inside)
                KxFun::ent::Erase(*covered);
    }
    return count;
}
