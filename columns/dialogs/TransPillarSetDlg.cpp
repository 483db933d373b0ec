#include "columns/dialogs/TransPillarSetDlg.h"

#include "columns/PillarManage.h"
#include "ed/Prompts.h"
#include "services/RecogniseComFun.h"
#include "services/TcxxRecords.h"
#include "suite/BaseClassLib/KxCommon.h"

// Controls of template 230.
namespace {
constexpr int IDC_PILLAR_SET_SYMBOLS = 208;  // "设置柱识别符": dialog 229
constexpr int IDC_PILLAR_SYMBOLS = 310;      // list: "name: identifier" of the valid rules
constexpr int IDC_PILLAR_RANGE = 210;        // combo: "整个图形", "当前选择"
constexpr int IDC_PILLAR_RANGE_SEL = 211;    // "sel": select the objects of the range
constexpr int IDC_PILLAR_CONVERT = 309;      // radio "转化": unlabelled columns are converted
constexpr int IDC_PILLAR_NOT_CONVERT = 258;  // radio "不转化"
constexpr int IDC_PILLAR_DEF_TYPE = 313;     // combo "缺省类型"
constexpr int IDC_PILLAR_PERIMETER_ON = 322; // check "是否使用周长过滤"
constexpr int IDC_PILLAR_PERIMETER = 321;    // edit "最大周长", mm
// 200 to 205: the label and edge layer lists (CLayerListsDlg).

// The settings records.
constexpr const wchar_t* kText = L"Text";
constexpr const wchar_t* kLine = L"Line";
constexpr const wchar_t* kTransNoSbl = L"TransNoSbl";
constexpr const wchar_t* kZcgl = L"ZCGL";
constexpr const wchar_t* kDefType = L"DefType";
constexpr const wchar_t* kZhuAll = L"ZHUALL";
constexpr const wchar_t* kGzzmyc = L"GZZMYC";

using kx::services::TcxxRecords;

CString Layers(const CStringArray& layers) {
    return TcxxRecords::BarList(layers);
}

int Digits(const CString& text, int fallback) {
    return TcxxRecords::Digits(text, fallback);
}

bool Save(const CString& name, std::initializer_list<std::pair<const wchar_t*, CString>> values) {
    return TcxxRecords::Save(name, values);
}

} // namespace

BEGIN_MESSAGE_MAP(CTransPillarSetDlg, CLayerListsDlg)
ON_BN_CLICKED(IDC_PILLAR_SET_SYMBOLS, &CTransPillarSetDlg::OnSetSymbols)
ON_CBN_SELCHANGE(IDC_PILLAR_RANGE, &CTransPillarSetDlg::OnRangeChanged)
ON_BN_CLICKED(IDC_PILLAR_RANGE_SEL, &CTransPillarSetDlg::OnSelRange)
ON_BN_CLICKED(IDC_PILLAR_CONVERT, &CTransPillarSetDlg::OnConvert)
ON_BN_CLICKED(IDC_PILLAR_NOT_CONVERT, &CTransPillarSetDlg::OnNotConvert)
ON_CBN_SELCHANGE(IDC_PILLAR_DEF_TYPE, &CTransPillarSetDlg::OnDefTypeChanged)
ON_BN_CLICKED(IDC_PILLAR_PERIMETER_ON, &CTransPillarSetDlg::OnPerimeterCheck)
END_MESSAGE_MAP()

CTransPillarSetDlg::CTransPillarSetDlg(CWnd* parent)
    : CLayerListsDlg(IDD, parent, L"选择柱标示符:", L"选择柱边线:") {}

void CTransPillarSetDlg::SetData(CPickUpManage* labelPicker, CPickUpManage* edgePicker,
                                 CRecogniseSelSet* selection, int* convertUnlabelled, int* maxPerimeter,
                                 int* perimeterOn) {
    m_pLabelPicker = labelPicker;
    m_pEdgePicker = edgePicker;
    m_pSelSet = selection;
    m_pConvertSlot = convertUnlabelled;
    m_pPerimeterSlot = maxPerimeter;
    m_pPerimeterOnSlot = perimeterOn;
    m_nNoLabel = convertUnlabelled && *convertUnlabelled == 1 ? 0 : 1;
    if (maxPerimeter)
        m_nMaxPerimeter = *maxPerimeter;
    if (perimeterOn)
        m_nPerimeterOn = *perimeterOn;
}

// ------------------------------------------------------------ the saved rules

CString CTransPillarSetDlg::FormatRules(const KxArray<SymbolTypeParam*>& table) {
    CString text;
    for (const SymbolTypeParam* row : table)
        if (row)
            text.AppendFormat(L"%d,%s,%s|", row->nType, row->strName.GetString(), row->strSymbol.GetString());
    return text;
}

