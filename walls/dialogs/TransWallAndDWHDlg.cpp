/*
 * Runs the dialog that converts walls and, if asked, the doors, windows and holes in them. Opening
 * it records the control positions, reads the saved settings into the members and shows them; the
 * handlers then edit the wall parameters, the three layer pick-ups and the range. The check box
 * for openings folds or unfolds a panel by moving controls relative to the recorded positions.
 * Confirming validates the input, ends the dialog, saves the settings and converts: walls first,
 * then openings with the edges array that went through the wall step.
 */
#include "walls/dialogs/TransWallAndDWHDlg.h"

#include <map>
#include <memory>

#include "ed/Prompts.h"
#include "mfc/AfxExt.h"
#include "services/RecogniseComFun.h"
#include "suite/BaseClassLib/KxCommon.h"
#include "suite/LogicDataLib/ProgressWnd.h"
#include "walls/WallRecManage.h"
#include "walls/dialogs/WallParamList.h"
#include "walls/dialogs/WallSetDlg.h"
#include "walls/openings/DoorWinRecognise.h"

// Controls of template 221.
namespace {
constexpr int IDC_WALLDWH_LABELS = 200;        // list: the door and window label layers
constexpr int IDC_WALLDWH_PICK_LABEL = 201;    // "提取"
constexpr int IDC_WALLDWH_DEL_LABEL = 202;     // "删除"
constexpr int IDC_WALLDWH_EDGES = 203;         // list: the door, window and hole edge layers
constexpr int IDC_WALLDWH_PICK_EDGE = 204;     // "提取"
constexpr int IDC_WALLDWH_DEL_EDGE = 205;      // "删除"
constexpr int IDC_WALLDWH_RANGE = 210;         // combo: "整个图形", "当前选择"
constexpr int IDC_WALLDWH_RANGE_SEL = 211;     // "sel": select the objects of the range
constexpr int IDC_WALLDWH_PICK_MERGE = 242;    // "图中量取": the merge distance
constexpr int IDC_WALLDWH_MERGE = 253;         // edit: the merge distance, mm
constexpr int IDC_WALLDWH_WALLS = 264;         // list control: the wall parameters
constexpr int IDC_WALLDWH_ADD_WALL = 265;      // "添加"
constexpr int IDC_WALLDWH_DEL_WALL = 266;      // "删除"
constexpr int IDC_WALLDWH_MOD_WALL = 267;      // "修改"
constexpr int IDC_WALLDWH_PICK_NAME = 269;     // "提取": the wall label layers
constexpr int IDC_WALLDWH_DEL_NAME = 270;      // "删除"
constexpr int IDC_WALLDWH_UNDEF_YES = 271;     // radio "转化": openings without labels
constexpr int IDC_WALLDWH_UNDEF_NO = 272;      // radio "不转化"
constexpr int IDC_WALLDWH_HOLE_YES = 273;      // radio "转化": wall holes
constexpr int IDC_WALLDWH_HOLE_NO = 274;       // radio "不转化"
constexpr int IDC_WALLDWH_HOLE_HEIGHT = 275;   // edit: the hole height
constexpr int IDC_WALLDWH_TRANS_OPENING = 280; // check "同时转化门窗洞"
constexpr int IDC_WALLDWH_LABEL_GROUP = 281;   // group: the label layers
constexpr int IDC_WALLDWH_HOLE_TEXT = 283;     // static "洞高:"
constexpr int IDC_WALLDWH_HOLE_GROUP = 284;    // group: wall holes
constexpr int IDC_WALLDWH_EDGE_GROUP = 285;    // group: the edge layers
constexpr int IDC_WALLDWH_WALL_ID = 319;       // edit "墙标示符:"
constexpr int IDC_WALLDWH_NAMES = 320;         // list: the wall label layers
constexpr int IDC_WALLDWH_JP_ANGLE = 365;      // edit "墙纠偏角度", degrees
constexpr int IDC_WALLDWH_DOOR_TEXT = 1221;    // static: the door identifier
constexpr int IDC_WALLDWH_WIN_TEXT = 1222;     // static: the window identifier
constexpr int IDC_WALLDWH_DOOR_ID = 1223;      // combo: "M", "门"
constexpr int IDC_WALLDWH_WIN_ID = 1224;       // combo: "C", "窗"
constexpr int IDC_WALLDWH_UNDEF_GROUP = 1225;  // group "未定义属性门窗"

// What folding the opening panel hides.
constexpr int kOpeningPanel[] = {
    IDC_WALLDWH_LABEL_GROUP, IDC_WALLDWH_LABELS,    IDC_WALLDWH_PICK_LABEL, IDC_WALLDWH_DEL_LABEL,
    IDC_WALLDWH_UNDEF_GROUP, IDC_WALLDWH_UNDEF_YES, IDC_WALLDWH_UNDEF_NO,   IDC_WALLDWH_DOOR_TEXT,
    IDC_WALLDWH_DOOR_ID,     IDC_WALLDWH_WIN_TEXT,  IDC_WALLDWH_WIN_ID,     IDC_WALLDWH_HOLE_GROUP,
    IDC_WALLDWH_HOLE_YES,    IDC_WALLDWH_HOLE_NO,   IDC_WALLDWH_HOLE_TEXT,  IDC_WALLDWH_HOLE_HEIGHT,
};
// A control added to the panel has to be entered in the array and counted here; one left out would
// stay visible when the panel is folded.
static_assert(std::size(kOpeningPanel) == 16);

// What the layout moves, and what it measures by.
constexpr int kMeasured[] = {IDC_WALLDWH_LABEL_GROUP, IDC_WALLDWH_UNDEF_GROUP, IDC_WALLDWH_HOLE_GROUP,
                             IDC_WALLDWH_EDGE_GROUP,  IDC_WALLDWH_EDGES,       IDC_WALLDWH_PICK_EDGE,
                             IDC_WALLDWH_DEL_EDGE};

// The saved records, in the order they are written.
constexpr const wchar_t* kText = L"Text";
constexpr const wchar_t* kLine = L"Line";
constexpr const wchar_t* kQName = L"QName";
// Three fields: whether openings are converted, the merge distance and the wall identifier, such
// as "1|300|Q|".
constexpr const wchar_t* kIsTransMCD = L"IsTransMCD";
// Three fields: the index of the undefined-opening radio, then the door and window identifiers, as
// in "0|M|C|".
constexpr const wchar_t* kWDYMC = L"WDYMC";
// Two fields: the index of the hole radio and the hole height, as in "0|2100|".
constexpr const wchar_t* kQD = L"QD";
constexpr const wchar_t* kJPAngle = L"JPANGLE";
constexpr const wchar_t* kQT = L"QT";

CString LayersValue(const CPickUpManage& pickUp) {
    CString value;
    for (const CString& layer : kx::walls::DistinctLayers(pickUp))
        value += layer + L"|";
    return value;
}

// Adds to what the pick-up already holds. Empty pieces, such as one after the closing bar, are
// skipped, so "A|B|" adds A and B.
void AddLayers(CPickUpManage& pickUp, const CString& value) {
    for (const CString& layer : kxcommon::Split(value, L"|"))
        if (!layer.IsEmpty()) {
            pickUp.AddToLayer(layer);
            pickUp.AddToDifferentLayer(layer);
        }
}

void ShowLayers(CListBox& list, const CPickUpManage& pickUp) {
    list.ResetContent();
    CPickUpManage::SetPickLayers(list, pickUp);
}

bool HasAny(const CString& text, const wchar_t* characters) {
    return text.FindOneOf(characters) >= 0;
}

} // namespace

