#include "beams/GirderManage.h"

#include "app/ModuleResources.h"
#include "beams/GirderPatterns.h"
#include "ed/CommandLine.h"
#include "services/RecogniseComFun.h"
#include "services/SymbolTypeParam.h"
#include "suite/LogicDataLib/ProgressWnd.h"

#include <algorithm>
#include <iterator>
#include <cwchar>
#include <string>

using namespace kx::beams;

// Controls of templates 212, 210, 213 and 208.
namespace {
constexpr int IDC_WIZ_NEXT = 260;    // "下一步 >"
constexpr int IDC_WIZ_BACK = 261;    // "< 上一步" (212: "取消")
constexpr int IDC_WIZ_QUIT = 207;    // "取消" of 210, 213, 208
constexpr int IDC_WIZ_CONVERT = 206; // "转化" (hidden on 210)
constexpr int IDC_WIZ_MODE = 257;    // first radio of 212's mode
// 200 to 202: 210's label layers (CLayerListsDlg).
constexpr int IDC_WIZ_EDGES = 203;        // list box: the edge layers (208; 210 through CLayerListsDlg)
constexpr int IDC_WIZ_PICK_EDGES = 204;   // "提取"
constexpr int IDC_WIZ_DELETE_EDGES = 205; // "删除"
constexpr int IDC_WIZ_RANGE = 210;        // combo: "整个图形", "当前选择"
constexpr int IDC_WIZ_RANGE_SEL = 211;    // "sel"
constexpr int IDC_WIZ_MERGE = 241;        // 210: the merge distance
constexpr int IDC_WIZ_MERGE_PICK = 242;   // "图中量取"
constexpr int IDC_WIZ_MAX_WIDTH = 252;    // 210: "最大梁宽"
constexpr int IDC_WIZ_MIN_WIDTH = 253;    // 210: "最小梁宽"
constexpr int IDC_WIZ_UNLABELLED = 276;   // 210: "转化无标注的梁", then 258
constexpr int IDC_WIZ_FRAME = 1227;       // 213: frame beams' identifier
constexpr int IDC_WIZ_SECONDARY = 1238;   // 213: secondary beams'
constexpr int IDC_WIZ_FOUNDATION = 1236;  // 213: foundation beams'
constexpr int IDC_WIZ_INDEPENDENT = 1230; // 213: independent beams' (hidden)
constexpr int IDC_WIZ_NS_MERGE = 253;     // 208: the merge distance
constexpr int IDC_WIZ_WIDTHS = 243;       // 208: the widths offered
constexpr int IDC_WIZ_CHOOSE = 244;       // "->"
constexpr int IDC_WIZ_UNCHOOSE = 245;     // "<-"
constexpr int IDC_WIZ_CHOSEN = 246;       // 208: the widths chosen
constexpr int IDC_WIZ_WIDTH_PICK = 247;   // "图中量取" of the width to add
constexpr int IDC_WIZ_ADD_WIDTH = 248;    // edit: the width to add
constexpr int IDC_WIZ_ADD = 249;          // "添加"
constexpr int IDC_WIZ_HEIGHT = 256;       // 208: the default height

constexpr int kMaxLength = 100000;
constexpr const wchar_t* kDistPrompt = L"\n请输入厚度:";
constexpr int kOfferedWidths[] = {150, 200, 250, 300, 350, 370, 400};
// Labelled beams have their own heights; the others are marked for review.
constexpr int kLabelledDefaultHeight = 1;

void FillRange(CComboBox& combo, CRecogniseSelSet& selSet) {
    if (combo.GetCount() == 0)
        combo.AddString(L"整个图形");
    combo.SetCurSel(0);
    selSet.SetSelType(CRecogniseSelSet::kSelAll);
}

void PickLayers(CAcUiDialog& page, CListBox& list, CPickUpManage& picker, CButton& deleteButton,
                const ACHAR* prompt) {
    page.BeginEditorCommand();
    CPickUpManage::PickEntity(list, picker, prompt);
    page.CompleteEditorCommand();
    CPickUpManage::SetDelButtonState(list, deleteButton);
}

void DeleteLayers(CListBox& list, CPickUpManage& picker, CButton& deleteButton) {
    CPickUpManage::DeleteCurSelLayer(list, picker);
    CPickUpManage::SetDelButtonState(list, deleteButton);
}

bool PickDistance(CAcUiDialog& page, int& value) {
    if (!page.UpdateData(TRUE))
        return false;
    page.BeginEditorCommand();
    int dist = value;
    // A cancelled pick keeps the value there was.
    if (CRecogniseComFun::PickUpDist(dist, kDistPrompt))
        value = dist;
    page.CompleteEditorCommand();
    page.UpdateData(FALSE);
    return true;
}

std::vector<int> Selected(const CListBox& list) {
    const int count = list.GetSelCount();
    std::vector<int> items(static_cast<std::size_t>(std::max(count, 0)));
    if (count > 0)
        list.GetSelItems(count, items.data());
    return items;
}

} // namespace

