#include "schedules/ListBoxHeadCtrl.h"

#include <algorithm>

#include "app/ModuleResources.h"
#include "ed/Wildcard.h"
#include "mfc/CMenu.h"
#include "schedules/TableHeadCtrl.h"

namespace kx::schedules {

namespace {
// How much taller than its natural height the header is laid out.
constexpr int kExtraHeight = 10;

bool InRange(int meaning) {
    return meaning >= 0 && meaning < kZxbMeaningCount;
}
} // namespace

const CString& ZxbColumnName(int meaning) {
    static const CString names[kZxbMeaningCount] = {L"-- 无 --", L"房间名称", L"楼地面", L"墙面", L"天棚"};
    static const CString none;
    return InRange(meaning) ? names[meaning] : none;
}

const CString& ZxbColumnWildcard(int meaning) {
    static const CString wildcards[kZxbMeaningCount] = {L"", L"*房*,*间*,*库*,*室*,*厅*,*阳台*", L"*楼*",
                                                        L"*墙*", L"*棚*,*顶*"};
    static const CString none;
    return InRange(meaning) ? wildcards[meaning] : none;
}

int ZxbMeaningOf(const CString& text, const bool inUse[kZxbMeaningCount]) {
    for (int m = kZxbRoom; m < kZxbMeaningCount; ++m)
        if (!inUse[m] && kx::ed::WcMatch(text.str(), ZxbColumnWildcard(m).str()))
            return m;
    return kZxbNone;
}

} // namespace kx::schedules

using namespace kx::schedules;

BEGIN_MESSAGE_MAP(CListBoxHeadCtrl, CHeaderCtrl)
ON_WM_LBUTTONDOWN()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

int CListBoxHeadCtrl::MeaningOfCommand(UINT id) {
    if (id >= kCmdFirst && id <= kCmdLast)
        return static_cast<int>(id - kCmdFirst);
    // The ceiling item of menu 224 carries this id, not 32772.
    if (id == kCmdCeiling)
        return kZxbCeiling;
    return -1;
}

bool CListBoxHeadCtrl::IsMeaningInUse(int meaning) const {
    return meaning > kZxbNone && meaning < kZxbMeaningCount && m_bInUse[meaning];
}

int CListBoxHeadCtrl::GetColumnMeaning(int column) const {
    return column >= 0 && column < m_nColumnMeanings.length() ? m_nColumnMeanings[column] : kZxbNone;
}

void CListBoxHeadCtrl::SetColumnMeaning(int column, int meaning) {
    if (column < 0 || column >= m_nColumnMeanings.length() || meaning < 0 || meaning >= kZxbMeaningCount)
        return;
    const int old = m_nColumnMeanings[column];
    if (old == meaning)
        return;
    m_bInUse[old] = false;
    m_bInUse[meaning] = meaning != kZxbNone;
    m_nColumnMeanings[column] = meaning;
    if (m_pChangedFun)
        m_pChangedFun(column, old, meaning);
    if (m_hWnd)
        Invalidate();
}

bool CListBoxHeadCtrl::IsCommandEnabled(int column, UINT id) const {
    if (id == kCmdNothing)
        return GetColumnMeaning(column) != kZxbNone;
    const int meaning = MeaningOfCommand(id);
    if (meaning < 0)
        return false;
    return !IsMeaningInUse(meaning);
}

bool CListBoxHeadCtrl::TakeMenuShown() {
    const bool shown = m_bMenuShown;
    m_bMenuShown = false;
    return shown;
}