void CTransPillarSetDlg::ParseRules(const CString& text, KxArray<SymbolTypeParam*>& table) {
    table.DeleteAll();
    for (const CString& piece : kxcommon::Split(text, L"|")) {
        if (piece.IsEmpty())
            continue;
        const CStringArray parts = kxcommon::Split(piece, L",");
        auto* row = new SymbolTypeParam();
        if (parts.GetSize() > 0)
            row->nType = Digits(parts[0], 0);
        if (parts.GetSize() > 1)
            row->strName = parts[1];
        if (parts.GetSize() > 2)
            row->strSymbol = parts[2];
        table.append(row);
    }
}

// ------------------------------------------------------------ opening

void CTransPillarSetDlg::DoDataExchange(CDataExchange* dx) {
    CLayerListsDlg::DoDataExchange(dx);
    DDX_Control(dx, IDC_PILLAR_SYMBOLS, m_listSymbols);
    DDX_Control(dx, IDC_PILLAR_RANGE, m_comboRange);
    DDX_Control(dx, IDC_PILLAR_DEF_TYPE, m_comboDefType);
    DDX_Control(dx, IDC_PILLAR_RANGE_SEL, m_btnSel);
    DDX_Radio(dx, IDC_PILLAR_CONVERT, m_nNoLabel);
    DDX_Check(dx, IDC_PILLAR_PERIMETER_ON, m_nPerimeterOn);
    DDX_Text(dx, IDC_PILLAR_PERIMETER, m_nMaxPerimeter);
    DDV_MinMaxInt(dx, m_nMaxPerimeter, kMinPerimeter, kMaxPerimeter);
}

void CTransPillarSetDlg::ReadLayerSettings(CString& textLayers, CString& lineLayers) {
    const TcxxRecords saved(kLayersName);
    if (saved.IsEmpty()) {
        m_nMaxPerimeter = kDefaultPerimeter;
        m_nPerimeterOn = 0;
    }
    CString value;
    if (saved.Find(kTransNoSbl, value)) {
        const CStringArray parts = kxcommon::Split(value, L"|");
        m_nNoLabel = parts.GetSize() > 0 && parts[0] == L"1" ? 1 : 0;
    }
    if (saved.Find(kZcgl, value)) {
        const CStringArray parts = kxcommon::Split(value, L"|");
        m_nPerimeterOn = parts.GetSize() > 0 && parts[0] == L"1" ? 1 : 0;
        const int perimeter = parts.GetSize() > 1 ? Digits(parts[1], 0) : 0;
        m_nMaxPerimeter = perimeter != 0 ? perimeter : kDefaultPerimeter;
    }
    if (m_pPerimeterSlot)
        *m_pPerimeterSlot = m_nMaxPerimeter;
    if (m_pPerimeterOnSlot)
        *m_pPerimeterOnSlot = m_nPerimeterOn;
    saved.Find(kText, textLayers);
    saved.Find(kLine, lineLayers);
}

void CTransPillarSetDlg::ReadRuleSettings() {
    const TcxxRecords saved(kRulesName);
    CString value;
    if (m_pTable && saved.Find(kZhuAll, value))
        ParseRules(value, *m_pTable);
    if (saved.Find(kGzzmyc, value))
        m_nToothed = value == L"1" ? 1 : 0;
}

void CTransPillarSetDlg::ReadDefTypeSettings() {
    const int count = m_comboDefType.GetCount();
    if (count == 0)
        return;
    const TcxxRecords saved(kDefTypeName);
    CString value;
    if (!saved.Find(kDefType, value))
        return;
    const CStringArray parts = kxcommon::Split(value, L"|");
    int index = 0;
    if (parts.GetSize() >= 3 && parts[0].GetLength() < 3)
        index = Digits(parts[0], 0);
    if (index < 0 || index >= count)
        index = 0;
    m_comboDefType.SetCurSel(index);
    m_pDefType = (*m_pTypeList)[index];
}

BOOL CTransPillarSetDlg::OnInitDialog() {
    CString textLayers, lineLayers;
    ReadLayerSettings(textLayers, lineLayers);
    ReadRuleSettings();
    CAcUiDialog::OnInitDialog();
    m_btnSel.AutoLoad();
    if (m_comboRange.GetCount() == 0)
        m_comboRange.AddString(L"整个图形");
    m_comboRange.SetCurSel(0);
    if (m_pSelSet)
        m_pSelSet->SetSelType(CRecogniseSelSet::kSelAll);

    m_comboDefType.ResetContent();
    int selected = 0;
    if (m_pTypeList)
        for (int i = 0; i < m_pTypeList->length(); ++i) {
            m_comboDefType.AddString((*m_pTypeList)[i]->strName);
            if ((*m_pTypeList)[i] == m_pDefType)
                selected = i;
        }
    // The combo shows the first type when there is no default type; the
    // default type itself is the user's choice or the stored one.
    if (m_comboDefType.GetCount() > 0)
        m_comboDefType.SetCurSel(selected);
    ReadDefTypeSettings();
    FillSymbolList();

    FillLayerLists(textLayers, lineLayers);
    UpdateControls();
    return TRUE;
}