// ---------------------------------------------------------------- pages

BOOL CGirderWizardPage::OnInitDialog() {
    m_nResult = kPageOpen;
    return CAcUiDialog::OnInitDialog();
}

void CGirderWizardPage::OnCancel() {
    m_nResult = kPageCancel;
    CAcUiDialog::OnCancel();
}

void CGirderWizardPage::EndPage(int result) {
    m_nResult = result;
    EndDialog(result == kPageCancel ? IDCANCEL : IDOK);
}

// 212
BEGIN_MESSAGE_MAP(CGirderDlg, CGirderWizardPage)
ON_BN_CLICKED(IDC_WIZ_NEXT, &CGirderDlg::OnNext)
ON_BN_CLICKED(IDC_WIZ_BACK, &CGirderDlg::OnQuit)
END_MESSAGE_MAP()

void CGirderDlg::DoDataExchange(CDataExchange* dx) {
    CGirderWizardPage::DoDataExchange(dx);
    DDX_Radio(dx, IDC_WIZ_MODE, m_nMode);
}

void CGirderDlg::OnOK() {
    OnNext();
}

void CGirderDlg::OnNext() {
    if (UpdateData(TRUE))
        EndPage(kPageNext);
}

void CGirderDlg::OnQuit() {
    EndPage(kPageCancel);
}

// 210
BEGIN_MESSAGE_MAP(CTransMainGirderDlg, CLayerListsDlg)
ON_BN_CLICKED(IDC_WIZ_NEXT, &CTransMainGirderDlg::OnNext)
ON_BN_CLICKED(IDC_WIZ_BACK, &CTransMainGirderDlg::OnBack)
ON_BN_CLICKED(IDC_WIZ_QUIT, &CTransMainGirderDlg::OnQuit)
ON_BN_CLICKED(IDC_WIZ_CONVERT, &CTransMainGirderDlg::OnNothing)
ON_BN_CLICKED(IDC_WIZ_MERGE_PICK, &CTransMainGirderDlg::OnPickDistance)
ON_BN_CLICKED(IDC_WIZ_RANGE_SEL, &CTransMainGirderDlg::OnSelRange)
ON_CBN_SELCHANGE(IDC_WIZ_RANGE, &CTransMainGirderDlg::OnRangeChanged)
END_MESSAGE_MAP()

CTransMainGirderDlg::CTransMainGirderDlg(CWnd* parent)
    : CLayerListsDlg(IDD, parent, L"选择需转化的标注:", L"选择需转化的梁边线:"), m_labelPicker(CString()),
      m_edgePicker(CString()) {
    m_pLabelPicker = &m_labelPicker;
    m_pEdgePicker = &m_edgePicker;
}

void CTransMainGirderDlg::DoDataExchange(CDataExchange* dx) {
    CLayerListsDlg::DoDataExchange(dx);
    DDX_Control(dx, IDC_WIZ_NEXT, m_btnNext);
    DDX_Control(dx, IDC_WIZ_RANGE, m_comboRange);
    DDX_Control(dx, IDC_WIZ_RANGE_SEL, m_btnSel);
    DDX_Text(dx, IDC_WIZ_MERGE, m_nMergeDist);
    DDV_MinMaxInt(dx, m_nMergeDist, 0, kMaxLength);
    DDX_Text(dx, IDC_WIZ_MAX_WIDTH, m_nMaxWidth);
    DDV_MinMaxInt(dx, m_nMaxWidth, 1, kMaxLength);
    DDX_Text(dx, IDC_WIZ_MIN_WIDTH, m_nMinWidth);
    DDV_MinMaxInt(dx, m_nMinWidth, 1, kMaxLength);
    DDX_Radio(dx, IDC_WIZ_UNLABELLED, m_nUnlabelled);
}