// Positions taken from the dialog as created, before Layout moves anything. The controls are in
// client coordinates and the dialog is in screen coordinates, as MoveWindow wants them for a child
// and for a top-level window.
struct CTransWallAndDWHDlg::TemplateRects {
    std::map<int, CRect> controls;
    CRect dialog;
};

// Both buttons of a radio pair lead to one handler, which asks the buttons for the current choice.
BEGIN_MESSAGE_MAP(CTransWallAndDWHDlg, CAcUiDialog)
ON_CBN_SELCHANGE(IDC_WALLDWH_RANGE, &CTransWallAndDWHDlg::OnRangeChanged)
ON_BN_CLICKED(IDC_WALLDWH_RANGE_SEL, &CTransWallAndDWHDlg::OnSelRange)
ON_BN_CLICKED(IDC_WALLDWH_PICK_MERGE, &CTransWallAndDWHDlg::OnPickMergeDistance)
ON_BN_CLICKED(IDC_WALLDWH_ADD_WALL, &CTransWallAndDWHDlg::OnAddWall)
ON_BN_CLICKED(IDC_WALLDWH_DEL_WALL, &CTransWallAndDWHDlg::OnDeleteWall)
ON_BN_CLICKED(IDC_WALLDWH_MOD_WALL, &CTransWallAndDWHDlg::OnModifyWall)
ON_BN_CLICKED(IDC_WALLDWH_PICK_LABEL, &CTransWallAndDWHDlg::OnPickLabelLayers)
ON_BN_CLICKED(IDC_WALLDWH_DEL_LABEL, &CTransWallAndDWHDlg::OnDeleteLabelLayers)
ON_LBN_SELCHANGE(IDC_WALLDWH_LABELS, &CTransWallAndDWHDlg::OnLabelSelChanged)
ON_BN_CLICKED(IDC_WALLDWH_PICK_EDGE, &CTransWallAndDWHDlg::OnPickEdgeLayers)
ON_BN_CLICKED(IDC_WALLDWH_DEL_EDGE, &CTransWallAndDWHDlg::OnDeleteEdgeLayers)
ON_LBN_SELCHANGE(IDC_WALLDWH_EDGES, &CTransWallAndDWHDlg::OnEdgeSelChanged)
ON_BN_CLICKED(IDC_WALLDWH_PICK_NAME, &CTransWallAndDWHDlg::OnPickNameLayers)
ON_BN_CLICKED(IDC_WALLDWH_DEL_NAME, &CTransWallAndDWHDlg::OnDeleteNameLayers)
ON_LBN_SELCHANGE(IDC_WALLDWH_NAMES, &CTransWallAndDWHDlg::OnNameSelChanged)
ON_BN_CLICKED(IDC_WALLDWH_TRANS_OPENING, &CTransWallAndDWHDlg::OnTransOpenings)
ON_BN_CLICKED(IDC_WALLDWH_UNDEF_YES, &CTransWallAndDWHDlg::OnUndefinedRadio)
ON_BN_CLICKED(IDC_WALLDWH_UNDEF_NO, &CTransWallAndDWHDlg::OnUndefinedRadio)
ON_BN_CLICKED(IDC_WALLDWH_HOLE_YES, &CTransWallAndDWHDlg::OnHoleRadio)
ON_BN_CLICKED(IDC_WALLDWH_HOLE_NO, &CTransWallAndDWHDlg::OnHoleRadio)
END_MESSAGE_MAP()

