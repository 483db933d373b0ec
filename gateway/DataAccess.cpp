#include "gateway/DataAccess.h"

#include <cwchar>

#include "gateway/RegMemberInfo.h"
#include "suite/ArxBaseLib/ErrorLog.h"
#include "suite/BaseClassLib/KxCommon.h"
#include "suite/ComponentServiceLib/ComponentService.h"
#include "suite/LogicDataLib/LogicData.h"
#include "suite/ProjectDataLib/ProjectData.h"
#include "suite/ProjectDbLib/ProjectDb.h"

CDataAccess* CDataAccess::m_Instance = nullptr;

namespace {

// Leading blanks, a sign and digits, as the catalogue's code texts are read.
int ToInt(const CString& text) {
    return static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
}

// A code found by name counts only when it is above 0.
int PositiveCode(const CString& text, int& code) {
    code = ToInt(text);
    return code > 0 ? 1 : 0;
}

double ToDouble(const CString& text) {
    return std::wcstod(text.GetString(), nullptr);
}

// Rectangles stand on their insertion line for these codes (foundation
// main beams, doors, windows) and hang below it for every other code.
bool StandsOnInsertionLine(int typeCode) {
    return typeCode == 104 || typeCode == 601 || typeCode == 602;
}

// The rebar parameters of a beam type, compared when a type is reused.
const wchar_t* const kBeamParms[] = {MemberParam::LiangParam::strstcj, MemberParam::LiangParam::strxbtcj,
                                     MemberParam::LiangParam::strkj, MemberParam::LiangParam::strcmyj};

} // namespace

CDataAccess* CDataAccess::Instance() {
    if (!m_Instance)
        m_Instance = new CDataAccess();
    return m_Instance;
}

void CDataAccess::Release() {
    delete m_Instance;
    m_Instance = nullptr;
}

CDataAccess::CDataAccess() {
    CMemberType_ListArray::Instance()->GetListArray(m_arrTypeList);
    for (INT_PTR c = 0; c < m_arrTypeList.GetSize(); ++c) {
        const CMemberType_BTypeList* category = m_arrTypeList[c];
        if (!category)
            continue;
        const CString& categoryName = category->GetName();
        // Substring tests in this order: a name with both 柱 and 基础 is a column category.
        if (categoryName.Find(L"柱") >= 0) {
            for (int i = 0; i < category->GetCount(); ++i) {
                m_arrPillarName.Add(category->GetTypeName(i));
                m_arrPillarCode.Add(category->GetTypeCode(i));
            }
        } else if (categoryName.Find(L"基础") >= 0) {
            for (int i = 0; i < category->GetCount(); ++i) {
                if (ToInt(category->GetTypeCode(i)) != 504)
                    continue;
                m_arrFoundCode.Add(category->GetTypeCode(i));
                m_arrFoundName.Add(category->GetTypeName(i));
            }
        } else if (categoryName.Find(L"墙") >= 0) {
            for (int i = 0; i < category->GetCount(); ++i) {
                m_mapWallCode.SetAt(category->GetTypeName(i), category->GetTypeCode(i));
                m_arrWallName.Add(category->GetTypeName(i));
            }
        }
    }
    m_arrTypeList.RemoveAll();
}

CDataAccess::~CDataAccess() = default;

int CDataAccess::GetPillarNames(CStringArray& names) const {
    names.Append(m_arrPillarName);
    names.Append(m_arrFoundName);
    return static_cast<int>(m_arrPillarName.GetSize() + m_arrFoundName.GetSize());
}

int CDataAccess::GetPillarType(CString& code, const CString& name) const {
    for (INT_PTR i = 0; i < m_arrPillarName.GetSize(); ++i)
        if (m_arrPillarName[i].CompareNoCase(name) == 0) {
            code = m_arrPillarCode[i];
            return 1;
        }
    for (INT_PTR i = 0; i < m_arrFoundName.GetSize(); ++i)
        if (m_arrFoundName[i].CompareNoCase(name) == 0) {
            code = m_arrFoundCode[i];
            return 1;
        }
    return 0;
}

int CDataAccess::GetPillarType(int& code, const CString& name) const {
    CString text;
    return GetPillarType(text, name) ? PositiveCode(text, code) : 0;
}

int CDataAccess::GetWallNames(CStringArray& names) const {
    names.Append(m_arrWallName);
    return static_cast<int>(m_arrWallName.GetSize());
}

int CDataAccess::GetWallType(CString& code, const CString& name) const {
    return m_mapWallCode.Lookup(name, code) ? 1 : 0;
}

int CDataAccess::GetWallType(int& code, const CString& name) const {
    CString text;
    return GetWallType(text, name) ? PositiveCode(text, code) : 0;
}

int CDataAccess::RegGJInfo(const CString& name, int typeCode, int /*kind*/, AcArray<AcGePoint3d>& points,
                           AcArray<double>& bulges, int& comId) {
    return CRegMemberInfo::Instance()->RegGJ_GJInfo(name, typeCode, 1, points, bulges, 1, comId, -1000);
}