BOOL CTransMainGirderDlg::OnInitDialog() {
    m_nResult = kPageOpen;
    CLayerListsDlg::OnInitDialog();
    FillRange(m_comboRange, m_selSet);
    m_btnSel.AutoLoad();
    FillLayerLists(CString(), CString());
    UpdateControls();
    return TRUE;
}

void CTransMainGirderDlg::UpdateControls() {
    CLayerListsDlg::UpdateControls();
    m_btnNext.EnableWindow(m_listLabels.GetCount() > 0 && m_listEdges.GetCount() > 0);
}

void CTransMainGirderDlg::EndPage(int result) {
    m_nResult = result;
    EndDialog(result == kPageCancel ? IDCANCEL : IDOK);
}

void CTransMainGirderDlg::OnCancel() {
    m_nResult = kPageCancel;
    CLayerListsDlg::OnCancel();
}

void CTransMainGirderDlg::OnOK() {
    if (m_btnNext.IsWindowEnabled())
        OnNext();
}

void CTransMainGirderDlg::OnNext() {
    if (!UpdateData(TRUE))
        return;
    m_bConvertUnlabelled = m_nUnlabelled == 0;
    EndPage(kPageNext);
}

void CTransMainGirderDlg::OnBack() {
    // Going back keeps what the page holds.
    if (UpdateData(TRUE))
        EndPage(kPageBack);
}

void CTransMainGirderDlg::OnQuit() {
    EndPage(kPageCancel);
}

void CTransMainGirderDlg::OnNothing() {}

void CTransMainGirderDlg::OnPickDistance() {
    PickDistance(*this, m_nMergeDist);
}

void CTransMainGirderDlg::OnSelRange() {
    if (!CRecogniseComFun::SelRangeFromDialog(*this, m_selSet, m_comboRange))
        OnCancel();
}

void CTransMainGirderDlg::OnRangeChanged() {
    CRecogniseComFun::SetRangeFromCombo(m_selSet, m_comboRange);
}

// 213
BEGIN_MESSAGE_MAP(CGirderSymbolParamsDlg, CGirderWizardPage)
ON_BN_CLICKED(IDC_WIZ_CONVERT, &CGirderSymbolParamsDlg::OnConvert)
ON_BN_CLICKED(IDC_WIZ_BACK, &CGirderSymbolParamsDlg::OnBack)
ON_BN_CLICKED(IDC_WIZ_QUIT, &CGirderSymbolParamsDlg::OnQuit)
END_MESSAGE_MAP()

void CGirderSymbolParamsDlg::DoDataExchange(CDataExchange* dx) {
    CGirderWizardPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_WIZ_FRAME, m_comboFrame);
    DDX_Control(dx, IDC_WIZ_SECONDARY, m_comboSecondary);
    DDX_Control(dx, IDC_WIZ_FOUNDATION, m_comboFoundation);
    DDX_Control(dx, IDC_WIZ_INDEPENDENT, m_comboIndependent);
    DDX_CBString(dx, IDC_WIZ_FRAME, m_strFrame);
    DDX_CBString(dx, IDC_WIZ_SECONDARY, m_strSecondary);
    DDX_CBString(dx, IDC_WIZ_FOUNDATION, m_strFoundation);
    DDX_CBString(dx, IDC_WIZ_INDEPENDENT, m_strIndependent);
}

BOOL CGirderSymbolParamsDlg::OnInitDialog() {
    CGirderWizardPage::OnInitDialog();
    auto offer = [](CComboBox& combo, std::initializer_list<const wchar_t*> choices) {
        if (combo.GetCount() == 0)
            for (const wchar_t* c : choices)
                combo.AddString(c);
    };
    offer(m_comboFrame, {L"KL", L"@DKL", L"@KL"});
    offer(m_comboSecondary, {L"L", L"@DL", L"@L", L"LL"});
    offer(m_comboFoundation, {L"JL", L"@JL"});
    offer(m_comboIndependent, {L"DL", L"@DL"});
    UpdateData(FALSE);
    return TRUE;
}

