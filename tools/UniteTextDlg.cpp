/*
 * Drives a modeless window that searches a drawing for texts to merge, lists the candidates and
 * merges them on request. A search reads the tolerances from the controls, takes the range and the
 * shared layer list, and fills an array of owned results that the list control mirrors row by row.
 * Merging and deleting go through that array by row number, so array and list must change
 * together. The results are tied to the database they were found in, and a document reactor drops
 * them when that drawing closes.
 */
#include "tools/UniteTextDlg.h"

#include "base/WideFormat.h"
#include "db/AcDbDatabase.h"
#include "ed/CommandLine.h"
#include "ed/EditorCalls.h"
#include "ed/Prompts.h"
#include "ed/View.h"
#include "services/RecogniseComFun.h"

// Controls of template 237.
namespace {
constexpr int IDC_UNITE_COLOUR = 337;        // "合并后文字颜色": the colour of merged texts
constexpr int IDC_UNITE_RESULTS = 220;       // list: the originals, the merged text
constexpr int IDC_UNITE_DELETE_LAYERS = 269; // "删除": the selected layers
constexpr int IDC_UNITE_LAYERS = 267;        // list box: the picked layers
constexpr int IDC_UNITE_RANGE = 210;         // combo: "整个图形", "当前选择"
constexpr int IDC_UNITE_RANGE_SEL = 211;     // "sel": pick the objects of the range
constexpr int IDC_UNITE_PICK_LAYERS = 268;   // "提取"
constexpr int IDC_UNITE_HEIGHT = 325;        // "文字高度相差最大值"
constexpr int IDC_UNITE_ROTATION = 5326;     // "文字转角相差最大角度", degrees
constexpr int IDC_UNITE_LINE = 327;          // "文字是否同一行误差"
constexpr int IDC_UNITE_GAP = 328;           // "文本间距离误差"
constexpr int IDC_UNITE_CHANGE_COLOUR = 335; // "是否修改合并后颜色"
constexpr int IDC_UNITE_SPACES = 338;        // "合并文字之间加空格"
constexpr int IDC_UNITE_SEARCH = 331;        // "搜索"
constexpr int IDC_UNITE_DELETE_RESULT = 266; // "删除": the selected row
constexpr int IDC_UNITE_MERGE = 332;         // "合并"
constexpr int IDC_UNITE_MERGE_ALL = 333;     // "全部合并"

// What a tolerance may be, in drawing units (or degrees).
constexpr int kMaxTolerance = 1000000;
constexpr int kMaxDegrees = 360;
} // namespace

BEGIN_MESSAGE_MAP(CUniteTextDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_UNITE_RANGE_SEL, &CUniteTextDlg::OnSelRange)
ON_CBN_SELCHANGE(IDC_UNITE_RANGE, &CUniteTextDlg::OnRangeChanged)
ON_BN_CLICKED(IDC_UNITE_PICK_LAYERS, &CUniteTextDlg::OnPickLayers)
ON_BN_CLICKED(IDC_UNITE_DELETE_LAYERS, &CUniteTextDlg::OnDeleteLayers)
ON_LBN_SELCHANGE(IDC_UNITE_LAYERS, &CUniteTextDlg::OnLayerSelChanged)
ON_BN_CLICKED(IDC_UNITE_CHANGE_COLOUR, &CUniteTextDlg::OnChangeColourClicked)
ON_BN_CLICKED(IDC_UNITE_COLOUR, &CUniteTextDlg::OnColour)
ON_BN_CLICKED(IDC_UNITE_SEARCH, &CUniteTextDlg::OnSearch)
ON_BN_CLICKED(IDC_UNITE_DELETE_RESULT, &CUniteTextDlg::OnDeleteResult)
ON_BN_CLICKED(IDC_UNITE_MERGE, &CUniteTextDlg::OnMergeOne)
ON_BN_CLICKED(IDC_UNITE_MERGE_ALL, &CUniteTextDlg::OnMergeAll)
ON_NOTIFY(NM_DBLCLK, IDC_UNITE_RESULTS, &CUniteTextDlg::OnDblClkResults)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CUniteTextDlg::OnKeepFocus)
END_MESSAGE_MAP()

CUniteTextDlg::CUniteTextDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {
    if (acDocManager) {
        // From here on the manager holds a pointer to a member of this dialog, so the destructor
        // has to take it back. The flag records that it was really added.
        acDocManager->addReactor(&m_watch);
        m_watching = true;
    }
}

CUniteTextDlg::~CUniteTextDlg() {
    // The reactor goes first, so no document event can reach the dialog while its results are
    // being freed.
    if (m_watching && acDocManager)
        acDocManager->removeReactor(&m_watch);
    m_results.DeleteAll();
}

CPickUpManage& CUniteTextDlg::LayerPickList() {
    static CPickUpManage layers{CString()};
    return layers;
}

