#include "beams/GirderTransDlg.h"

#include "beams/VqTransGirderDlg.h"

#include "columns/dialogs/PillarSblSetDlg.h"
#include "columns/dialogs/TransPillarSetDlg.h"
#include "services/RecogniseComFun.h"
#include "services/TcxxRecords.h"
#include "suite/BaseClassLib/KxCommon.h"

using kx::services::TcxxRecords;

// Controls of template 232.
namespace {
// 200 to 205: the label and edge layer lists (CLayerListsDlg).
constexpr int IDC_GT_RANGE = 210;     // combo: "整个图形", "当前选择"
constexpr int IDC_GT_RANGE_SEL = 211; // "sel": select the objects of the range
// 241, 252, 253: the merge distance and the widths (ExchangeMergeAndWidths).
constexpr int IDC_GT_MERGE_PICK = 242;    // "图中量取"
constexpr int IDC_GT_RADIO_CONVERT = 276; // hidden radio pair with 258
constexpr int IDC_GT_SET_SYMBOL = 314;    // "设置梁识别符": dialog 229
constexpr int IDC_GT_SYMBOLS = 315;       // list: "name: identifier" of the valid rows
constexpr int IDC_GT_CONVERT = 317;       // check: "是否转化无标注梁"
constexpr int IDC_GT_HEIGHT = 318;        // edit: the default height, mm

// The settings records.
constexpr const wchar_t* kText = L"Text";
constexpr const wchar_t* kLine = L"Line";
constexpr const wchar_t* kLenWin = L"LenWin";
constexpr const wchar_t* kTransNoSbl = L"TransNoSbl";
constexpr const wchar_t* kLiangAll = L"LIANGALL";
constexpr const wchar_t* kJPAngle = L"LJPANGLE";
} // namespace

BEGIN_MESSAGE_MAP(CGirderTransDlg, CLayerListsDlg)
ON_BN_CLICKED(IDC_GT_MERGE_PICK, &CGirderTransDlg::OnPickDistance)
ON_CBN_SELCHANGE(IDC_GT_RANGE, &CGirderTransDlg::OnRangeChanged)
ON_BN_CLICKED(IDC_GT_RANGE_SEL, &CGirderTransDlg::OnSelRange)
ON_BN_CLICKED(IDC_GT_SET_SYMBOL, &CGirderTransDlg::OnSetSymbol)
ON_BN_CLICKED(IDC_GT_CONVERT, &CGirderTransDlg::OnConvertUnlabelled)
END_MESSAGE_MAP()

CGirderTransDlg::CGirderTransDlg(CWnd* parent)
    : CLayerListsDlg(IDD, parent, L"选择需转化的标注:", L"选择需转化的梁边线:") {}

void CGirderTransDlg::SetData(CPickUpManage* labelPicker, CPickUpManage* edgePicker,
                              CRecogniseSelSet* selection, int* convertUnlabelled, int* mergeDist,
                              int* maxWidth, int* minWidth, int* defaultHeight) {
    m_pLabelPicker = labelPicker;
    m_pEdgePicker = edgePicker;
    m_pSelSet = selection;
    m_pConvertSlot = convertUnlabelled;
    m_pMergeSlot = mergeDist;
    m_pMaxWidthSlot = maxWidth;
    m_pMinWidthSlot = minWidth;
    m_pHeightSlot = defaultHeight;
    if (convertUnlabelled) {
        m_nConvert = *convertUnlabelled;
        m_nRadio = *convertUnlabelled == 1 ? 0 : 1;
    }
    if (mergeDist)
        m_nMergeDist = *mergeDist;
    if (maxWidth)
        m_nMaxWidth = *maxWidth;
    if (minWidth)
        m_nMinWidth = *minWidth;
    if (defaultHeight)
        m_nDefaultHeight = *defaultHeight;
}

void CGirderTransDlg::SetJPAngle(double* angle) {
    m_pAngleSlot = angle;
    if (angle)
        m_dAngle = *angle;
}

// ------------------------------------------------------------ opening

