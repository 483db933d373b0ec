/*
 * Enters the types named by a run's labels in the catalogue. Construction fills one name-to-id map
 * per beam group from the current floor; Regist then turns each label's type code into its group
 * and registers name, group and size. The maps only decide whether an undersized label can be left
 * out, and Regist does not add to them.
 */
#include "beams/GirderRegister.h"

#include "ed/CommandLine.h"
#include "gateway/DataAccess.h"
#include "gateway/RegMemberInfo.h"
#include "suite/ComponentServiceLib/ComponentService.h"
#include "suite/ProjectDataLib/ProjectData.h"
#include "suite/ProjectDbLib/ProjectDb.h"

namespace {

// Below this a label's width or height is no size to register.
constexpr int kSmallSize = 10;

} // namespace

CGirderRegister::CGirderRegister() {
    Init();
}

void CGirderRegister::Init() {
    const int floorId = CVNComponentManager::Instance()->GetCurFloorID();
    // Without a floor the maps stay empty and Regist still works, but no undersized label is then
    // found as known.
    if (floorId <= 0) {
        acutPrintf(L"\n运行错误:不能取得当前楼层ID!");
        return;
    }
    for (int g = 0; g < kGroupCount; ++g) {
        KxArray<CComponentService::CComParmInfo*> infos;
        if (!CComponentService::Instance()->GetComponentParmInfo(floorId, kGroups[g], infos))
            continue;
        for (CComponentService::CComParmInfo* info : infos) {
            // A name that occurs twice in a group keeps the last id. The infos are freed here one
            // by one, as the array holds bare pointers.
            m_mapIds[g][info->GetComName().str()] = info->GetComID();
            delete info;
        }
    }
}

int CGirderRegister::GetGroupType(int typeCode) {
    switch (typeCode) {
    case 111:
    case 112:
        return 101;
    case 121:
        return 102;
    case 131:
    case 132:
        return 104;
    case 147:
    case 157:
        return 111;
    default:
        return typeCode;
    }
}

int CGirderRegister::GetGroupIndex(int group) {
    for (int g = 0; g < kGroupCount; ++g)
        if (kGroups[g] == group)
            return g;
    return -1;
}

void CGirderRegister::Regist(const KxArray<GirderSymbol*>& labels) {
    if (labels.isEmpty())
        return;
    CProjectDbTransaction transaction;
    for (GirderSymbol* label : labels) {
        // Sizes of zero or less stop here, so only 1 to 9 reach the small case: 5 x 600 is
        // registered as 1 x 600.
        if (label->m_bSectionOnly || label->m_nWidth <= 0 || label->m_nHeight <= 0)
            continue;
        const int group = GetGroupType(label->m_nType);
        int width = label->m_nWidth, height = label->m_nHeight;
        bool small = false;
        if (width < kSmallSize) {
            width = 1;
            small = true;
        }
        if (height < kSmallSize) {
            height = 1;
            small = true;
        }
        const CString name = label->GetName();
        const int index = GetGroupIndex(group);
        // Only an undersized label is skipped for a known name; a full-sized one is registered
        // again. A group outside kGroups has index -1 and no map to look in.
        if (small && index >= 0 && m_mapIds[index].count(name.str()))
            continue;
        int id = 0;
        if (!CDataAccess::Instance()->RegGJInfo(name, group, 1, width, height, id))
            acutPrintf(L"\n不能注册构件 %s !", name.GetString());
    }
    CRegMemberInfo::Instance()->FinishReg();
}