void CUniteTextDlg::DocumentWatch::documentToBeDestroyed(AcApDocument* doc) {
    // Closing some other drawing leaves the results in place.
    if (doc && doc->database() == m_owner.m_resultsDb)
        m_owner.ClearResults();
}

void CUniteTextDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_UNITE_COLOUR, m_btnColour);
    DDX_Control(dx, IDC_UNITE_RESULTS, m_listResults);
    DDX_Control(dx, IDC_UNITE_DELETE_LAYERS, m_btnDeleteLayers);
    DDX_Control(dx, IDC_UNITE_LAYERS, m_listLayers);
    DDX_Control(dx, IDC_UNITE_RANGE, m_comboRange);
    DDX_Control(dx, IDC_UNITE_RANGE_SEL, m_btnSel);
    DDX_Text(dx, IDC_UNITE_HEIGHT, m_settings.heightTol);
    // Each range check directly follows the transfer of its field, because a failed check puts the
    // focus back on the control last transferred. On reading, a failure also makes UpdateData
    // return FALSE, which stops a search or a merge.
    DDV_MinMaxInt(dx, m_settings.heightTol, 0, kMaxTolerance);
    DDX_Text(dx, IDC_UNITE_ROTATION, m_settings.rotationTol);
    DDV_MinMaxInt(dx, m_settings.rotationTol, 0, kMaxDegrees);
    DDX_Text(dx, IDC_UNITE_LINE, m_settings.lineTol);
    DDV_MinMaxInt(dx, m_settings.lineTol, 0, kMaxTolerance);
    DDX_Text(dx, IDC_UNITE_GAP, m_settings.gapTol);
    DDV_MinMaxInt(dx, m_settings.gapTol, 0, kMaxTolerance);
    DDX_Check(dx, IDC_UNITE_CHANGE_COLOUR, m_bChangeColour);
    DDX_Check(dx, IDC_UNITE_SPACES, m_bSpaces);
    // DDX_Check needs an int, so the check box has its own member and the setting the search reads
    // is derived from it here.
    m_settings.spaces = m_bSpaces != 0;
}

BOOL CUniteTextDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_btnSel.AutoLoad();
    // Added only to an empty combo, so an entry that is already there is not doubled.
    if (m_comboRange.GetCount() == 0)
        m_comboRange.AddString(L"整个图形");
    m_comboRange.SetCurSel(0);
    // SetCurSel sends no selection-change message, so the selection set is brought in line with
    // the combo by hand.
    m_selSet.SetSelType(CRecogniseSelSet::kSelAll);
    CPickUpManage::SetPickLayers(m_listLayers, LayerPickList());
    m_listResults.SetExtendedStyle(m_listResults.GetExtendedStyle() | LVS_EX_FULLROWSELECT |
                                   LVS_EX_GRIDLINES);
    m_listResults.InsertColumn(0, L"原始内容", LVCFMT_LEFT, 180);
    m_listResults.InsertColumn(1, L"合并后内容", LVCFMT_LEFT, 160);
    m_btnColour.EnableWindow(m_bChangeColour ? TRUE : FALSE);
    m_btnColour.SetShade(CShadeButtonST::SHS_SOFTBUMP, 8, 10);
    PaintColourButton();
    // Comes last, to show the members' starting values in the controls.
    UpdateData(FALSE);
    return TRUE;
}

void CUniteTextDlg::OnOK() {
    // Enter takes the same way as Escape: the base OnOK would validate the fields and call
    // EndDialog, which is meant for modal dialogs.
    OnCancel();
}

LRESULT CUniteTextDlg::OnKeepFocus(WPARAM, LPARAM) {
    // TRUE tells AutoCAD to leave the keyboard focus in this modeless window, so that typing in
    // its fields does not go to the command line.
    return TRUE;
}

void CUniteTextDlg::PaintColourButton() {
    // The index is an AutoCAD colour number; the button needs RGB. Both button states get the same
    // colour, so hovering does not change it.
    const COLORREF rgb = static_cast<COLORREF>(acedGetRGB(m_nColourIndex));
    m_btnColour.SetColor(CButtonST::BTNST_COLOR_FG_IN, rgb);
    m_btnColour.SetColor(CButtonST::BTNST_COLOR_FG_OUT, rgb);
}

void CUniteTextDlg::FlushAndUpdate() {
    // Queued graphics are flushed before the display update, so that the merged texts show while
    // the window stays open.
    if (AcTransactionManager* manager = CurTransactionManager())
        manager->flushGraphics();
    acedUpdateDisplay();
}

void CUniteTextDlg::OnSelRange() {
    // A false return closes the window through OnCancel.
    if (!CRecogniseComFun::SelRangeFromDialog(*this, m_selSet, m_comboRange))
        OnCancel();
}

void CUniteTextDlg::OnRangeChanged() {
    CRecogniseComFun::SetRangeFromCombo(m_selSet, m_comboRange);
}