void CGirderSymbolParamsDlg::OnOK() {
    // Enter does not convert: only "转化" does.
}

void CGirderSymbolParamsDlg::MakePatterns(const CString& frame, const CString& secondary,
                                          const CString& foundation, const CString& independent,
                                          KxArray<GJSymbolTypeParam>& out) {
    struct Row {
        const CString* identifier;
        int type;
        const wchar_t* name;
    };
    const Row rows[] = {{&frame, 101, L"框架梁"},
                        {&secondary, 102, L"次梁"},
                        {&foundation, 104, L"基础梁"},
                        {&independent, 103, L"独立梁"}};
    // The rows of an identifier table, made rules as the beam manager's are.
    SymbolTypeParam params[std::size(rows)];
    KxArray<SymbolTypeParam*> table;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        params[i].nType = rows[i].type;
        params[i].strName = rows[i].name;
        params[i].strSymbol = *rows[i].identifier;
        table.append(&params[i]);
    }
    out.removeAll();
    CGirderRecognise::ToPatternTable(table, out);
}

void CGirderSymbolParamsDlg::OnConvert() {
    if (!UpdateData(TRUE))
        return;
    MakePatterns(m_strFrame, m_strSecondary, m_strFoundation, m_strIndependent, m_patterns);
    EndPage(kPageConvert);
}

void CGirderSymbolParamsDlg::OnBack() {
    // Going back keeps what the page holds.
    if (UpdateData(TRUE))
        EndPage(kPageBack);
}

void CGirderSymbolParamsDlg::OnQuit() {
    EndPage(kPageCancel);
}

// 208
BEGIN_MESSAGE_MAP(CTransNoSymbolGirderDlg, CGirderWizardPage)
ON_BN_CLICKED(IDC_WIZ_CONVERT, &CTransNoSymbolGirderDlg::OnConvert)
ON_BN_CLICKED(IDC_WIZ_BACK, &CTransNoSymbolGirderDlg::OnBack)
ON_BN_CLICKED(IDC_WIZ_QUIT, &CTransNoSymbolGirderDlg::OnQuit)
ON_BN_CLICKED(IDC_WIZ_MERGE_PICK, &CTransNoSymbolGirderDlg::OnPickDistance)
ON_BN_CLICKED(IDC_WIZ_WIDTH_PICK, &CTransNoSymbolGirderDlg::OnPickWidth)
ON_BN_CLICKED(IDC_WIZ_RANGE_SEL, &CTransNoSymbolGirderDlg::OnSelRange)
ON_CBN_SELCHANGE(IDC_WIZ_RANGE, &CTransNoSymbolGirderDlg::OnRangeChanged)
ON_BN_CLICKED(IDC_WIZ_PICK_EDGES, &CTransNoSymbolGirderDlg::OnPickEdges)
ON_BN_CLICKED(IDC_WIZ_DELETE_EDGES, &CTransNoSymbolGirderDlg::OnDeleteEdges)
ON_LBN_SELCHANGE(IDC_WIZ_EDGES, &CTransNoSymbolGirderDlg::OnEdgeSelChanged)
ON_BN_CLICKED(IDC_WIZ_CHOOSE, &CTransNoSymbolGirderDlg::OnChoose)
ON_BN_CLICKED(IDC_WIZ_UNCHOOSE, &CTransNoSymbolGirderDlg::OnUnchoose)
ON_BN_CLICKED(IDC_WIZ_ADD, &CTransNoSymbolGirderDlg::OnAdd)
ON_LBN_SELCHANGE(IDC_WIZ_WIDTHS, &CTransNoSymbolGirderDlg::OnWidthsSelChanged)
ON_LBN_SELCHANGE(IDC_WIZ_CHOSEN, &CTransNoSymbolGirderDlg::OnChosenSelChanged)
END_MESSAGE_MAP()

CTransNoSymbolGirderDlg::CTransNoSymbolGirderDlg(CWnd* parent)
    : CGirderWizardPage(IDD, parent), m_edgePicker(CString()) {}

