/*
 * Runs a grid that keeps no room data of its own: it asks for each cell's text, check and colours
 * through a notification, and the answer is read straight from the record with the row's index.
 * Edits and check clicks are written back to the same record at once, so there is no separate save
 * step and closing the dialog undoes nothing. Every handler reaches its record through one
 * bounds-checked lookup.
 */
#include "slabs/RoomDefineDlg.h"

#include "win/WinUser.h"

// Controls of template 244.
namespace {
constexpr int IDC_ROOMDEF_GRID = 205;        // the grid of room names
constexpr int IDC_ROOMDEF_OTHER_WALLS = 368; // "其它墙面不生成"

// The grid's columns: the check column, the name, then one per finish.
enum Column { kColDelete, kColName, kColWall, kColFloor, kColCeiling, kColSkirting, kColDado, kColumnCount };
struct ColumnSpec {
    const wchar_t* caption;
    int width;
    int format;
};
// One entry per Column value in the same order: the columns are added in this order, and the
// handlers compare the index they receive with the enum.
constexpr ColumnSpec kColumns[kColumnCount] = {
    {L"删除", 40, LVCFMT_LEFT},   {L"房间名称", 90, LVCFMT_CENTER}, {L"内墙面", 80, LVCFMT_LEFT},
    {L"楼地面", 80, LVCFMT_LEFT}, {L"天棚", 80, LVCFMT_LEFT},       {L"踢脚", 80, LVCFMT_LEFT},
    {L"墙裙", 80, LVCFMT_LEFT},
};
// The flag each finish column shows.
constexpr bool RoomRecord::*kFinishFlags[kColumnCount] = {
    nullptr,
    nullptr,
    &RoomRecord::bWall,
    &RoomRecord::bFloor,
    &RoomRecord::bCeiling,
    &RoomRecord::bSkirting,
    &RoomRecord::bDado,
};
// These two texts are both what a finish cell shows and what its drop list offers; an edit is read
// back by comparing with the first.
constexpr const wchar_t* kYes = L"有";
constexpr const wchar_t* kNo = L"无";
constexpr COLORREF kOddRowBackground = RGB(230, 239, 215);

// Valid only for the grid's own GVN_ notifications, whose header is the start of a GV_DISPINFO.
GV_DISPINFO& InfoOf(NMHDR* header) {
    return *reinterpret_cast<GV_DISPINFO*>(header);
}
} // namespace

BEGIN_MESSAGE_MAP(CRoomDefineDlg, CDialog)
ON_NOTIFY(GVN_GETDISPINFO, IDC_ROOMDEF_GRID, &CRoomDefineDlg::OnGetDispInfo)
ON_NOTIFY(GVN_ENDLABELEDIT, IDC_ROOMDEF_GRID, &CRoomDefineDlg::OnEndEdit)
ON_NOTIFY(GVN_CHECKCLICK, IDC_ROOMDEF_GRID, &CRoomDefineDlg::OnCheckClick)
ON_BN_CLICKED(IDC_ROOMDEF_OTHER_WALLS, &CRoomDefineDlg::OnOtherWallsOff)
END_MESSAGE_MAP()

CRoomDefineDlg::CRoomDefineDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CRoomDefineDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ROOMDEF_GRID, m_grid);
}

// The base call comes first because it runs DoDataExchange, which attaches m_grid to its control;
// the grid calls below need that.
BOOL CRoomDefineDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_grid.ShowHorzScrollBar(FALSE);
    for (const ColumnSpec& c : kColumns)
        m_grid.AddColumn(c.caption, c.width, c.format);
    m_grid.SetEditable(TRUE);
    m_grid.SetGridLines(TRUE);
    m_grid.SetAlwaysSelected(TRUE);
    m_grid.SetCheckBoxes(TRUE);
    m_grid.SetColumnTabStop(kColName, FALSE);
    CStringArray choices;
    choices.Add(kYes);
    choices.Add(kNo);
    for (int col = kColWall; col < kColumnCount; ++col) {
        m_grid.SetColumnEditStyle(col, GVES_DROPLIST);
        m_grid.SetColumnPickList(col, choices);
    }
    m_grid.SetColumnEditStyle(kColDelete, GVES_CHECK);
    // Without a record list the grid opens with no rows.
    m_grid.SetRowCount(m_records ? m_records->length() : 0);
    // Set from the member, so the box and the flag start out equal; OnOtherWallsOff relies on
    // this, as it flips the flag without reading the box.
    CheckDlgButton(IDC_ROOMDEF_OTHER_WALLS, m_nOtherWallsOff ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

// Also null when no list was set or the row is negative, so callers need only this one test.
RoomRecord* CRoomDefineDlg::RecordAt(int row) const {
    return m_records && row >= 0 && row < m_records->length() ? (*m_records)[row] : nullptr;
}

void CRoomDefineDlg::OnGetDispInfo(NMHDR* header, LRESULT*) {
    GV_DISPINFO& info = InfoOf(header);
    const RoomRecord* record = RecordAt(info.row);
    if (!record)
        return;
    // The name column and those before it have no finish flag (null in kFinishFlags), so the last
    // branch must stay limited to columns past the name. For an existing room type it sets no
    // text, only the grey colour further down.
    if (info.col == kColDelete)
        info.check = record->bDeleted ? 1 : 0;
    else if (info.col == kColName)
        info.text = record->strName;
    else if (info.col > kColName && info.col < kColumnCount && record->IsNew())
        info.text = record->*kFinishFlags[info.col] ? kYes : kNo;
    if (!record->IsNew())
        info.textColor = GetSysColor(COLOR_GRAYTEXT);
    // Rows count from 0, so the second, fourth and so on are tinted.
    if (info.row % 2 == 1)
        info.bkColor = kOddRowBackground;
}

void CRoomDefineDlg::OnEndEdit(NMHDR* header, LRESULT*) {
    GV_DISPINFO& info = InfoOf(header);
    RoomRecord* record = RecordAt(info.row);
    // A room type the floor has already stays as it is; a name is not typed over.
    if (!record || !record->IsNew() || info.col <= kColName || info.col >= kColumnCount) {
        // The record is untouched; the redraw puts its value back in place of the refused entry.
        m_grid.RedrawCell(info.row, info.col);
        return;
    }
    // Any text other than kYes, an empty one included, stores false.
    record->*kFinishFlags[info.col] = info.text == kYes;
    m_grid.RedrawCell(info.row, info.col);
}

// A click only flips a mark: the record stays in the list, so row numbers keep matching record
// indexes and a second click takes the room back in.
void CRoomDefineDlg::OnCheckClick(NMHDR* header, LRESULT*) {
    GV_DISPINFO& info = InfoOf(header);
    RoomRecord* record = RecordAt(info.row);
    // Only a new room can be dropped: an existing type's rooms are made anyway.
    if (record && record->IsNew())
        record->bDeleted = !record->bDeleted;
    m_grid.RedrawCell(info.row, info.col);
}

void CRoomDefineDlg::OnOtherWallsOff() {
    m_nOtherWallsOff = m_nOtherWallsOff ? 0 : 1;
}