CTransWallAndDWHDlg::CTransWallAndDWHDlg(CWnd* parent)
    : CAcUiDialog(IDD, parent), m_pRects(new TemplateRects()) {}

// The dialog owns the wall parameters its array points to, as well as the recorded rectangles.
CTransWallAndDWHDlg::~CTransWallAndDWHDlg() {
    m_arrParams.DeleteAll();
    delete m_pRects;
}

void CTransWallAndDWHDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_WALLDWH_WALLS, m_listWalls);
    DDX_Control(dx, IDC_WALLDWH_LABELS, m_listText);
    DDX_Control(dx, IDC_WALLDWH_EDGES, m_listLine);
    DDX_Control(dx, IDC_WALLDWH_NAMES, m_listName);
    DDX_Control(dx, IDC_WALLDWH_DEL_LABEL, m_btnDelText);
    DDX_Control(dx, IDC_WALLDWH_DEL_EDGE, m_btnDelLine);
    DDX_Control(dx, IDC_WALLDWH_DEL_NAME, m_btnDelName);
    DDX_Control(dx, IDC_WALLDWH_RANGE, m_comboRange);
    DDX_Control(dx, IDC_WALLDWH_DOOR_ID, m_comboDoor);
    DDX_Control(dx, IDC_WALLDWH_WIN_ID, m_comboWin);
    DDX_Control(dx, IDC_WALLDWH_RANGE_SEL, m_btnSel);
    DDX_Check(dx, IDC_WALLDWH_TRANS_OPENING, m_nTransMCD);
    DDX_Radio(dx, IDC_WALLDWH_UNDEF_YES, m_nUndefRadio);
    DDX_Radio(dx, IDC_WALLDWH_HOLE_YES, m_nHoleRadio);
    DDX_Text(dx, IDC_WALLDWH_HOLE_HEIGHT, m_nHoleHeight);
    DDX_CBString(dx, IDC_WALLDWH_DOOR_ID, m_strDoorId);
    DDX_CBString(dx, IDC_WALLDWH_WIN_ID, m_strWinId);
    DDX_Text(dx, IDC_WALLDWH_MERGE, m_nMergeDist);
    DDX_Text(dx, IDC_WALLDWH_WALL_ID, m_strWallId);
    DDX_Text(dx, IDC_WALLDWH_JP_ANGLE, m_dJPAngle);
    if (!dx->m_bSaveAndValidate)
        return;
    // The saved records separate their fields by these characters.
    if (HasAny(m_strWallId, L"*,|")) {
        AfxMessageBox(L"墙标示符不能含有“*”、“,”或“|”。", MB_ICONEXCLAMATION);
        dx->PrepareEditCtrl(IDC_WALLDWH_WALL_ID);
        // Fail throws, so the lines below do not run and UpdateData returns FALSE to its caller,
        // which lets OnOK keep the dialog open.
        dx->Fail();
    }
    // With the door identifier "M|D" the record would read "0|M|D|C|", and the next read would
    // take M for the door and D for the window.
    if (HasAny(m_strDoorId, L"|") || HasAny(m_strWinId, L"|")) {
        AfxMessageBox(L"门窗标识符不能含有“|”。", MB_ICONEXCLAMATION);
        dx->PrepareCtrl(HasAny(m_strDoorId, L"|") ? IDC_WALLDWH_DOOR_ID : IDC_WALLDWH_WIN_ID);
        dx->Fail();
    }
}