void CTransNoSymbolGirderDlg::DoDataExchange(CDataExchange* dx) {
    CGirderWizardPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_WIZ_EDGES, m_listEdges);
    DDX_Control(dx, IDC_WIZ_WIDTHS, m_listWidths);
    DDX_Control(dx, IDC_WIZ_CHOSEN, m_listChosen);
    DDX_Control(dx, IDC_WIZ_DELETE_EDGES, m_btnDeleteEdges);
    DDX_Control(dx, IDC_WIZ_CONVERT, m_btnConvert);
    DDX_Control(dx, IDC_WIZ_CHOOSE, m_btnChoose);
    DDX_Control(dx, IDC_WIZ_UNCHOOSE, m_btnUnchoose);
    DDX_Control(dx, IDC_WIZ_RANGE, m_comboRange);
    DDX_Control(dx, IDC_WIZ_RANGE_SEL, m_btnSel);
    DDX_Text(dx, IDC_WIZ_NS_MERGE, m_nMergeDist);
    DDV_MinMaxInt(dx, m_nMergeDist, 0, kMaxLength);
    DDX_Text(dx, IDC_WIZ_ADD_WIDTH, m_nAddWidth);
    DDV_MinMaxInt(dx, m_nAddWidth, 0, kMaxLength);
    DDX_Text(dx, IDC_WIZ_HEIGHT, m_nDefaultHeight);
    DDV_MinMaxInt(dx, m_nDefaultHeight, 0, kMaxLength);
}

BOOL CTransNoSymbolGirderDlg::OnInitDialog() {
    CGirderWizardPage::OnInitDialog();
    for (int w : kOfferedWidths)
        m_listWidths.AddString(std::to_wstring(w).c_str());
    for (INT_PTR i = 0; i < m_chosenTexts.GetSize(); ++i)
        m_listChosen.AddString(m_chosenTexts[i]);
    FillRange(m_comboRange, m_selSet);
    m_btnSel.AutoLoad();
    CPickUpManage::SetPickLayers(m_listEdges, m_edgePicker);
    UpdateButtons();
    return TRUE;
}

void CTransNoSymbolGirderDlg::UpdateButtons() {
    m_btnConvert.EnableWindow(m_listEdges.GetCount() > 0 && m_listChosen.GetCount() > 0);
    m_btnChoose.EnableWindow(m_listWidths.GetSelCount() > 0);
    m_btnUnchoose.EnableWindow(m_listChosen.GetSelCount() > 0);
}

void CTransNoSymbolGirderDlg::OnOK() {
    // Enter does not convert: only "转化" does.
}

void CTransNoSymbolGirderDlg::AddChosen(const CString& text) {
    CString width = text;
    width.Trim();
    if (width.IsEmpty() || m_listChosen.FindStringExact(-1, width) >= 0)
        return;
    m_listChosen.AddString(width);
}

void CTransNoSymbolGirderDlg::OnChoose() {
    for (int item : Selected(m_listWidths)) {
        CString text;
        m_listWidths.GetText(item, text);
        AddChosen(text);
    }
    UpdateButtons();
}

void CTransNoSymbolGirderDlg::OnUnchoose() {
    std::vector<int> items = Selected(m_listChosen);
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        m_listChosen.DeleteString(static_cast<UINT>(*it));
    UpdateButtons();
}

void CTransNoSymbolGirderDlg::OnAdd() {
    CString text;
    GetDlgItemText(IDC_WIZ_ADD_WIDTH, text);
    AddChosen(text);
    UpdateButtons();
}

void CTransNoSymbolGirderDlg::OnConvert() {
    if (!m_btnConvert.IsWindowEnabled() || !UpdateData(TRUE))
        return;
    m_nWidths.removeAll();
    m_chosenTexts.RemoveAll();
    for (int i = 0; i < m_listChosen.GetCount(); ++i) {
        CString text;
        m_listChosen.GetText(i, text);
        m_chosenTexts.Add(text);
        m_nWidths.append(static_cast<int>(std::wcstol(text.GetString(), nullptr, 10)));
    }
    EndPage(kPageConvert);
}

void CTransNoSymbolGirderDlg::OnBack() {
    // Going back keeps what the page holds.
    if (UpdateData(TRUE))
        EndPage(kPageBack);
}