int CDataAccess::RegGJInfo(const CString& name, int typeCode, int /*kind*/, int width, int height,
                           int& comId) {
    return RegRectangle(name, typeCode, width, height, nullptr, comId);
}

int CDataAccess::RegRectangle(const CString& name, int typeCode, int width, int height,
                              const CArray<CRegMemberInfo::ParmInfo>* parms, int& comId) {
    comId = 0;
    // A zero width would register four collinear points as a section.
    if (width <= 0 || height < 0) {
        CString line;
        line.Format(L"CDataAccess::RegGJInfo: %s of code %d needs a width above 0 and a height of 0 or more, "
                    L"not %d by %d; not registered",
                    name.GetString(), typeCode, width, height);
        KxCls::oth::CErrorLog::Instance()->PrintErrorMsg(line, 1001);
        return 0;
    }
    const double w = width;
    const double h = height == 0 ? 1.0 : static_cast<double>(height);
    const double y = StandsOnInsertionLine(typeCode) ? h : -h;
    AcArray<AcGePoint3d> points;
    points.append(AcGePoint3d(-w / 2, 0, 0));
    points.append(AcGePoint3d(-w / 2, y, 0));
    points.append(AcGePoint3d(w / 2, y, 0));
    points.append(AcGePoint3d(w / 2, 0, 0));
    AcArray<double> bulges;
    for (int i = 0; i < points.length(); ++i)
        bulges.append(0.0);
    return CRegMemberInfo::Instance()->RegGJ_GJInfo(name, typeCode, 1, points, bulges, 1, comId, -1000,
                                                    parms);
}

int CDataAccess::RegGJInfo(const CString& name, int typeCode, int /*kind*/, int width, int height,
                           const CParmList& parms, int& comId) {
    comId = 0;
    // The parameters go with a new type, so that the next registration of
    // the same beam finds it equal.
    CArray<CRegMemberInfo::ParmInfo> kept;
    for (int i = 0; i < parms.GetCount(); ++i)
        kept.Add(CRegMemberInfo::ParmInfo{parms.GetName(i), parms.GetValueAt(i)});
    const int floorId = CVNComponentManager::Instance()->GetCurFloorID();
    CString candidate = name;
    for (int k = 0; k <= kMaxNameSuffix; ++k) {
        if (k > 0)
            candidate.Format(L"%s[%d]", name.GetString(), k);
        int existing = 0;
        CProjectAccess_ComponentsTable components;
        if (!components.FindComponent_ComName(candidate, typeCode, existing, floorId) || existing <= 0)
            return RegRectangle(candidate, typeCode, width, height, &kept, comId);
        if (MatchLiangInfo(candidate, typeCode, width, height, parms, existing)) {
            comId = existing;
            return 1;
        }
    }
    // Bounded, so that a catalogue that answers oddly cannot keep the loop going.
    CString line;
    line.Format(L"CDataAccess::RegGJInfo: %s and %s[1] to %s[%d] are all taken by other types of code %d",
                name.GetString(), name.GetString(), name.GetString(), kMaxNameSuffix, typeCode);
    KxCls::oth::CErrorLog::Instance()->PrintErrorMsg(line, 1001);
    return 0;
}

void CDataAccess::FinishReg() {
    CRegMemberInfo::Instance()->FinishReg();
}

int CDataAccess::RegWall(int& comId, CString name, int typeCode, int thickness, int /*kind*/) {
    CRegMemberInfo::ParmInfo width;
    width.m_strName = CComParmSet_Name::Width;
    width.m_strValue.Format(L"%d", thickness);
    CArray<CRegMemberInfo::ParmInfo> parms;
    parms.Add(width);
    return CRegMemberInfo::Instance()->RegGJ_GJInfo(name, typeCode, 1, parms, comId);
}

int CDataAccess::MatchLiangInfo(CString /*name*/, int /*typeCode*/, int width, int height,
                                const CParmList& parms, int comId) const {
    BOOL vectorMode = FALSE;
    if (!CComponentStore::CheckVectorMode(comId, vectorMode) || !vectorMode)
        return 0;
    if (width == 0 || height == 0)
        return 1;
    CString storedWidth, storedLength;
    if (!CComponentStore::GetComAttribute(comId, CComParmSet_Name::Vector_ParmType, CComParmSet_Name::Width,
                                          storedWidth) ||
        !CComponentStore::GetComAttribute(comId, CComParmSet_Name::Vector_ParmType, CComParmSet_Name::Length,
                                          storedLength))
        return 0;
    if (kxcommon::CompareDbl(width, ToDouble(storedWidth)) != 0 ||
        kxcommon::CompareDbl(height, ToDouble(storedLength)) != 0)
        return 0;
    if (parms.GetCount() == 0)
        return 1;
    for (const wchar_t* parm : kBeamParms) {
        CString stored;
        if (!CComponentStore::GetComAttribute(comId, parm, stored))
            stored.Empty();
        if (stored.CompareNoCase(parms.GetValue(parm)) != 0)
            return 0;
    }
    return 1;
}
