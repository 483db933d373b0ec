#include "gateway/RegMemberInfo.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <exception>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "suite/ArxBaseLib/ErrorLog.h"
#include "suite/BaseClassLib/KxCommon.h"
#include "suite/CadBaseLib/GeLoopArea.h"
#include "suite/LogicDataLib/LogicData.h"
#include "suite/ProjectDbLib/ProjectDb.h"
#include "suite/ProjectDbLib/ProjectStore.h"
#include "suite/ProjectDbLib/SqliteDb.h"

using kx::suite::ProjectStore;
using kx::suite::StoreTransaction;

namespace {

// Outlines smaller than this (square drawing units) enclose nothing.
constexpr double kMinSectionArea = 1e-6;
constexpr double kPi = std::numbers::pi;

// Section coordinates and bulges equal as stored (written as doubles).
bool Near(double a, double b) {
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::max(std::fabs(a), std::fabs(b)));
}

bool IsBlank(const CString& text) {
    CString trimmed = text;
    trimmed.Trim();
    return trimmed.IsEmpty();
}

// The batch's level is told by a row of a temporary table written inside
// it: a rollback below the level takes the row along, and a level opened
// later at the same depth does not bring it back. Temporary tables live with
// the connection and never reach the project file.
namespace batch_mark {

bool Write(ProjectStore& store, std::int64_t token) {
    try {
        kx::suite::sql::Connection& db = store.Connection();
        db.Execute("CREATE TEMP TABLE IF NOT EXISTS kx_reg_batch (token INTEGER PRIMARY KEY)");
        db.Prepare("INSERT INTO temp.kx_reg_batch (token) VALUES (?1)").Bind(1, token).Run();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool Present(ProjectStore& store, std::int64_t token) {
    try {
        return store.Connection()
            .Prepare("SELECT 1 FROM temp.kx_reg_batch WHERE token = ?1")
            .Bind(1, token)
            .Step();
    } catch (const std::exception&) {
        return false; // no table: it went with a rolled-back level
    }
}

void Erase(ProjectStore& store, std::int64_t token) {
    try {
        store.Connection().Prepare("DELETE FROM temp.kx_reg_batch WHERE token = ?1").Bind(1, token).Run();
    } catch (const std::exception&) {
    }
}

} // namespace batch_mark

// Codes of the room registration.
constexpr int kRoomCode = 701;
constexpr int kFinishFloor = 702;
constexpr int kFinishSkirting = 703;
constexpr int kFinishWall = 704;
constexpr int kFinishDado = 706;
constexpr int kFinishCeiling = 710;
// Edge kinds of an outline's sides.
constexpr UINT kEdgeAgainstWall = 1;
constexpr UINT kEdgeFree = 2;

// No finish (0), or a type of the finish's code in the project.
bool IsFinishOf(int finishId, int code) {
    if (finishId == 0)
        return true;
    int floorId = 0, finishCode = 0;
    CString finishName;
    return finishId > 0 &&
           CProjectAccess_ComponentsTable::GetComponent(finishId, floorId, finishCode, finishName) &&
           finishCode == code;
}

// The box of the section, else the width and height parameters.
void SizeOf(const ProjectStore& store, int comId, double& width, double& height) {
    width = height = 0.0;
    const std::vector<kx::suite::SectionVertex> section = store.Section(comId);
    if (!section.empty()) {
        AcArray<AcGePoint3d> points;
        AcArray<double> bulges;
        for (const kx::suite::SectionVertex& v : section) {
            points.append(AcGePoint3d(v.x, v.y, v.z));
            bulges.append(v.bulge);
        }
        AcGePoint3d low, high;
        if (CGeLoopArea(points, bulges).GetBounds(low, high)) {
            width = high.x - low.x;
            height = high.y - low.y;
            return;
        }
    }
    auto number = [&](const wchar_t* name) {
        const auto text = store.Attribute(comId, name);
        if (!text || !kxcommon::IsNumeric(CString(text->c_str())))
            return 0.0;
        const double value = std::wcstod(text->c_str(), nullptr);
        return std::isfinite(value) ? value : 0.0;
    };
    width = number(CComParmSet_Name::Width);
    height = number(CComParmSet_Name::Height);
}

} // namespace

bool CRegMemberInfo::IsBatchOpen() const {
    const auto store = m_batchStore.lock();
    return store && store == ProjectStore::Current() && m_batchDepth > 0 && store->Depth() >= m_batchDepth &&
           batch_mark::Present(*store, m_batchToken);
}

void CRegMemberInfo::Forget() {
    m_batchStore.reset();
    m_batchDepth = 0;
    m_batchToken = 0;
}

bool CRegMemberInfo::EnterBatch(const std::shared_ptr<ProjectStore>& store) {
    if (IsBatchOpen())
        return true;
    Forget();
    // Outside a transaction there is nothing to keep the batch in: an open
    // level of our own would swallow every later change of the project.
    if (store->Depth() == 0)
        return true;
    static std::int64_t lastToken = 0;
    const std::int64_t token = ++lastToken;
    const int depth = store->Begin();
    if (depth == 0)
        return false;
    if (!batch_mark::Write(*store, token)) {
        store->Rollback();
        return false;
    }
    m_batchStore = store;
    m_batchDepth = depth;
    m_batchToken = token;
    return true;
}

void CRegMemberInfo::FinishReg() {
    if (!IsBatchOpen()) {
        Forget();
        return;
    }
    const auto store = m_batchStore.lock();
    if (store->Depth() != m_batchDepth) {
        // A level opened inside the batch is still open: ending the batch
        // now would end that level instead.
        KxCls::oth::CErrorLog::Instance()->PrintErrorMsg(
            L"CRegMemberInfo::FinishReg: a project change begun inside the batch is still open", 1001);
        return;
    }
    batch_mark::Erase(*store, m_batchToken);
    if (!store->Commit())
        KxCls::oth::CErrorLog::Instance()->PrintErrorMsg(
            CString(L"CRegMemberInfo::FinishReg: ") + CString(store->LastError().c_str()), 1001);
    Forget();
}

template <class Define>
int CRegMemberInfo::Register(const CString& name, int typeCode, int& comId, const Definition& wanted,
                             Define&& define) {
    comId = 0;
    const auto store = ProjectStore::Current();
    const int floorId = CVNComponentManager::Instance()->GetCurFloorID();
    if (!store || floorId <= 0 || IsBlank(name) || typeCode <= 0)
        return 0;
    int existing = 0;
    if (CProjectAccess_ComponentsTable::FindComponent_ComName(name, typeCode, existing, floorId) &&
        existing > 0) {
        // The same type asked for again (a conversion run once more) is that
        // type; under the name of another definition nothing is registered,
        // so that no member takes a type of the wrong size.
        if (IsDefinedAs(*store, existing, wanted)) {
            comId = existing;
            return 1;
        }
        CString line;
        line.Format(L"CRegMemberInfo::RegGJ_GJInfo: %s of code %d is a type of another definition on this "
                    L"floor; not registered",
                    name.GetString(), typeCode);
        KxCls::oth::CErrorLog::Instance()->PrintErrorMsg(line, 1001);
        return 0;
    }
    if (!EnterBatch(store))
        return 0;
    // One type is all or nothing: a failed step leaves no half-made type.
    StoreTransaction one(store);
    if (!one.IsOpen())
        return 0;
    const int id = CProjectAccess_ComponentsTable::AddComponent(floorId, typeCode, name,
                                                                wanted.vectorMode ? TRUE : FALSE);
    if (id <= 0 || !define(id) || !one.Commit())
        return 0;
    comId = id;
    return 1;
}

bool CRegMemberInfo::IsDefinedAs(const ProjectStore& store, int comId, const Definition& wanted) {
    const auto row = store.Component(comId);
    if (!row || row->vectorMode != wanted.vectorMode)
        return false;
    if (wanted.vectorMode) {
        const std::vector<kx::suite::SectionVertex> section = store.Section(comId);
        if (section.size() != wanted.outline.size())
            return false;
        for (std::size_t i = 0; i < section.size(); ++i) {
            const kx::suite::SectionVertex &a = section[i], &b = wanted.outline[i];
            if (!Near(a.x, b.x) || !Near(a.y, b.y) || !Near(a.z, b.z) || !Near(a.bulge, b.bulge))
                return false;
        }
    }
    // The parameters of the type's own kind (the section's box is the
    // section's): the same names with the same values.
    std::map<std::wstring, std::wstring> stored, asked;
    for (const kx::suite::AttributeRow& a : store.Attributes(comId))
        if (a.type == CComParmSet_Name::Common_ParmType)
            stored[a.name] = a.value;
    if (wanted.parms)
        for (INT_PTR i = 0; i < wanted.parms->GetSize(); ++i)
            asked[(*wanted.parms)[i].m_strName.GetString()] = (*wanted.parms)[i].m_strValue.GetString();
    return stored == asked;
}

bool CRegMemberInfo::StoreParms(int comId, const CArray<ParmInfo>* parms) {
    if (!parms)
        return true;
    for (INT_PTR i = 0; i < parms->GetSize(); ++i)
        if (!CComponentStore::SetComAttribute(comId, CComParmSet_Name::Common_ParmType, (*parms)[i].m_strName,
                                              (*parms)[i].m_strValue))
            return false;
    return true;
}

bool CRegMemberInfo::HasBlankName(const CArray<ParmInfo>* parms) {
    if (parms)
        for (INT_PTR i = 0; i < parms->GetSize(); ++i)
            if (IsBlank((*parms)[i].m_strName))
                return true;
    return false;
}

int CRegMemberInfo::RegGJ_GJInfo(const CString& name, int typeCode, int /*kind*/,
                                 const AcArray<AcGePoint3d>& points, const AcArray<double>& bulges,
                                 int /*mode*/, int& comId, int /*reserved*/, const CArray<ParmInfo>* parms) {
    comId = 0;
    if (points.length() < 2 || bulges.length() != points.length() || HasBlankName(parms))
        return 0;
    std::vector<kx::suite::SectionVertex> outline;
    for (int i = 0; i < points.length(); ++i) {
        const AcGePoint3d& p = points[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || !std::isfinite(bulges[i]))
            return 0;
        outline.push_back({p.x, p.y, p.z, bulges[i]});
    }
    AcGePoint3d low, high;
    double cx = 0, cy = 0, r = 0;
    if (kx::suite::IsRoundSection(outline, cx, cy, r)) {
        // Drawn as given, this outline encloses nothing: it stands for its circle.
        if (!(kPi * r * r > kMinSectionArea))
            return 0;
        low.set(cx - r, cy - r, 0);
        high.set(cx + r, cy + r, 0);
    } else {
        const CGeLoopArea loop(points, bulges);
        if (!(loop.GetArea() > kMinSectionArea) || !loop.GetBounds(low, high))
            return 0;
    }
    return Register(name, typeCode, comId, Definition{true, outline, parms}, [&](int id) {
        return CComponentStore::SetSection(id, outline) &&
               CComponentStore::SetComAttribute(id, CComParmSet_Name::Vector_ParmType,
                                                CComParmSet_Name::Width, kxcommon::CStr(high.x - low.x)) &&
               CComponentStore::SetComAttribute(id, CComParmSet_Name::Vector_ParmType,
                                                CComParmSet_Name::Length, kxcommon::CStr(high.y - low.y)) &&
               StoreParms(id, parms);
    });
}

int CRegMemberInfo::RegGJ_GJInfo(const CString& name, int typeCode, int /*kind*/,
                                 const CArray<ParmInfo>& parms, int& comId) {
    comId = 0;
    if (HasBlankName(&parms))
        return 0;
    return Register(name, typeCode, comId, Definition{false, {}, &parms},
                    [&](int id) { return StoreParms(id, &parms); });
}

int CRegMemberInfo::RegGJ_FJ(const CString& name, int wallConcrete, int wallBrick, int wallOther,
                             int floorFinish, int ceiling, int dado, int skirting, int& roomId) {
    roomId = 0;
    const std::pair<int, int> finishes[] = {
        {wallConcrete, kFinishWall}, {wallBrick, kFinishWall},  {wallOther, kFinishWall},
        {floorFinish, kFinishFloor}, {ceiling, kFinishCeiling}, {dado, kFinishDado},
        {skirting, kFinishSkirting},
    };
    for (const auto& [id, code] : finishes)
        if (!IsFinishOf(id, code))
            return 0;
    const kx::suite::RoomFinishes f{wallConcrete, wallBrick, wallOther, floorFinish, ceiling, dado, skirting};
    return Register(name, kRoomCode, roomId, Definition{},
                    [&](int id) { return CComponentStore::SetRoomFinishes(id, f) != FALSE; });
}

int CRegMemberInfo::RegGJ_FJ(const CString& name, int wallSlot, int wall, int floorFinish, int ceiling,
                             int dado, int skirting, int& roomId) {
    roomId = 0;
    int walls[3] = {0, 0, 0};
    if (wallSlot < kWallConcrete || wallSlot > kWallOther)
        return 0;
    walls[wallSlot] = wall;
    return RegGJ_FJ(name, walls[0], walls[1], walls[2], floorFinish, ceiling, dado, skirting, roomId);
}

int CRegMemberInfo::SetYTYP_BianInfo(int comId, const CUIntArray& kinds) {
    const auto store = ProjectStore::Current();
    if (!store || comId <= 0 || kinds.IsEmpty())
        return 0;
    for (UINT kind : kinds)
        if (kind != kEdgeAgainstWall && kind != kEdgeFree)
            return 0;
    if (static_cast<INT_PTR>(CComponentStore::GetSection(comId).size()) != kinds.GetSize())
        return 0;
    if (!EnterBatch(store))
        return 0;
    return CComponentStore::SetEdgeKinds(comId, kinds) ? 1 : 0;
}

void CRegMemberInfo::GetMCInfoArray(CArray<GJInfo>& infos) const {
    infos.RemoveAll();
    const auto store = ProjectStore::Current();
    if (!store)
        return;
    std::vector<kx::suite::ComponentRow> rows;
    for (const kx::suite::FloorRow& floor : store->Floors())
        for (kx::suite::ComponentRow& row : store->Components(floor.id, 0))
            rows.push_back(std::move(row));
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    for (const kx::suite::ComponentRow& row : rows) {
        GJInfo info;
        info.m_nComId = row.id;
        info.m_nComType = row.code;
        info.m_strName = CString(row.name.c_str());
        SizeOf(*store, row.id, info.m_dWidth, info.m_dHeight);
        infos.Add(info);
    }
}
