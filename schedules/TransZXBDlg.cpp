#include "schedules/TransZXBDlg.h"

#include <map>

#include "ed/CommandLine.h"
#include "ed/Prompts.h"
#include "gateway/RegMemberInfo.h"
#include "schedules/TransTableZXB.h"
#include "suite/ProjectDataLib/ProjectData.h"

using namespace kx::schedules;

// Controls of template 223.
namespace {
constexpr int IDC_ZXB_SOURCE = 292;     // source list (CListBoxListCtrl)
constexpr int IDC_ZXB_RESULT = 293;     // rooms
constexpr int IDC_ZXB_FACE_FIRST = 295; // "内墙面（砼）", "（砖）", "（其它）"
constexpr int IDC_ZXB_SOURCE_BOX = 298; // the source list's group
constexpr int IDC_ZXB_RESULT_BOX = 299; // the rooms' group
constexpr int IDC_ZXB_PICK = 1338;      // "框选提取"
constexpr int IDC_ZXB_CONVERT = 206;    // "转化"

constexpr int kTickColumnWidth = 60;
constexpr const wchar_t* kTickColumn = L"删除选中";
constexpr COLORREF kOddRowBackground = RGB(230, 239, 215);

// Finish codes of the rooms' floor, wall and ceiling.
constexpr int kFloorCode = 702;
constexpr int kWallCode = 704;
constexpr int kCeilingCode = 710;

int ClientWidth(const CWnd& w) {
    CRect r;
    w.GetClientRect(&r);
    return r.Width();
}

// The result list's column of a meaning; -1 for none.
int ResultColumn(int meaning) {
    return meaning > kZxbNone && meaning < kZxbMeaningCount ? meaning - 1 : -1;
}
} // namespace

CTransZXBDlg* CTransZXBDlg::s_pCurrent = nullptr;

BEGIN_MESSAGE_MAP(CTransZXBDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_ZXB_PICK, &CTransZXBDlg::OnPickTable)
ON_BN_CLICKED(IDC_ZXB_CONVERT, &CTransZXBDlg::OnConvert)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_ZXB_SOURCE, &CTransZXBDlg::OnSourceItemChanged)
ON_NOTIFY(NM_CUSTOMDRAW, IDC_ZXB_SOURCE, &CTransZXBDlg::OnListCustomDraw)
ON_NOTIFY(NM_CUSTOMDRAW, IDC_ZXB_RESULT, &CTransZXBDlg::OnListCustomDraw)
ON_WM_SIZE()
END_MESSAGE_MAP()

CTransZXBDlg::CTransZXBDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

CTransZXBDlg::~CTransZXBDlg() {
    if (s_pCurrent == this)
        s_pCurrent = nullptr;
}

void CTransZXBDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ZXB_SOURCE, m_listSource);
    DDX_Control(dx, IDC_ZXB_RESULT, m_listResult);
    DDX_Radio(dx, IDC_ZXB_FACE_FIRST, m_nWallFace);
}

BOOL CTransZXBDlg::OnInitDialog() {
    s_pCurrent = this;
    CAcUiDialog::OnInitDialog();
    m_pHead = m_listSource.GetHead();
    m_pHead->SetMeaningChangedFun(&CTransZXBDlg::OnMeaningChanged);
    m_listSource.SetExtendedStyle(m_listSource.GetExtendedStyle() | LVS_EX_FULLROWSELECT |
                                  LVS_EX_HEADERDRAGDROP | LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES);
    m_listResult.SetExtendedStyle(m_listResult.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);

    m_listSource.InsertColumn(0, kTickColumn, LVCFMT_LEFT, kTickColumnWidth);
    const int sourceWidth = (ClientWidth(m_listSource) - kTickColumnWidth) / 4;
    const int resultWidth = (ClientWidth(m_listResult) - 1) / 4;
    for (int m = kZxbRoom; m < kZxbMeaningCount; ++m) {
        m_listSource.InsertColumn(m, std::to_wstring(m).c_str(), LVCFMT_LEFT, sourceWidth);
        m_pHead->SetColumnMeaning(m, m);
        m_listResult.InsertColumn(m - 1, ZxbColumnName(m), LVCFMT_LEFT, resultWidth);
    }

    // The source group's right margin and the margin under the buttons
    // match the group's left offset.
    CRect client, box, pick;
    GetClientRect(&client);
    GetDlgItem(IDC_ZXB_SOURCE_BOX)->GetWindowRect(&box);
    ScreenToClient(&box);
    GetDlgItem(IDC_ZXB_PICK)->GetWindowRect(&pick);
    ScreenToClient(&pick);
    const int dxFit = client.Width() - box.left - box.right;
    const int dyFit = client.Height() - box.left - pick.bottom;
    m_lastSize = CSize(client.Width() - dxFit, client.Height() - dyFit);
    OnSize(SIZE_RESTORED, client.Width(), client.Height());
    return TRUE;
}