void CUniteTextDlg::OnPickLayers() {
    // Gives the editor the input for picking; the matching CompleteEditorCommand brings the dialog
    // back. The inner block ends the document lock before that.
    BeginEditorCommand();
    {
        const AcAxDocLock lock;
        CPickUpManage::PickEntity(m_listLayers, LayerPickList(), L"选择需要合并的文字:");
    }
    CompleteEditorCommand();
    // Picking can change the list's contents, so the state of the delete button is worked out
    // again.
    CPickUpManage::SetDelButtonState(m_listLayers, m_btnDeleteLayers);
}

void CUniteTextDlg::OnDeleteLayers() {
    CPickUpManage::DeleteCurSelLayer(m_listLayers, LayerPickList());
    CPickUpManage::SetDelButtonState(m_listLayers, m_btnDeleteLayers);
}

void CUniteTextDlg::OnLayerSelChanged() {
    CPickUpManage::SetDelButtonState(m_listLayers, m_btnDeleteLayers);
}

void CUniteTextDlg::OnChangeColourClicked() {
    UpdateData(TRUE);
    m_btnColour.EnableWindow(m_bChangeColour ? TRUE : FALSE);
}

void CUniteTextDlg::OnColour() {
    // The colour dialog works on a copy, so cancelling leaves the stored index as it was.
    int colour = m_nColourIndex;
    if (!acedSetColorDialog(colour, true, 256)) {
        UpdateData(TRUE);
        return;
    }
    m_nColourIndex = colour;
    UpdateData(FALSE);
    PaintColourButton();
}

void CUniteTextDlg::ClearResults() {
    m_results.DeleteAll();
    // The reactor can call this when the list has no window, and then only the array is emptied.
    if (m_listResults.GetSafeHwnd())
        m_listResults.DeleteAllItems();
    m_resultsDb = nullptr;
}

void CUniteTextDlg::RemoveResult(int row) {
    // Also takes the -1 that FirstSelectedRow gives when nothing is selected, so callers need not
    // test for it.
    if (row < 0 || row >= m_results.length())
        return;
    // The array holds plain pointers, so the result is freed before its slot goes. Removing row 1
    // of 3 moves row 2 to 1 in the array and in the list, which keeps them matched.
    delete m_results[row];
    m_results.removeAt(row);
    m_listResults.DeleteItem(row);
}

int CUniteTextDlg::FirstSelectedRow() const {
    return m_listResults.GetNextItem(-1, LVNI_SELECTED);
}

void CUniteTextDlg::OnSearch() {
    if (!UpdateData(TRUE))
        return;
    // Runs only after the fields proved valid, so a mistyped tolerance does not cost the user the
    // previous results.
    ClearResults();
    // No layer picked: the texts of every layer.
    m_selSet.SetSelLayers(&LayerPickList().GetLayers());
    CUniteTextManage::SearchMergeGroups(m_selSet, m_settings, m_results);
    // Set after ClearResults, which resets it; the reactor compares closing drawings with this
    // pointer.
    m_resultsDb = acdbHostApplicationServices()->workingDatabase();
    for (int i = 0; i < m_results.length(); ++i) {
        m_listResults.InsertItem(i, m_results[i]->JoinedOriginals());
        m_listResults.SetItemText(i, 1, m_results[i]->merged);
    }
}

void CUniteTextDlg::OnDeleteResult() {
    RemoveResult(FirstSelectedRow());
}

void CUniteTextDlg::OnMergeOne() {
    if (!UpdateData(TRUE))
        return;
    // A modeless dialog runs outside any command, so the document must be locked before its
    // entities are changed.
    const AcAxDocLock lock;
    const int row = FirstSelectedRow();
    if (row < 0 || row >= m_results.length())
        return;
    // A group that was not merged keeps its row.
    if (CUniteTextManage::MergeTextGroup(*m_results[row], m_bChangeColour != 0, m_nColourIndex)) {
        RemoveResult(row);
        FlushAndUpdate();
    }
}

void CUniteTextDlg::OnMergeAll() {
    if (!UpdateData(TRUE))
        return;
    const AcAxDocLock lock;
    int merged = 0;
    // Rows are not removed inside the loop, as that would shift the array being walked; the list
    // is emptied in one go at the end, including groups that did not merge.
    for (UniteTextResult* result : m_results)
        if (CUniteTextManage::MergeTextGroup(*result, m_bChangeColour != 0, m_nColourIndex))
            ++merged;
    if (merged > 0) {
        kx::ed::Print(kx::Format(L"\n共合并了%d个字符串!\n", merged));
        FlushAndUpdate();
    }
    ClearResults();
}

void CUniteTextDlg::OnDblClkResults(NMHDR*, LRESULT* result) {
    const int row = FirstSelectedRow();
    // A double click on the empty part of the list can leave no row selected, giving -1.
    if (row >= 0 && row < m_results.length())
        CUniteTextManage::SelectAndZoomToResult(*m_results[row]);
    if (result)
        *result = 0;
}
