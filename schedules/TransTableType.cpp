/*
 * Holds what table types share: column meanings read from a menu, and the replacement of
 * foundation words by an elevation. SetMenuID pairs the menu items with expressions, and the
 * dialog started by Execute links columns by them. The word list is static, filled by the first
 * type constructed and shared by all.
 */
#include "schedules/TransTableType.h"

#include <memory>

#include "app/ModuleResources.h"
#include "ed/Documents.h"
#include "mfc/CMenu.h"
#include "schedules/TransTableCommonDlg.h"
#include "suite/DatasetLib/NModelDataSet.h"
#include "suite/ProjectDbLib/ProjectDb.h"

CStringArray ITransTableType::m_sStrBgReplace;

namespace kx::schedules {
// A null handle selects the module's own resources. Push and pop pair up through the object's
// lifetime, so scopes have to end in reverse order.
ResourceScope::ResourceScope(HINSTANCE handle) {
    acDocManager->pushResourceHandle(handle ? handle : kx::app::ModuleResourceHandle());
}
ResourceScope::~ResourceScope() {
    acDocManager->popResourceHandle();
}
} // namespace kx::schedules

ITransTableType::ITransTableType() {
    SetJcBgReplaceString();
}

bool ITransTableType::GetTableDatas(KxArray<CStringArray*>&, bool) {
    return false;
}

void ITransTableType::OnSetMenuClick(const void*) {}

void ITransTableType::SetJcBgReplaceString() {
    // Longest first, so that the longer word is replaced whole.
    if (m_sStrBgReplace.IsEmpty()) {
        m_sStrBgReplace.Add(L"基础顶面");
        m_sStrBgReplace.Add(L"基础顶");
        m_sStrBgReplace.Add(L"基础面");
    }
}

// The value in row 1 is divided by 1000: -1500 turns "基础顶面" into "-1.500". The loop stops at the
// first word found. Once a floor exists, spaces are removed even when no word occurs.
void ITransTableType::ReplaceJcBgString(CString& text) {
    std::unique_ptr<CQueryDataSet> floors(CProjectAccess_FloorTable::GetSortDataSet());
    // No floor to take the elevation from: nothing is replaced.
    if (!floors || floors->GetRowCount() < 1)
        return;
    CString elevation;
    elevation.Format(L"%.3f", floors->GetFieldDouble(L"ldmbg", 1) / 1000.0);
    text.Remove(L' ');
    for (INT_PTR i = 0; i < m_sStrBgReplace.GetSize(); ++i)
        if (text.Replace(m_sStrBgReplace[i], elevation) > 0)
            break;
}

bool ITransTableType::SetMenuID(HINSTANCE hRes, unsigned int menuId, TableParams& params) {
    if (!CreateRegrexParams())
        return false;
    m_hMenuRes = hRes;
    const kx::schedules::ResourceScope resources(hRes);
    CMenu menu;
    if (!menu.LoadMenu(menuId))
        return false;
    CString title;
    menu.GetMenuString(0, title, MF_BYPOSITION);
    if (!title.IsEmpty())
        m_strTableName.Format(L"转化%s", title.GetString());
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return false;
    const int n = static_cast<int>(popup->GetMenuItemCount());
    // Expressions pair with menu items by position, so fewer expressions than items fail, and the
    // menu needs at least one meaning besides the none entry.
    if (n < 2 || m_strRegexArr.GetSize() < n)
        return false;
    params.nMenuID = static_cast<int>(menuId);
    params.nNoneID = static_cast<int>(popup->GetMenuItemID(0));
    // Without this a second call would append its items behind the old ones.
    if (!params.strItemNames.IsEmpty()) {
        params.strItemNames.RemoveAll();
        params.nItemIDs.removeAll();
        params.strItemRegexes.RemoveAll();
        params.nItemUsed.removeAll();
    }
    for (int i = 0; i < n; ++i) {
        CString text;
        popup->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        params.strItemNames.Add(text);
        params.nItemIDs.append(static_cast<int>(popup->GetMenuItemID(i)));
        params.strItemRegexes.Add(m_strRegexArr[i]);
    }
    return true;
}

// The dialog takes the type over and deletes it, so the caller's pointer is cleared. The resource
// scope is declared first and therefore outlives the dialog.
void CTransTableExecute::Execute(ITransTableType*& type) {
    const kx::schedules::ResourceScope resources(nullptr);
    CTransTableCommonDlg dialog(nullptr);
    dialog.SetTableType(type);
    type = nullptr;
    dialog.DoModal();
}
