#include "slabs/TransRoomDlg.h"

#include <memory>

#include "ed/Prompts.h"
#include "services/RecogniseComFun.h"
#include "suite/BaseClassLib/KxCommon.h"

// Controls of template 242.
namespace {
constexpr int IDC_ROOM_OK = IDOK;          // "转化"
constexpr int IDC_ROOM_LAYERS = 268;       // list box: the room-text layers
constexpr int IDC_ROOM_PICK = 269;         // "提取"
constexpr int IDC_ROOM_DELETE = 270;       // "删除"
constexpr int IDC_ROOM_RANGE = 210;        // combo: "整个图形", "当前选择"
constexpr int IDC_ROOM_RANGE_SEL = 211;    // "sel": select the objects of the range
constexpr int IDC_ROOM_FLOOR = 363;        // combo: how floor finishes are drawn
constexpr int IDC_ROOM_CEILING = 364;      // combo: how ceiling finishes are drawn
constexpr int IDC_ROOM_FILTER_ON = 347;    // "启用房间名称过滤"
constexpr int IDC_ROOM_MATCH = 348;        // edit: "匹配文字"
constexpr int IDC_ROOM_EXCLUDE = 349;      // edit: "排斥文字"
constexpr int IDC_ROOM_ONLY_DEFINED = 350; // "只识别已定义的房间"

constexpr const wchar_t* kWholeDrawing = L"整个图形";
// The items of the floor and ceiling combos: by the walls' inner lines
// (index 0) or by their centre lines (index 1).
constexpr const wchar_t* kByInnerLines = L"按墙内边线生成";
constexpr const wchar_t* kByCentreLines = L"按墙中线生成";

// Keys of the "SBFJ" records.
constexpr const wchar_t* kKeyText = L"Text";
constexpr const wchar_t* kKeyCombos = L"SCFS";
constexpr const wchar_t* kKeyFlags = L"SBSZ";
constexpr const wchar_t* kKeyFilter = L"GLTJ";

// The settings records, owned for the scope.
class SavedRecords : public TcxxDataArray {
public:
    SavedRecords() { CPickUpManage::Read(*this, CTransRoomDlg::kSettingsName); }
    ~SavedRecords() {
        for (INT_PTR i = 0; i < GetSize(); ++i)
            delete GetAt(i);
    }
    SavedRecords(const SavedRecords&) = delete;
    SavedRecords& operator=(const SavedRecords&) = delete;
};

// A value as its fields, each of which ends with "|".
CString BarList(std::initializer_list<CString> fields) {
    CString value;
    for (const CString& field : fields)
        value += field + L"|";
    return value;
}

CString Flag(bool on) {
    return on ? CString(L"1") : CString(L"0");
}

void FillChoices(CComboBox& combo, std::initializer_list<const wchar_t*> items) {
    if (combo.GetCount() == 0)
        for (const wchar_t* item : items)
            combo.AddString(item);
    combo.SetCurSel(0);
}

} // namespace

BEGIN_MESSAGE_MAP(CTransRoomDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_ROOM_PICK, &CTransRoomDlg::OnPickLayers)
ON_BN_CLICKED(IDC_ROOM_DELETE, &CTransRoomDlg::OnDeleteLayers)
ON_LBN_SELCHANGE(IDC_ROOM_LAYERS, &CTransRoomDlg::OnLayerSelChanged)
ON_CBN_SELCHANGE(IDC_ROOM_RANGE, &CTransRoomDlg::OnRangeChanged)
ON_BN_CLICKED(IDC_ROOM_RANGE_SEL, &CTransRoomDlg::OnSelRange)
ON_BN_CLICKED(IDC_ROOM_ONLY_DEFINED, &CTransRoomDlg::OnOnlyDefined)
ON_BN_CLICKED(IDC_ROOM_FILTER_ON, &CTransRoomDlg::OnFilterOn)
END_MESSAGE_MAP()