LRESULT CListBoxHeadCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case HDM_INSERTITEMW: {
        const LRESULT at = CHeaderCtrl::DefWindowProc(message, wParam, lParam);
        if (at >= 0)
            m_nColumnMeanings.insertAt(std::min(static_cast<int>(at), m_nColumnMeanings.length()), kZxbNone);
        return at;
    }
    case HDM_DELETEITEM: {
        const LRESULT ok = CHeaderCtrl::DefWindowProc(message, wParam, lParam);
        const int index = static_cast<int>(wParam);
        if (ok && index >= 0 && index < m_nColumnMeanings.length()) {
            m_bInUse[m_nColumnMeanings[index]] = false;
            m_nColumnMeanings.removeAt(index);
        }
        return ok;
    }
    case HDM_LAYOUT: {
        const LRESULT ok = CHeaderCtrl::DefWindowProc(message, wParam, lParam);
        auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
        if (ok && layout && layout->pwpos && layout->prc) {
            m_nDefaultHeight = layout->pwpos->cy;
            layout->pwpos->cy += kExtraHeight;
            layout->prc->top += kExtraHeight;
        }
        return ok;
    }
    default:
        return CHeaderCtrl::DefWindowProc(message, wParam, lParam);
    }
}

void CListBoxHeadCtrl::OnLButtonDown(UINT flags, CPoint point) {
    CRect item;
    const int hit = DropDownHeaderHit(*this, point, item);
    if (hit < 0) {
        // Between items: the dividers can be dragged.
        CHeaderCtrl::OnLButtonDown(flags, point);
        return;
    }
    m_nClickedColumn = hit;
    if (hit == 0 || !DropDownBox(item, m_nDefaultHeight).PtInRect(point))
        return;
    CPoint at(item.left, item.bottom);
    ClientToScreen(&at);
    ShowMenu(hit, at);
}

void CListBoxHeadCtrl::ShowMenu(int column, CPoint screen) {
    const ModuleResourceScope resources;
    CMenu menu;
    if (!menu.LoadMenu(IDM_MEANINGS))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup)
        return;
    m_popupAt = screen;
    const int current = GetColumnMeaning(column);
    popup->CheckMenuItem(kCmdFirst + static_cast<UINT>(current), MF_BYCOMMAND | MF_CHECKED);
    if (current == kZxbCeiling)
        popup->CheckMenuItem(kCmdCeiling, MF_BYCOMMAND | MF_CHECKED);
    for (UINT id : {UINT(kCmdFirst), UINT(kCmdFirst + 1), UINT(kCmdFirst + 2), UINT(kCmdFirst + 3),
                    UINT(kCmdLast), UINT(kCmdNothing), UINT(kCmdCeiling), UINT(kCmdSkirting), UINT(kCmdDado)})
        popup->EnableMenuItem(id, MF_BYCOMMAND | (IsCommandEnabled(column, id) ? MF_ENABLED : MF_GRAYED));
    m_bMenuShown = true;
    popup->TrackPopupMenu(TPM_LEFTALIGN, screen.x, screen.y, this);
    menu.DestroyMenu();
}

BOOL CListBoxHeadCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (lParam == 0 && (MeaningOfCommand(id) >= 0 || id == kCmdNothing)) {
        const int meaning = MeaningOfCommand(id);
        if (meaning >= 0 && m_nClickedColumn > 0)
            SetColumnMeaning(m_nClickedColumn, meaning);
        return TRUE;
    }
    return CHeaderCtrl::OnCommand(wParam, lParam);
}

void CListBoxHeadCtrl::OnKillFocus(CWnd* next) {
    CHeaderCtrl::OnKillFocus(next);
    m_nClickedColumn = -1;
    Invalidate();
}

void CListBoxHeadCtrl::DrawItem(LPDRAWITEMSTRUCT) {
    // The first column is an ordinary header cell; the others show the
    // meaning's name with the drop-down box at their right.
}

// ---------------------------------------------------------------- the list

CListBoxListCtrl::~CListBoxListCtrl() {
    UnbindListHeader(m_header);
}

void CListBoxListCtrl::PreSubclassWindow() {
    CListCtrl::PreSubclassWindow();
    BindListHeader(*this, m_header);
}

void CListBoxListCtrl::DescribeState(std::wstring& out) const {
    if (!m_header.GetSafeHwnd())
        return;
    out += L"\n      meanings:";
    for (int c = 1; c < m_header.ColumnCount(); ++c)
        out += L" " + std::to_wstring(c) + L"=" + ZxbColumnName(m_header.GetColumnMeaning(c)).str();
}