void CTransZXBDlg::OnOK() {
    // Enter does not convert: only "转化" does.
}

void CTransZXBDlg::OnSize(UINT type, int cx, int cy) {
    CAcUiDialog::OnSize(type, cx, cy);
    if (!m_listResult.GetSafeHwnd() || type == SIZE_MINIMIZED)
        return;
    const int dx = cx - m_lastSize.cx;
    const int dy = cy - m_lastSize.cy;
    m_lastSize = CSize(cx, cy);
    if (dx == 0 && dy == 0)
        return;
    const int upper = dy / 2;
    auto move = [this](int id, int left, int top, int width, int height) {
        CWnd* w = GetDlgItem(id);
        if (!w)
            return;
        CRect r;
        w->GetWindowRect(&r);
        ScreenToClient(&r);
        w->MoveWindow(r.left + left, r.top + top, r.Width() + width, r.Height() + height);
    };
    move(IDC_ZXB_SOURCE_BOX, 0, 0, dx, upper);
    move(IDC_ZXB_SOURCE, 0, 0, dx, upper);
    move(IDC_ZXB_RESULT_BOX, 0, upper, dx, dy - upper);
    move(IDC_ZXB_RESULT, 0, upper, dx, dy - upper);
    for (int id : {IDC_ZXB_PICK, IDC_ZXB_CONVERT, IDCANCEL})
        move(id, dx / 2, dy, 0, 0);
}

void CTransZXBDlg::OnMeaningChanged(int column, int oldMeaning, int newMeaning) {
    if (s_pCurrent)
        s_pCurrent->MoveMeaning(column, oldMeaning, newMeaning);
}

void CTransZXBDlg::MoveMeaning(int column, int oldMeaning, int newMeaning) {
    const int from = ResultColumn(oldMeaning);
    const int to = ResultColumn(newMeaning);
    int row = 0;
    for (int j = 0; j < m_listSource.GetItemCount() && row < m_listResult.GetItemCount(); ++j) {
        if (m_listSource.GetCheck(j))
            continue;
        if (from >= 0)
            m_listResult.SetItemText(row, from, L"");
        if (to >= 0)
            m_listResult.SetItemText(row, to, m_listSource.GetItemText(j, column));
        ++row;
    }
    RepaintHeadAfterMenu();
}

void CTransZXBDlg::RepaintHeadAfterMenu() {
    if (m_pHead && m_pHead->TakeMenuShown() && m_pHead->GetSafeHwnd())
        m_pHead->Invalidate();
}

void CTransZXBDlg::OnPickTable() {
    BeginEditorCommand();
    KxArray<CStringArray*> rows;
    CTransZXTable reader;
    if (reader.GetZXTableDatas(rows, false) > 0)
        FillSource(rows);
    rows.DeleteAll();
    CompleteEditorCommand();
    if (acedIsInputPending())
        OnCancel();
}

void CTransZXBDlg::FillSource(const KxArray<CStringArray*>& rows) {
    if (rows.isEmpty() || rows.first()->GetSize() == 0)
        return;
    m_listResult.DeleteAllItems();
    m_listSource.DeleteAllItems();
    for (int c = m_pHead->GetItemCount() - 1; c >= 0; --c)
        m_listSource.DeleteColumn(c);
    m_ticked.removeAll();

    const CStringArray& first = *rows.first();
    const int count = static_cast<int>(first.GetSize());
    m_listSource.InsertColumn(0, kTickColumn, LVCFMT_LEFT, kTickColumnWidth);
    const int width = (ClientWidth(m_listSource) - kTickColumnWidth) / count;
    for (int c = 0; c < count; ++c)
        m_listSource.InsertColumn(c + 1, first[c], LVCFMT_LEFT, width);
    for (int c = 0; c < count; ++c) {
        for (const CStringArray* row : rows) {
            bool inUse[kZxbMeaningCount] = {};
            for (int m = kZxbRoom; m < kZxbMeaningCount; ++m)
                inUse[m] = m_pHead->IsMeaningInUse(m);
            const int meaning = c < row->GetSize() ? ZxbMeaningOf(row->GetAt(c), inUse) : kZxbNone;
            if (meaning != kZxbNone) {
                m_pHead->SetColumnMeaning(c + 1, meaning);
                break;
            }
        }
    }
    for (int r = 0; r < rows.length(); ++r) {
        const int item = m_listSource.InsertItem(r, std::to_wstring(r + 1).c_str());
        for (int c = 0; c < count && c < rows[r]->GetSize(); ++c)
            m_listSource.SetItemText(item, c + 1, rows[r]->GetAt(c));
    }
    RebuildResult();
}