CTransRoomDlg::Settings& CTransRoomDlg::MutableSettings() {
    static Settings settings;
    return settings;
}

const CTransRoomDlg::Settings& CTransRoomDlg::GetSettings() {
    return MutableSettings();
}

void CTransRoomDlg::SetOtherWallsOff(int off) {
    MutableSettings().otherWallsOff = off;
}

void CTransRoomDlg::ResetSettings() {
    Settings& s = MutableSettings();
    s.onlyDefined = 0;
    s.filterOn = 0;
    s.match = kDefaultMatch;
    s.exclude.Empty();
    s.layers.Release();
    s.otherWallsOff = 0;
}

CTransRoomDlg::CTransRoomDlg(CWnd* parent) : CAcUiDialog(IDD, parent) {}

void CTransRoomDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    Settings& s = MutableSettings();
    DDX_Control(dx, IDC_ROOM_LAYERS, m_listLayers);
    DDX_Control(dx, IDC_ROOM_OK, m_btnOk);
    DDX_Control(dx, IDC_ROOM_DELETE, m_btnDelete);
    DDX_Control(dx, IDC_ROOM_RANGE, m_comboRange);
    DDX_Control(dx, IDC_ROOM_RANGE_SEL, m_btnSel);
    DDX_Control(dx, IDC_ROOM_FLOOR, m_comboFloor);
    DDX_Control(dx, IDC_ROOM_CEILING, m_comboCeiling);
    DDX_Check(dx, IDC_ROOM_ONLY_DEFINED, s.onlyDefined);
    DDX_Check(dx, IDC_ROOM_FILTER_ON, s.filterOn);
    DDX_Text(dx, IDC_ROOM_MATCH, s.match);
    DDX_Text(dx, IDC_ROOM_EXCLUDE, s.exclude);
}

void CTransRoomDlg::ReadFilter() {
    Settings& s = MutableSettings();
    const SavedRecords records;
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        const TcxxData& r = *records[i];
        const CStringArray fields = kxcommon::Split(r.strValue, L"|");
        if (r.strType == kKeyFilter) {
            s.match = fields.GetSize() > 0 ? fields[0] : CString(kDefaultMatch);
            s.exclude = fields.GetSize() > 1 ? fields[1] : CString();
        } else if (r.strType == kKeyFlags) {
            s.onlyDefined = fields.GetSize() > 0 && fields[0] == L"1" ? 1 : 0;
            s.filterOn = fields.GetSize() > 1 && fields[1] == L"1" ? 1 : 0;
        }
    }
}

void CTransRoomDlg::ReadLayersAndCombos() {
    const SavedRecords records;
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        const TcxxData& r = *records[i];
        if (r.strType == kKeyText) {
            CPickUpManage::AddNewLayer(r.strValue, MutableSettings().layers, m_listLayers);
        } else if (r.strType == kKeyCombos) {
            const CStringArray fields = kxcommon::Split(r.strValue, L"|");
            m_comboFloor.SetCurSel(fields.GetSize() > 0 && fields[0] != L"0" ? 1 : 0);
            m_comboCeiling.SetCurSel(fields.GetSize() > 1 && fields[1] != L"0" ? 1 : 0);
        }
    }
}

BOOL CTransRoomDlg::OnInitDialog() {
    ReadFilter();
    CAcUiDialog::OnInitDialog();
    m_btnSel.AutoLoad();
    FillChoices(m_comboRange, {kWholeDrawing});
    m_selSet.SetSelType(CRecogniseSelSet::kSelAll);
    m_nMode = 0;
    FillChoices(m_comboFloor, {kByInnerLines, kByCentreLines});
    FillChoices(m_comboCeiling, {kByInnerLines, kByCentreLines});

    CPickUpManage::SetPickLayers(m_listLayers, MutableSettings().layers);
    ReadLayersAndCombos();
    // After the saved layers too: OK stays usable only while there is a layer.
    EnableOk();
    CPickUpManage::SetDelButtonState(m_listLayers, m_btnDelete);
    EnableFilter();
    return TRUE;
}