void CTransPillarSetDlg::FillSymbolList() {
    kx::services::ListValidRows(m_listSymbols, m_pTable);
}

void CTransPillarSetDlg::UpdateControls() {
    const bool convert = IsDlgButtonChecked(IDC_PILLAR_CONVERT) == BST_CHECKED;
    m_comboDefType.EnableWindow(convert);
    if (CWnd* edit = GetDlgItem(IDC_PILLAR_PERIMETER))
        edit->EnableWindow(IsDlgButtonChecked(IDC_PILLAR_PERIMETER_ON) == BST_CHECKED);
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(m_listEdges.GetCount() > 0 && (convert || m_listLabels.GetCount() > 0));
    CLayerListsDlg::UpdateControls();
}

// ------------------------------------------------------------ handlers

void CTransPillarSetDlg::OnSetSymbols() {
    if (!m_pTable || !m_pTypeList)
        return;
    bool toothed = m_nToothed != 0;
    if (!CSymbolTypeSet::ShowSymbolSet(*m_pTable, *m_pTypeList, this, toothed, L"柱识别符设置",
                                       L"柱类型识别符设置：", L"序号", L"构件类型", L"构件识别符"))
        return;
    m_nToothed = toothed ? 1 : 0;
    FillSymbolList();
    SaveRuleSettings();
    UpdateControls();
}

void CTransPillarSetDlg::OnRangeChanged() {
    if (m_pSelSet)
        CRecogniseComFun::SetRangeFromCombo(*m_pSelSet, m_comboRange);
}

void CTransPillarSetDlg::OnSelRange() {
    if (!m_pSelSet)
        return;
    BeginEditorCommand();
    const bool picked = CRecogniseComFun::SelRange(*m_pSelSet, m_comboRange);
    CompleteEditorCommand();
    if (picked)
        UpdateControls();
    if (acedIsInputPending())
        OnCancel();
}

void CTransPillarSetDlg::OnConvert() {
    m_nNoLabel = 0;
    UpdateControls();
}

void CTransPillarSetDlg::OnNotConvert() {
    m_nNoLabel = 1;
    UpdateControls();
}

void CTransPillarSetDlg::OnDefTypeChanged() {
    const int index = m_comboDefType.GetCurSel();
    if (m_pTypeList && index >= 0 && index < m_pTypeList->length())
        m_pDefType = (*m_pTypeList)[index];
}

void CTransPillarSetDlg::OnPerimeterCheck() {
    m_nPerimeterOn = IsDlgButtonChecked(IDC_PILLAR_PERIMETER_ON) == BST_CHECKED ? 1 : 0;
    UpdateControls();
}

// ------------------------------------------------------------ OK and saving

void CTransPillarSetDlg::OnOK() {
    // A perimeter out of range keeps the dialog open, and nothing is saved.
    if (!UpdateData(TRUE))
        return;
    if (m_pConvertSlot)
        *m_pConvertSlot = m_nNoLabel == 0 ? 1 : 0;
    if (m_pPerimeterSlot)
        *m_pPerimeterSlot = m_nMaxPerimeter;
    if (m_pPerimeterOnSlot)
        *m_pPerimeterOnSlot = m_nPerimeterOn;
    EndDialog(IDOK);
    SaveRuleSettings();
    SaveLayerSettings();
    SaveDefTypeSettings();
}

int CTransPillarSetDlg::DefTypeIndex() const {
    const int index = m_comboDefType.GetCurSel();
    return m_pTypeList && index >= 0 && index < m_pTypeList->length() ? index : 0;
}

void CTransPillarSetDlg::SaveRuleSettings() const {
    Save(kRulesName, {{kZhuAll, m_pTable ? FormatRules(*m_pTable) : CString()},
                      {kGzzmyc, m_nToothed ? CString(L"1|") : CString(L"0|")}});
}

void CTransPillarSetDlg::SaveLayerSettings() const {
    CString noLabel, perimeter;
    noLabel.Format(L"%d|", m_nNoLabel);
    perimeter.Format(L"%d|%d|", m_nPerimeterOn, m_nMaxPerimeter == 0 ? kDefaultPerimeter : m_nMaxPerimeter);
    Save(kLayersName, {{kText, m_pLabelPicker ? Layers(m_pLabelPicker->GetPickLayers()) : CString()},
                       {kLine, m_pEdgePicker ? Layers(m_pEdgePicker->GetPickLayers()) : CString()},
                       {kTransNoSbl, noLabel},
                       {kZcgl, perimeter}});
}

void CTransPillarSetDlg::SaveDefTypeSettings() const {
    if (!m_pTypeList || m_pTypeList->isEmpty())
        return;
    const int index = DefTypeIndex();
    const SymbolTypeParam* type = (*m_pTypeList)[index];
    CString value;
    value.Format(L"%d|%d|%s|%s|", index, type->nType, type->strName.GetString(), type->strSymbol.GetString());
    Save(kDefTypeName, {{kDefType, value}});
}