void CTransNoSymbolGirderDlg::OnQuit() {
    EndPage(kPageCancel);
}

void CTransNoSymbolGirderDlg::OnPickDistance() {
    PickDistance(*this, m_nMergeDist);
}

void CTransNoSymbolGirderDlg::OnPickWidth() {
    PickDistance(*this, m_nAddWidth);
}

void CTransNoSymbolGirderDlg::OnSelRange() {
    if (!CRecogniseComFun::SelRangeFromDialog(*this, m_selSet, m_comboRange))
        OnCancel();
}

void CTransNoSymbolGirderDlg::OnRangeChanged() {
    CRecogniseComFun::SetRangeFromCombo(m_selSet, m_comboRange);
}

void CTransNoSymbolGirderDlg::OnPickEdges() {
    PickLayers(*this, m_listEdges, m_edgePicker, m_btnDeleteEdges, L"选择需转化的梁边线:");
    UpdateButtons();
}

void CTransNoSymbolGirderDlg::OnDeleteEdges() {
    DeleteLayers(m_listEdges, m_edgePicker, m_btnDeleteEdges);
    UpdateButtons();
}

void CTransNoSymbolGirderDlg::OnEdgeSelChanged() {
    CPickUpManage::SetDelButtonState(m_listEdges, m_btnDeleteEdges);
}

void CTransNoSymbolGirderDlg::OnWidthsSelChanged() {
    UpdateButtons();
}

void CTransNoSymbolGirderDlg::OnChosenSelChanged() {
    UpdateButtons();
}

// --------------------------------------------------------------- wizard

namespace {
template <class Page>
int ShowPage(Page& page) {
    ModuleResourceScope resources;
    page.m_nResult = kPageOpen;
    page.DoModal();
    return page.m_nResult;
}
} // namespace

bool CGirderManage::DoModal() {
    enum class Page { kMode, kMain, kSymbols, kNoSymbol };
    Page page = Page::kMode;
    for (;;) {
        switch (page) {
        case Page::kMode:
            if (ShowPage(m_girderDlg) != kPageNext)
                return false;
            page = m_girderDlg.m_nMode == 2 ? Page::kNoSymbol : Page::kMain;
            break;
        case Page::kMain: {
            const int result = ShowPage(m_mainDlg);
            if (result == kPageNext)
                page = Page::kSymbols;
            else if (result == kPageBack)
                page = Page::kMode;
            else
                return false;
            break;
        }
        case Page::kSymbols: {
            const int result = ShowPage(m_symbolDlg);
            if (result == kPageConvert) {
                ConvertLabelled();
                return true;
            }
            if (result != kPageBack)
                return false;
            page = Page::kMain;
            break;
        }
        case Page::kNoSymbol: {
            const int result = ShowPage(m_noSymbolDlg);
            if (result == kPageConvert) {
                ConvertWidths();
                return true;
            }
            if (result != kPageBack)
                return false;
            page = Page::kMode;
            break;
        }
        }
    }
}

void CGirderManage::ConvertLabelled() {
    CProgressWnd_Control progress;
    progress.SetText(L"正在转化梁...");
    const int mode = std::clamp(m_girderDlg.m_nMode, 0, 1);
    m_recognise.Recognise(m_mainDlg.m_labelPicker, m_mainDlg.m_edgePicker, &m_mainDlg.m_selSet,
                          m_mainDlg.m_nMergeDist, m_mainDlg.m_nMaxWidth, m_mainDlg.m_nMinWidth,
                          m_symbolDlg.m_patterns, mode, m_mainDlg.m_bConvertUnlabelled ? 1 : 0,
                          kLabelledDefaultHeight);
}

void CGirderManage::ConvertWidths() {
    CProgressWnd_Control progress;
    progress.SetText(L"正在转化梁...");
    AcArray<int> widths;
    for (int w : m_noSymbolDlg.m_nWidths)
        widths.append(w);
    m_recognise.Recognise(m_noSymbolDlg.m_edgePicker, &m_noSymbolDlg.m_selSet, m_noSymbolDlg.m_nMergeDist,
                          widths, m_noSymbolDlg.m_nDefaultHeight);
}