void CTransRoomDlg::EnableFilter() {
    const Settings& s = MutableSettings();
    const BOOL filterControls = s.onlyDefined ? FALSE : TRUE;
    GetDlgItem(IDC_ROOM_FILTER_ON)->EnableWindow(filterControls);
    const BOOL edits = !s.onlyDefined && s.filterOn ? TRUE : FALSE;
    GetDlgItem(IDC_ROOM_MATCH)->EnableWindow(edits);
    GetDlgItem(IDC_ROOM_EXCLUDE)->EnableWindow(edits);
}

void CTransRoomDlg::EnableOk() {
    m_btnOk.EnableWindow(m_listLayers.GetCount() > 0 ? TRUE : FALSE);
}

void CTransRoomDlg::OnPickLayers() {
    BeginEditorCommand();
    CPickUpManage::PickEntity(m_listLayers, MutableSettings().layers, L"选择需转化的房间名称:");
    CompleteEditorCommand();
    EnableOk();
    CPickUpManage::SetDelButtonState(m_listLayers, m_btnDelete);
}

void CTransRoomDlg::OnDeleteLayers() {
    CPickUpManage::DeleteCurSelLayer(m_listLayers, MutableSettings().layers);
    EnableOk();
    CPickUpManage::SetDelButtonState(m_listLayers, m_btnDelete);
}

void CTransRoomDlg::OnLayerSelChanged() {
    CPickUpManage::SetDelButtonState(m_listLayers, m_btnDelete);
}

void CTransRoomDlg::OnRangeChanged() {
    CRecogniseComFun::SetRangeFromCombo(m_selSet, m_comboRange);
}

void CTransRoomDlg::OnSelRange() {
    BeginEditorCommand();
    // On success the range is the objects picked and the combo shows "当前选择".
    CRecogniseComFun::SelRange(m_selSet, m_comboRange);
    CompleteEditorCommand();
    if (acedIsInputPending())
        OnCancel();
}

void CTransRoomDlg::OnOnlyDefined() {
    Settings& s = MutableSettings();
    s.onlyDefined = IsDlgButtonChecked(IDC_ROOM_ONLY_DEFINED) ? 1 : 0;
    EnableFilter();
}

void CTransRoomDlg::OnFilterOn() {
    Settings& s = MutableSettings();
    s.filterOn = IsDlgButtonChecked(IDC_ROOM_FILTER_ON) ? 1 : 0;
    EnableFilter();
}

void CTransRoomDlg::OnOK() {
    // Nothing to read the room names from: the button is disabled then, and
    // Enter does nothing either.
    if (m_listLayers.GetCount() == 0)
        return;
    if (!UpdateData(TRUE))
        return;
    m_selSet.SetSelLayers(&MutableSettings().layers.GetPickLayers());
    m_nMode = (m_comboFloor.GetCurSel() > 0 ? 1 : 0) + 2 * (m_comboCeiling.GetCurSel() > 0 ? 1 : 0);
    EndDialog(IDOK);
    Save();
}

void CTransRoomDlg::Save() const {
    const Settings& s = MutableSettings();
    CString layers;
    for (const CString& layer : s.layers.GetPickLayers())
        layers += layer + L"|";
    TcxxData text{kKeyText, layers};
    TcxxData combos{kKeyCombos,
                    BarList({Flag(m_comboFloor.GetCurSel() > 0), Flag(m_comboCeiling.GetCurSel() > 0)})};
    TcxxData flags{kKeyFlags, BarList({Flag(s.onlyDefined != 0), Flag(s.filterOn != 0)})};
    TcxxData filter{kKeyFilter, BarList({s.match, s.exclude})};
    TcxxDataArray records;
    for (TcxxData* r : {&text, &combos, &flags, &filter})
        records.Add(r);
    CPickUpManage::Save(records, kSettingsName);
}
