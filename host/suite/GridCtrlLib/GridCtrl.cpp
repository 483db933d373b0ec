#include "GridCtrl.h"

#include <algorithm>

#include "mfc/Controls.h"
#include "mfc/DialogActions.h"

namespace {

// Dialog templates name the grid by its kind; the window class is the one
// the module registers at load.
const bool kKindRegistered =
    (kx::mfc::RegisterControlKind(L"grid", CVGridCtrl::kWindowClass, WS_TABSTOP | WS_BORDER), true);

constexpr int kShownRows = 50;

const wchar_t* StyleName(int style) {
    switch (style) {
    case GVES_READONLY:
        return L" readonly";
    case GVES_DROPLIST:
        return L" droplist";
    case GVES_CHECK:
        return L" check";
    default:
        return L"";
    }
}

} // namespace

BOOL CVGridCtrl::RegisterWindowClass(HINSTANCE instance) {
    (void)kKindRegistered;
    WNDCLASSW wc{};
    if (::GetClassInfoW(instance, kWindowClass, &wc))
        return TRUE;
    wc = WNDCLASSW{};
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = &::DefWindowProcW;
    wc.hInstance = instance;
    wc.lpszClassName = kWindowClass;
    return AfxRegisterClass(&wc);
}

BOOL CVGridCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(kWindowClass, L"", style | WS_CHILD, rect, parent, id);
}

int CVGridCtrl::InsertColumn(int col, LPCTSTR caption, int width, int format) {
    col = std::clamp(col, 0, GetColumnCount());
    Column c;
    c.caption = CString(caption ? caption : L"");
    c.width = std::max(width, 0);
    c.format = format;
    m_columns.insert(m_columns.begin() + col, std::move(c));
    if (m_focusCol >= col)
        ++m_focusCol;
    return col;
}

int CVGridCtrl::AddColumn(LPCTSTR caption, int width, int format) {
    return InsertColumn(GetColumnCount(), caption, width, format);
}

BOOL CVGridCtrl::DeleteColumn(int col) {
    if (col < 0 || col >= GetColumnCount())
        return FALSE;
    m_columns.erase(m_columns.begin() + col);
    if (m_focusCol == col)
        m_focusCol = -1;
    else if (m_focusCol > col)
        --m_focusCol;
    return TRUE;
}

void CVGridCtrl::DeleteAllColumns() {
    m_columns.clear();
    m_focusCol = -1;
}

CString CVGridCtrl::GetColumnCaption(int col) const {
    return col >= 0 && col < GetColumnCount() ? m_columns[static_cast<std::size_t>(col)].caption : CString();
}

BOOL CVGridCtrl::SetColumnCaption(int col, LPCTSTR caption) {
    if (col < 0 || col >= GetColumnCount())
        return FALSE;
    m_columns[static_cast<std::size_t>(col)].caption = CString(caption ? caption : L"");
    return TRUE;
}

int CVGridCtrl::GetColumnWidth(int col) const {
    return col >= 0 && col < GetColumnCount() ? m_columns[static_cast<std::size_t>(col)].width : 0;
}

BOOL CVGridCtrl::SetColumnWidth(int col, int width) {
    if (col < 0 || col >= GetColumnCount())
        return FALSE;
    m_columns[static_cast<std::size_t>(col)].width = std::max(width, 0);
    return TRUE;
}

int CVGridCtrl::GetColumnFormat(int col) const {
    return col >= 0 && col < GetColumnCount() ? m_columns[static_cast<std::size_t>(col)].format : LVCFMT_LEFT;
}

BOOL CVGridCtrl::SetColumnEditStyle(int col, int style) {
    if (col < 0 || col >= GetColumnCount() || style < GVES_EDIT || style > GVES_CHECK)
        return FALSE;
    m_columns[static_cast<std::size_t>(col)].editStyle = style;
    return TRUE;
}

int CVGridCtrl::GetColumnEditStyle(int col) const {
    return col >= 0 && col < GetColumnCount() ? m_columns[static_cast<std::size_t>(col)].editStyle
                                              : GVES_READONLY;
}