BOOL CTransWallAndDWHDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_btnSel.AutoLoad();
    // Has to run before the first Layout call; afterwards the edge controls may no longer be where
    // the template put them.
    RecordTemplateRects();
    if (m_comboRange.GetCount() == 0)
        m_comboRange.AddString(L"整个图形");
    m_comboRange.SetCurSel(0);
    m_selSet.SetSelType(CRecogniseSelSet::kSelAll);
    if (m_comboDoor.GetCount() == 0) {
        m_comboDoor.AddString(L"M");
        m_comboDoor.AddString(L"门");
    }
    if (m_comboWin.GetCount() == 0) {
        m_comboWin.AddString(L"C");
        m_comboWin.AddString(L"窗");
    }
    kx::walls::WallParamList::InitColumns(m_listWalls);
    // The settings are read into the members before the list and the exchange show them, and
    // Layout then takes the saved m_nTransMCD.
    ReadSettings();
    kx::walls::WallParamList::Fill(m_listWalls, m_arrParams);
    kx::walls::WallParamList::SetConvertState(*this, IDOK, m_arrParams);
    UpdateData(FALSE);
    Layout();
    ShowLayers(m_listText, m_pickText);
    ShowLayers(m_listLine, m_pickLine);
    ShowLayers(m_listName, m_pickName);
    ApplyRadioStates();
    return TRUE;
}

void CTransWallAndDWHDlg::RecordTemplateRects() {
    m_pRects->controls.clear();
    for (int id : kMeasured)
        if (CWnd* control = GetDlgItem(id)) {
            CRect rect;
            control->GetWindowRect(&rect);
            ScreenToClient(&rect);
            m_pRects->controls[id] = rect;
        }
    GetWindowRect(&m_pRects->dialog);
}