void CTransZXBDlg::OnSourceItemChanged(NMHDR* header, LRESULT* result) {
    if (result)
        *result = 0;
    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(header);
    if (!nm || !((nm->uOldState ^ nm->uNewState) & LVIS_STATEIMAGEMASK))
        return;
    AcArray<int> ticked;
    for (int i = 0; i < m_listSource.GetItemCount(); ++i)
        if (m_listSource.GetCheck(i))
            ticked.append(i);
    if (ticked == m_ticked)
        return;
    m_ticked = ticked;
    RebuildResult();
}

void CTransZXBDlg::RebuildResult() {
    m_listResult.DeleteAllItems();
    GetDlgItem(IDC_ZXB_CONVERT)->EnableWindow(FALSE);
    const int columns = m_pHead->GetItemCount();
    if (columns < 2)
        return;
    int source[kZxbMeaningCount] = {-1, -1, -1, -1, -1};
    for (int c = 1; c < columns; ++c)
        source[m_pHead->GetColumnMeaning(c)] = c;
    int added = 0;
    for (int j = 0; j < m_listSource.GetItemCount(); ++j) {
        if (m_listSource.GetCheck(j))
            continue;
        const int row = m_listResult.InsertItem(added++, L"");
        for (int m = kZxbRoom; m < kZxbMeaningCount; ++m)
            if (source[m] > 0)
                m_listResult.SetItemText(row, ResultColumn(m), m_listSource.GetItemText(j, source[m]));
    }
    GetDlgItem(IDC_ZXB_CONVERT)->EnableWindow(added > 0);
}

void CTransZXBDlg::OnListCustomDraw(NMHDR* header, LRESULT* result) {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    *result = CDRF_DODEFAULT;
    if (!draw)
        return;
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *result = CDRF_NOTIFYITEMDRAW;
        return;
    }
    if (draw->nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
        return;
    const int row = static_cast<int>(draw->nmcd.dwItemSpec);
    if (row % 2 == 1)
        draw->clrTextBk = kOddRowBackground;
    if (header->idFrom == IDC_ZXB_SOURCE && m_listSource.GetCheck(row))
        draw->clrText = ::GetSysColor(COLOR_GRAYTEXT);
}

void CTransZXBDlg::OnConvert() {
    if (m_listResult.GetItemCount() == 0)
        return;
    UpdateData(TRUE);
    KxArray<CStringArray*> rows;
    for (int r = 0; r < m_listResult.GetItemCount(); ++r) {
        auto* cells = new CStringArray();
        for (int c = 0; c < kZxbMeaningCount - 1; ++c)
            cells->Add(m_listResult.GetItemText(r, c));
        rows.append(cells);
    }
    m_nRooms = RegisterRooms(rows, m_nWallFace);
    rows.DeleteAll();
    EndDialog(IDOK);
}

int CTransZXBDlg::RegisterRooms(const KxArray<CStringArray*>& rows, int wallFace) {
    CProjectDbTransaction transaction;
    CRegMemberInfo* reg = CRegMemberInfo::Instance();
    std::map<int, std::map<CString, int>> cache; // code -> name -> id
    auto finish = [&](const CString& name, int code) {
        if (name.IsEmpty())
            return 0;
        auto& names = cache[code];
        auto it = names.find(name);
        if (it != names.end())
            return it->second;
        int id = 0;
        const CArray<CRegMemberInfo::ParmInfo> none;
        if (!reg->RegGJ_GJInfo(name, code, 1, none, id))
            id = 0;
        names[name] = id;
        return id;
    };
    int rooms = 0;
    for (const CStringArray* row : rows) {
        if (!row || row->GetSize() < kZxbMeaningCount - 1)
            continue;
        const int floorId = finish(row->GetAt(ResultColumn(kZxbFloor)), kFloorCode);
        const int wallId = finish(row->GetAt(ResultColumn(kZxbWall)), kWallCode);
        const int ceilingId = finish(row->GetAt(ResultColumn(kZxbCeiling)), kCeilingCode);
        const CString& room = row->GetAt(ResultColumn(kZxbRoom));
        if (room.IsEmpty())
            continue;
        int roomId = 0;
        if (reg->RegGJ_FJ(room, wallFace, wallId, floorId, ceilingId, 0, 0, roomId))
            ++rooms;
    }
    acutPrintf(L"转化共生成了 %d 个房间!", rooms);
    reg->FinishReg();
    return rooms;
}