BOOL CVGridCtrl::SetColumnPickList(int col, const CStringArray& items) {
    if (col < 0 || col >= GetColumnCount())
        return FALSE;
    m_columns[static_cast<std::size_t>(col)].pickList.Copy(items);
    return TRUE;
}

const CStringArray* CVGridCtrl::GetColumnPickList(int col) const {
    return col >= 0 && col < GetColumnCount() ? &m_columns[static_cast<std::size_t>(col)].pickList : nullptr;
}

BOOL CVGridCtrl::SetColumnTabStop(int col, BOOL tabStop) {
    if (col < 0 || col >= GetColumnCount())
        return FALSE;
    m_columns[static_cast<std::size_t>(col)].tabStop = tabStop != FALSE;
    return TRUE;
}

BOOL CVGridCtrl::GetColumnTabStop(int col) const {
    return col >= 0 && col < GetColumnCount() && m_columns[static_cast<std::size_t>(col)].tabStop;
}

void CVGridCtrl::SetFixedColumnCount(int count) {
    m_fixedColumns = std::max(count, 0);
}

void CVGridCtrl::SetRowCount(int rows) {
    m_rows = std::max(rows, 0);
    if (m_focusRow >= m_rows)
        m_focusRow = m_rows - 1;
    if (m_rows == 0)
        m_focusRow = -1;
    else if (m_alwaysSelected && m_focusRow < 0)
        m_focusRow = 0;
    RedrawAll();
}

bool CVGridCtrl::ValidCell(int row, int col) const {
    return row >= 0 && row < m_rows && col >= 0 && col < GetColumnCount();
}

BOOL CVGridCtrl::SetFocusCell(int row, int col) {
    if (row < 0 || row >= m_rows || col < -1 || col >= GetColumnCount())
        return FALSE;
    if (row == m_focusRow && col == m_focusCol)
        return TRUE;
    m_focusRow = row;
    m_focusCol = col;
    GV_DISPINFO info;
    info.row = row;
    info.col = col;
    Notify(GVN_SELCHANGED, info);
    return TRUE;
}

BOOL CVGridCtrl::GetFocusCell(int& row, int& col) const {
    row = m_focusRow;
    col = m_focusCol;
    return m_focusRow >= 0;
}

LRESULT CVGridCtrl::Notify(UINT code, GV_DISPINFO& info) const {
    HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    if (!parent)
        return 0;
    info.hdr.hwndFrom = m_hWnd;
    info.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(m_hWnd));
    info.hdr.code = code;
    return ::SendMessageW(parent, WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
}

GV_DISPINFO CVGridCtrl::GetCellInfo(int row, int col) const {
    GV_DISPINFO info;
    info.row = row;
    info.col = col;
    if (!ValidCell(row, col))
        return info;
    info.mask = GVIF_TEXT | GVIF_COLOR | (GetColumnEditStyle(col) == GVES_CHECK ? GVIF_CHECK : 0);
    Notify(GVN_GETDISPINFO, info);
    return info;
}

void CVGridCtrl::RedrawCell(int row, int col) {
    if (ValidCell(row, col))
        ++m_redraws;
}

void CVGridCtrl::RedrawAll() {
    ++m_redraws;
}