// Both arrangements are worked out from the recorded rectangles and not from the current ones, so
// switching back and forth adds up no shifts.
void CTransWallAndDWHDlg::Layout() {
    const bool shown = m_nTransMCD != 0;
    for (int id : kOpeningPanel)
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    std::map<int, CRect>& at = m_pRects->controls;
    // The lookups below use operator[], which would add an empty rectangle for a control that was
    // not measured; with one absent, the panel is only shown or hidden and nothing is moved.
    if (at.size() != std::size(kMeasured))
        return;
    auto place = [&](int id, const CRect& rect) {
        if (CWnd* control = GetDlgItem(id))
            control->MoveWindow(&rect);
    };
    const CRect& dialog = m_pRects->dialog;
    if (shown) {
        for (int id :
             {IDC_WALLDWH_EDGE_GROUP, IDC_WALLDWH_EDGES, IDC_WALLDWH_PICK_EDGE, IDC_WALLDWH_DEL_EDGE})
            place(id, at[id]);
        MoveWindow(&dialog);
        return;
    }
    // The edge layers take the label layers' place, down to the bottom of
    // the group below them; what lay right of that group goes.
    const CRect& labels = at[IDC_WALLDWH_LABEL_GROUP];
    const CRect& edges = at[IDC_WALLDWH_EDGE_GROUP];
    // Say the label group spans 10 to 210 across and 100 to 200 down, the edge group 220 to 420
    // across at the same level, and the undefined group ends at 320. Then dx is -210, dy is 0,
    // height is 220 and grow is 120.
    const int dx = labels.left - edges.left, dy = labels.top - edges.top;
    const int height = at[IDC_WALLDWH_UNDEF_GROUP].bottom - labels.top;
    const int grow = height - edges.Height();
    place(IDC_WALLDWH_EDGE_GROUP,
          CRect(labels.left, labels.top, labels.left + labels.Width(), labels.top + height));
    CRect list = at[IDC_WALLDWH_EDGES];
    list.OffsetRect(dx, dy);
    list.bottom += grow;
    place(IDC_WALLDWH_EDGES, list);
    for (int id : {IDC_WALLDWH_PICK_EDGE, IDC_WALLDWH_DEL_EDGE}) {
        CRect button = at[id];
        // The buttons keep their size and drop by the group's growth, so their distance from its
        // lower edge stays as in the template; in the example they move 210 left and 120 down.
        button.OffsetRect(dx, dy + grow);
        place(id, button);
    }
    // With the hole group ending at 420 and the label group at 210, the dialog loses 210 of its
    // width and keeps its right margin.
    const int narrower = at[IDC_WALLDWH_HOLE_GROUP].right - labels.right;
    MoveWindow(dialog.left, dialog.top, dialog.Width() - narrower, dialog.Height());
}

// Needs the buttons to hold the current choice: OnInitDialog gets there by UpdateData(FALSE), the
// radio handlers by the click itself.
void CTransWallAndDWHDlg::ApplyRadioStates() {
    const bool undefined = IsDlgButtonChecked(IDC_WALLDWH_UNDEF_YES) != 0;
    for (int id : {IDC_WALLDWH_DOOR_ID, IDC_WALLDWH_WIN_ID})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(undefined);
    if (CWnd* height = GetDlgItem(IDC_WALLDWH_HOLE_HEIGHT))
        height->EnableWindow(IsDlgButtonChecked(IDC_WALLDWH_HOLE_YES) != 0);
}

void CTransWallAndDWHDlg::OnRangeChanged() {
    CRecogniseComFun::SetRangeFromCombo(m_selSet, m_comboRange);
}

void CTransWallAndDWHDlg::OnSelRange() {
    // A false result closes the dialog by way of OnCancel instead of returning to it.
    if (!CRecogniseComFun::SelRangeFromDialog(*this, m_selSet, m_comboRange))
        OnCancel();
}