void CGirderTransDlg::DoDataExchange(CDataExchange* dx) {
    CLayerListsDlg::DoDataExchange(dx);
    DDX_Control(dx, IDC_GT_SYMBOLS, m_listSymbols);
    DDX_Control(dx, IDC_GT_RANGE, m_comboRange);
    DDX_Control(dx, IDC_GT_RANGE_SEL, m_btnSel);
    DDX_Radio(dx, IDC_GT_RADIO_CONVERT, m_nRadio);
    kx::beams::ExchangeMergeAndWidths(dx, m_nMergeDist, m_nMinWidth, m_nMaxWidth, kMaxLength);
    DDX_Check(dx, IDC_GT_CONVERT, m_nConvert);
    DDX_Text(dx, IDC_GT_HEIGHT, m_nDefaultHeight);
    DDV_MinMaxInt(dx, m_nDefaultHeight, 0, kMaxLength);
}

void CGirderTransDlg::ReadSettings(CString& textLayers, CString& lineLayers) {
    const TcxxRecords saved(kSettingsName);
    if (saved.IsEmpty()) {
        m_nConvert = 1;
        if (m_pConvertSlot)
            *m_pConvertSlot = 1;
        return;
    }
    CString value;
    if (saved.Find(kLenWin, value)) {
        const CStringArray fields = kxcommon::Split(value, L"|");
        int* targets[] = {&m_nMergeDist, &m_nMinWidth, &m_nMaxWidth};
        for (INT_PTR i = 0; i < fields.GetSize() && i < 3; ++i)
            CPickUpManage::SetNum(fields[i], *targets[i]);
    }
    if (saved.Find(kTransNoSbl, value)) {
        const CStringArray fields = kxcommon::Split(value, L"|");
        if (fields.IsEmpty()) {
            m_nConvert = 0;
            m_nDefaultHeight = kDefaultHeight;
        } else {
            m_nConvert = fields[0] == L"1" ? 1 : 0;
            if (fields.GetSize() > 1)
                CPickUpManage::SetNum(fields[1], m_nDefaultHeight);
        }
        // The creator takes the dialog's choice on "转化" only.
        if (m_pConvertSlot)
            *m_pConvertSlot = 0;
        if (m_pHeightSlot)
            *m_pHeightSlot = m_nDefaultHeight;
    }
    saved.Find(kText, textLayers);
    saved.Find(kLine, lineLayers);
}

void CGirderTransDlg::ReadSymbols() {
    const TcxxRecords saved(kSymbolsName);
    const int count = saved.Count();
    for (int i = 0; i + 1 < count; ++i)
        if (m_pTable && saved.At(i).strType == kLiangAll)
            CTransPillarSetDlg::ParseRules(saved.At(i).strValue, *m_pTable);
    if (count > 0 && saved.At(count - 1).strType == kJPAngle) {
        CString value = saved.At(count - 1).strValue;
        // A value saved with its bar keeps its number.
        value.TrimRight(L'|');
        m_dAngle = kxcommon::Calc(value);
        if (m_pAngleSlot)
            *m_pAngleSlot = m_dAngle;
    }
}

BOOL CGirderTransDlg::OnInitDialog() {
    CString textLayers, lineLayers;
    ReadSettings(textLayers, lineLayers);
    if (m_pAngleSlot)
        m_dAngle = *m_pAngleSlot;
    ReadSymbols();
    CAcUiDialog::OnInitDialog();
    m_btnSel.AutoLoad();
    if (m_comboRange.GetCount() == 0)
        m_comboRange.AddString(L"整个图形");
    m_comboRange.SetCurSel(0);
    if (m_pSelSet)
        m_pSelSet->SetSelType(CRecogniseSelSet::kSelAll);
    FillSymbolList();
    FillLayerLists(textLayers, lineLayers);
    UpdateControls();
    return TRUE;
}

void CGirderTransDlg::FillSymbolList() {
    kx::services::ListValidRows(m_listSymbols, m_pTable);
}