bool CVGridCtrl::EditCell(int row, int col, const CString& text, std::wstring* why) {
    const auto refuse = [&](const std::wstring& reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (!ValidCell(row, col))
        return refuse(L"表格中没有单元格 " + std::to_wstring(row) + L"," + std::to_wstring(col) + L"。");
    const Column& c = m_columns[static_cast<std::size_t>(col)];
    if (!m_editable || col < m_fixedColumns || c.editStyle == GVES_READONLY)
        return refuse(L"表格的列 " + std::to_wstring(col) + L" 不能编辑。");
    if (c.editStyle == GVES_CHECK)
        return refuse(L"表格的列 " + std::to_wstring(col) + L" 是复选框列。");
    if (c.editStyle == GVES_DROPLIST) {
        const bool listed = std::any_of(c.pickList.begin(), c.pickList.end(),
                                        [&](const CString& item) { return item.str() == text.str(); });
        if (!listed)
            return refuse(L"\"" + text.str() + L"\" 不是表格的列 " + std::to_wstring(col) + L" 中的选项。");
    }
    SetFocusCell(row, col);
    GV_DISPINFO info;
    info.row = row;
    info.col = col;
    info.mask = GVIF_TEXT;
    info.text = text;
    Notify(GVN_ENDLABELEDIT, info);
    RedrawCell(row, col);
    return true;
}

bool CVGridCtrl::ClickCheck(int row, int col, bool checked, std::wstring* why) {
    if (!ValidCell(row, col) || GetColumnEditStyle(col) != GVES_CHECK) {
        if (why)
            *why = L"表格的单元格 " + std::to_wstring(row) + L"," + std::to_wstring(col) + L" 没有复选框。";
        return false;
    }
    SetFocusCell(row, col);
    if ((GetCellInfo(row, col).check != 0) == checked)
        return true;
    GV_DISPINFO info;
    info.row = row;
    info.col = col;
    info.mask = GVIF_CHECK;
    info.check = checked ? 1 : 0;
    Notify(GVN_CHECKCLICK, info);
    RedrawCell(row, col);
    return true;
}

kx::mfc::ActionResult CVGridCtrl::OnScriptAction(const kx::mfc::DialogAction& a, std::wstring& message) {
    using kx::mfc::ActionResult;
    const auto done = [&](bool ok) { return ok ? ActionResult::Done : ActionResult::Refused; };
    if (a.verb == L"cell" && a.args.size() == 3) {
        const auto row = a.Number(0), col = a.Number(1);
        if (!row || !col) {
            message = L"需要 cell ID ROW COL \"text\"。";
            return ActionResult::Refused;
        }
        if (GetColumnEditStyle(*col) == GVES_CHECK && ValidCell(*row, *col)) {
            const auto on = a.OnOff(2);
            if (!on) {
                message = L"复选框单元格需要 on 或 off。";
                return ActionResult::Refused;
            }
            return done(ClickCheck(*row, *col, *on, &message));
        }
        return done(EditCell(*row, *col, CString(a.args[2].text), &message));
    }
    if (a.verb == L"check" && a.args.size() == 2) {
        const auto row = a.Number(0);
        const auto on = a.OnOff(1);
        int col = -1;
        for (int c = 0; c < GetColumnCount() && col < 0; ++c)
            if (GetColumnEditStyle(c) == GVES_CHECK)
                col = c;
        if (!row || !on) {
            message = L"需要 check ID ROW on|off。";
            return ActionResult::Refused;
        }
        return done(ClickCheck(*row, col, *on, &message));
    }
    if (a.verb == L"select" && a.args.size() == 1) {
        const std::wstring& text = a.args[0].text;
        const auto slash = text.find(L'/');
        int row = -1, col = m_focusCol;
        try {
            row = std::stoi(text.substr(0, slash));
            if (slash != std::wstring::npos)
                col = std::stoi(text.substr(slash + 1));
        } catch (...) {
            row = -1;
        }
        if (!SetFocusCell(row, col)) {
            message = L"表格中没有行 " + text + L"。";
            return ActionResult::Refused;
        }
        return ActionResult::Done;
    }
    return ActionResult::NotHandled;
}

void CVGridCtrl::DescribeState(std::wstring& out) const {
    out += L" " + std::to_wstring(m_rows) + L" rows";
    if (m_focusRow >= 0)
        out += L", focus " + std::to_wstring(m_focusRow) + L"/" + std::to_wstring(m_focusCol);
    out += L"\n    columns:";
    for (const Column& c : m_columns)
        out += L" \"" + c.caption.str() + L"\"" + StyleName(c.editStyle);
    const int shown = std::min(m_rows, kShownRows);
    for (int r = 0; r < shown; ++r) {
        out += L"\n    " + std::to_wstring(r) + L":";
        for (int c = 0; c < GetColumnCount(); ++c) {
            const GV_DISPINFO info = GetCellInfo(r, c);
            if (GetColumnEditStyle(c) == GVES_CHECK)
                out += info.check ? L" [x]" : L" [ ]";
            else
                out += L" \"" + info.text.str() + L"\"";
        }
    }
    if (m_rows > shown)
        out += L"\n    ... " + std::to_wstring(m_rows - shown) + L" more rows";
}