void CTransWallAndDWHDlg::OnPickMergeDistance() {
    // The exchange at the end rewrites the controls from the members, so edits made so far are
    // stored first. Input that fails the checks stops the pick before the editor command begins.
    if (!UpdateData(TRUE))
        return;
    BeginEditorCommand();
    CRecogniseComFun::PickUpDist(m_nMergeDist, L"\n请输入厚度:");
    CompleteEditorCommand();
    UpdateData(FALSE);
}

void CTransWallAndDWHDlg::OnAddWall() {
    kx::walls::WallParamList::Add(this, m_listWalls, m_arrParams, CWallSetDlg::kModeCatalogue);
    kx::walls::WallParamList::SetConvertState(*this, IDOK, m_arrParams);
}

void CTransWallAndDWHDlg::OnDeleteWall() {
    kx::walls::WallParamList::Delete(m_listWalls, m_arrParams);
    kx::walls::WallParamList::SetConvertState(*this, IDOK, m_arrParams);
}

void CTransWallAndDWHDlg::OnModifyWall() {
    kx::walls::WallParamList::Modify(this, m_listWalls, m_arrParams);
}

// The pick in the drawing runs between BeginEditorCommand and CompleteEditorCommand, which hide
// the dialog and bring it back; the delete button is set once the list is current.
void CTransWallAndDWHDlg::PickLayers(CListBox& list, CPickUpManage& pickUp, CButton& del,
                                     const wchar_t* prompt) {
    BeginEditorCommand();
    CPickUpManage::PickEntity(list, pickUp, prompt);
    CompleteEditorCommand();
    CPickUpManage::SetDelButtonState(list, del);
}

void CTransWallAndDWHDlg::DeleteLayers(CListBox& list, CPickUpManage& pickUp, CButton& del) {
    CPickUpManage::DeleteCurSelLayer(list, pickUp);
    CPickUpManage::SetDelButtonState(list, del);
}

void CTransWallAndDWHDlg::OnPickLabelLayers() {
    PickLayers(m_listText, m_pickText, m_btnDelText, L"选择门窗标注:");
}
void CTransWallAndDWHDlg::OnDeleteLabelLayers() {
    DeleteLayers(m_listText, m_pickText, m_btnDelText);
}
void CTransWallAndDWHDlg::OnLabelSelChanged() {
    CPickUpManage::SetDelButtonState(m_listText, m_btnDelText);
}
void CTransWallAndDWHDlg::OnPickEdgeLayers() {
    PickLayers(m_listLine, m_pickLine, m_btnDelLine, L"选择门窗边线:");
}
void CTransWallAndDWHDlg::OnDeleteEdgeLayers() {
    DeleteLayers(m_listLine, m_pickLine, m_btnDelLine);
}
void CTransWallAndDWHDlg::OnEdgeSelChanged() {
    CPickUpManage::SetDelButtonState(m_listLine, m_btnDelLine);
}
void CTransWallAndDWHDlg::OnPickNameLayers() {
    PickLayers(m_listName, m_pickName, m_btnDelName, L"选择墙标注:");
}
void CTransWallAndDWHDlg::OnDeleteNameLayers() {
    DeleteLayers(m_listName, m_pickName, m_btnDelName);
}
void CTransWallAndDWHDlg::OnNameSelChanged() {
    CPickUpManage::SetDelButtonState(m_listName, m_btnDelName);
}

void CTransWallAndDWHDlg::OnTransOpenings() {
    // Only the check box is read; a full exchange would run the checks on half-typed text and
    // could refuse the switch.
    const int checked = IsDlgButtonChecked(IDC_WALLDWH_TRANS_OPENING) != 0 ? 1 : 0;
    if (checked == m_nTransMCD)
        return;
    m_nTransMCD = checked;
    Layout();
}

void CTransWallAndDWHDlg::OnUndefinedRadio() {
    ApplyRadioStates();
}

void CTransWallAndDWHDlg::OnHoleRadio() {
    ApplyRadioStates();
}