void CGirderTransDlg::UpdateControls() {
    if (CWnd* height = GetDlgItem(IDC_GT_HEIGHT))
        height->EnableWindow(IsDlgButtonChecked(IDC_GT_CONVERT) == BST_CHECKED);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(m_listEdges.GetCount() > 0 && (m_listLabels.GetCount() > 0 || m_nRadio == 0));
    CLayerListsDlg::UpdateControls();
}

// ------------------------------------------------------------ handlers

void CGirderTransDlg::OnPickDistance() {
    if (!UpdateData(TRUE))
        return;
    BeginEditorCommand();
    int dist = m_nMergeDist;
    if (CRecogniseComFun::PickUpDist(dist, L"\n请输入厚度:"))
        m_nMergeDist = dist;
    CompleteEditorCommand();
    UpdateData(FALSE);
}

void CGirderTransDlg::OnRangeChanged() {
    if (m_pSelSet)
        CRecogniseComFun::SetRangeFromCombo(*m_pSelSet, m_comboRange);
}

void CGirderTransDlg::OnSelRange() {
    if (!m_pSelSet)
        return;
    if (!CRecogniseComFun::SelRangeFromDialog(*this, *m_pSelSet, m_comboRange)) {
        OnCancel();
        return;
    }
    UpdateControls();
}

void CGirderTransDlg::OnConvertUnlabelled() {
    m_nConvert = IsDlgButtonChecked(IDC_GT_CONVERT) == BST_CHECKED ? 1 : 0;
    UpdateControls();
}

void CGirderTransDlg::OnSetSymbol() {
    if (!m_pTable)
        return;
    CPillarSblSetDlg dialog(this);
    dialog.SetCaption(L"梁识别符设置");
    dialog.SetTitle(L"梁类型识别符设置：");
    dialog.SetColumnTitles(L"序号", L"构件类型", L"构件识别符");
    dialog.SetSymbolParams(m_pTable);
    dialog.SetTypeList(m_pTypeList);
    dialog.SetJPAngle(m_dAngle);
    dialog.SetIsGirder(1);
    if (dialog.DoModal() != IDOK)
        return;
    FillSymbolList();
    m_dAngle = dialog.GetJPAngle();
    SaveSymbols();
    UpdateControls();
}

// ------------------------------------------------------------ OK and saving

void CGirderTransDlg::OnOK() {
    // Values that do not pass keep the dialog open, and nothing is saved.
    if (!UpdateData(TRUE))
        return;
    if (m_pConvertSlot)
        *m_pConvertSlot = m_nConvert;
    if (m_pMergeSlot)
        *m_pMergeSlot = m_nMergeDist;
    if (m_pMaxWidthSlot)
        *m_pMaxWidthSlot = m_nMaxWidth;
    if (m_pMinWidthSlot)
        *m_pMinWidthSlot = m_nMinWidth;
    if (m_pHeightSlot)
        *m_pHeightSlot = m_nDefaultHeight;
    if (m_pAngleSlot)
        *m_pAngleSlot = m_dAngle;
    EndDialog(IDOK);
    SaveSettings();
}

void CGirderTransDlg::SaveSettings() const {
    CString lengths, unlabelled;
    lengths.Format(L"%d|%d|%d|", m_nMergeDist, m_nMinWidth, m_nMaxWidth);
    unlabelled.Format(L"%d|%d|", m_nConvert ? 1 : 0, m_nDefaultHeight);
    TcxxRecords::Save(
        kSettingsName,
        {{kText, m_pLabelPicker ? TcxxRecords::BarList(m_pLabelPicker->GetPickLayers()) : CString()},
         {kLine, m_pEdgePicker ? TcxxRecords::BarList(m_pEdgePicker->GetPickLayers()) : CString()},
         {kLenWin, lengths},
         {kTransNoSbl, unlabelled}});
}

void CGirderTransDlg::SaveSymbols() const {
    TcxxRecords::Save(kSymbolsName,
                      {{kLiangAll, m_pTable ? CTransPillarSetDlg::FormatRules(*m_pTable) : CString()},
                       {kJPAngle, kxcommon::CStr(m_dAngle)}});
}