void CTransWallAndDWHDlg::OnOK() {
    if (m_arrParams.isEmpty() || !UpdateData(TRUE))
        return;
    // The members outlive the dialog's window, so saving and converting can still run inside this
    // handler after the dialog has been ended.
    EndDialog(IDOK);
    SaveSettings();
    Convert();
}

// Takes one of three paths: without edge layers, walls alone and a zero switch even if the box is
// checked; with edge layers but the box off, walls with the edge set passed along; with both, the
// recogniser follows the walls.
void CTransWallAndDWHDlg::Convert() {
    CProgressWnd_Control progress;
    CProgressWnd_Control::CProgressInfo info;
    info.SetText(L"正在转化墙...");
    progress.SetProgressInfo(info);

    // Stays null without wall label layers, and DoTrans is then given a null pointer. Otherwise it
    // holds the range of the wall selection with the label layers as filter, and it is owned here
    // until the conversion returns.
    std::unique_ptr<CRecogniseSelSet> names;
    if (!m_pickName.GetLayers().IsEmpty()) {
        names = std::make_unique<CRecogniseSelSet>();
        names->SetSelType(m_selSet.GetSelType());
        names->SetSelIds(m_selSet.GetSelIds());
        names->SetSelLayers(&m_pickName.GetLayers());
    }
    CWallRecManage manager;
    manager.SetJPAngle(m_dJPAngle);
    CArray<CGeEdge> edges;
    if (m_pickLine.GetLayers().IsEmpty()) {
        manager.DoTrans(m_arrParams, m_selSet, nullptr, 0, m_nMergeDist, edges, names.get(), m_strWallId);
        return;
    }
    // A set of its own is filled so that m_selSet keeps its range for the walls and takes no edge
    // layers.
    CRecogniseSelSet openings;
    openings.SetSelType(m_selSet.GetSelType());
    openings.SetSelIds(m_selSet.GetSelIds());
    openings.SetSelLayers(&m_pickLine.GetLayers());
    manager.DoTrans(m_arrParams, m_selSet, &openings, m_nTransMCD, m_nMergeDist, edges, names.get(),
                    m_strWallId);
    if (!m_nTransMCD)
        return;
    CDoorWinRecognise recogniser;
    // The array that went through DoTrans is handed over before Recognise, so the walls have to be
    // converted first.
    recogniser.SetJambEdges(edges);
    recogniser.Recognise(m_pickText, m_pickLine, openings, m_nUndefRadio, m_strDoorId, m_strWinId,
                         m_nHoleRadio, m_nHoleHeight);
}

bool CTransWallAndDWHDlg::SaveSettings() const {
    CString value;
    TcxxDataArray records;
    // Records are allocated here and stay this function's own; they are deleted at the end
    // whatever Save returns.
    auto add = [&](const wchar_t* type, const CString& text) {
        auto* record = new TcxxData();
        record->strType = type;
        record->strValue = text;
        records.Add(record);
    };
    add(kText, LayersValue(m_pickText));
    add(kLine, LayersValue(m_pickLine));
    add(kQName, LayersValue(m_pickName));
    value.Format(L"%d|%d|%s|", m_nTransMCD ? 1 : 0, m_nMergeDist, m_strWallId.GetString());
    add(kIsTransMCD, value);
    value.Format(L"%d|%s|%s|", m_nUndefRadio ? 1 : 0, m_strDoorId.GetString(), m_strWinId.GetString());
    add(kWDYMC, value);
    value.Format(L"%d|%d|", m_nHoleRadio ? 1 : 0, m_nHoleHeight);
    add(kQD, value);
    // Closed like the others, so that the store drops the "|" and no digit.
    add(kJPAngle, kxcommon::CStr(m_dJPAngle) + L"|");
    CString walls;
    for (const WallParam* param : m_arrParams)
        walls += FormatWallParam(*param);
    add(kQT, walls);
    const bool saved = CPickUpManage::Save(records, kSettingsName);
    for (INT_PTR i = 0; i < records.GetSize(); ++i)
        delete records[i];
    return saved;
}

// A record that is absent or has too few fields leaves its members as they are, so defaults and
// earlier choices survive. Layers are added to the pick-ups, while the wall list is replaced.
void CTransWallAndDWHDlg::ReadSettings() {
    TcxxDataArray records;
    CPickUpManage::Read(records, kSettingsName);
    std::map<CString, CString> values;
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        // emplace keeps the first record of a type and ignores a repeated one. The strings are
        // copied into the map, so the record can be deleted at once.
        values.emplace(records[i]->strType, records[i]->strValue);
        delete records[i];
    }
    // Looks a record up and splits it; false means there is no such record, and the callers also
    // check the number of pieces before using an index.
    auto fields = [&](const wchar_t* type, CStringArray& out) {
        const auto it = values.find(type);
        if (it == values.end())
            return false;
        kxcommon::Split(it->second, L"|", out);
        return true;
    };
    CStringArray f;
    if (values.count(kQT)) {
        // The old parameters are freed only when a record exists; without one the present walls
        // stay.
        m_arrParams.DeleteAll();
        ParseWallParams(values[kQT], m_arrParams);
    }
    if (fields(kIsTransMCD, f) && f.GetSize() >= 3) {
        m_nTransMCD = kxcommon::CalcAsInt(f[0]) != 0 ? 1 : 0;
        m_nMergeDist = kxcommon::CalcAsInt(f[1]);
        m_strWallId = f[2];
    }
    if (fields(kWDYMC, f) && f.GetSize() >= 3) {
        m_nUndefRadio = kxcommon::CalcAsInt(f[0]) != 0 ? 1 : 0;
        m_strDoorId = f[1];
        m_strWinId = f[2];
    }
    if (fields(kQD, f) && f.GetSize() >= 2) {
        m_nHoleRadio = kxcommon::CalcAsInt(f[0]) != 0 ? 1 : 0;
        m_nHoleHeight = kxcommon::CalcAsInt(f[1]);
    }
    if (fields(kJPAngle, f) && f.GetSize() >= 1)
        m_dJPAngle = kxcommon::Calc(f[0]);
    if (values.count(kText))
        AddLayers(m_pickText, values[kText]);
    if (values.count(kLine))
        AddLayers(m_pickLine, values[kLine]);
    if (values.count(kQName))
        AddLayers(m_pickName, values[kQName]);
}

// Type name, layers and widths are joined by stars, and the entry is closed by a bar: name WQ,
// layers A and B, widths 200 and 240 give "WQ*A,B*200,240|".
CString CTransWallAndDWHDlg::FormatWallParam(const WallParam& param) {
    return param.m_strTypeName + L"*" + kx::walls::Join(kx::walls::DistinctLayers(param.m_pickUp), L",") +
           L"*" + kx::walls::Join(param.m_arrWidth, L",") + L"|";
}

// Appends to the array and returns how many entries were added; the array's owner has to free
// them. Entries with fewer than three parts are skipped, and parts after the third are ignored.
int CTransWallAndDWHDlg::ParseWallParams(const CString& value, WallParamArray& params) {
    int read = 0;
    for (const CString& item : kxcommon::Split(value, L"|")) {
        CStringArray parts;
        if (item.IsEmpty() || kxcommon::Split(item, L"*", parts) < 3)
            continue;
        auto* param = new WallParam();
        param->m_strTypeName = parts[0];
        for (const CString& layer : kxcommon::Split(parts[1], L","))
            if (!layer.IsEmpty()) {
                param->m_pickUp.AddToLayer(layer);
                param->m_pickUp.AddToDifferentLayer(layer);
            }
        for (const CString& text : kxcommon::Split(parts[2], L",")) {
            // A width that PositiveWidth turns into zero or less is left out, but the wall is
            // still added, even when no width remains.
            const int width = kx::walls::PositiveWidth(text);
            if (width > 0) {
                CString canonical;
                canonical.Format(L"%d", width);
                param->m_arrWidth.Add(canonical);
            }
        }
        params.append(param);
        ++read;
    }
    return read;
}
