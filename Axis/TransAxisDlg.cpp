#include "Axis/TransAxisDlg.h"

#include "Axis/AxisSet.h"
#include "base/WideFormat.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbEntity.h"
#include "db/AcDbIdMapping.h"
#include "ed/CommandLine.h"
#include "ed/Documents.h"
#include "ed/Prompts.h"
#include "services/RecogniseComFun.h"
#include "suite/ArxBaseLib/GDbUtil.h"
#include "suite/ArxBaseLib/KxAcDbOpenAction.h"
#include "suite/ArxBaseLib/KxFun.h"
#include "suite/AxisModelLib/CAxisModelExport.h"
#include "suite/CommonUiLib/CommonUi.h"
#include "suite/KernelLib/KxError.h"
#include "suite/LogicDataLib/ProgressWnd.h"
#include "suite/ProjectArxLib/ProjectArx.h"
#include "suite/ProjectDataLib/ProjectData.h"
#include "suite/ProjectDbLib/ProjectDb.h"
#include "tools/FloorSelectDlg.h"

#include <memory>

// Controls of template 200.
namespace {
constexpr int IDC_AXIS_SYMBOL_LAYERS = 200; // list box: the bubble layers
constexpr int IDC_AXIS_SYMBOL_PICK = 201;   // "提取"
constexpr int IDC_AXIS_SYMBOL_DELETE = 202; // "删除"
constexpr int IDC_AXIS_LINE_LAYERS = 203;   // list box: the axis-line layers
constexpr int IDC_AXIS_LINE_PICK = 204;     // "提取"
constexpr int IDC_AXIS_LINE_DELETE = 205;   // "删除"
constexpr int IDC_AXIS_CONVERT = 206;       // "转化"
constexpr int IDC_AXIS_CANCEL = 207;        // "取消"
constexpr int IDC_AXIS_FLOORS = 208;        // "应用到楼层"
constexpr int IDC_AXIS_PARTIAL = 209;       // "局部转化", hidden
constexpr int IDC_AXIS_RANGE = 210;         // combo: "整个图形", "当前选择"
constexpr int IDC_AXIS_RANGE_SEL = 211;     // "sel": pick the objects of the range
constexpr int IDC_AXIS_ADJUST = 359;        // "启用轴网纠偏", hidden: shows the adjust flag

constexpr const wchar_t* kLinePickerName = L"轴线";
constexpr const wchar_t* kSymbolPickerName = L"轴符";
constexpr const wchar_t* kSettingsName = L"ZHZW";
constexpr const wchar_t* kSymbolRecord = L"Text";
constexpr const wchar_t* kLineRecord = L"Line";

// Deletes the records of a settings list.
struct RecordList {
    TcxxDataArray records;
    ~RecordList() {
        for (INT_PTR i = 0; i < records.GetSize(); ++i)
            delete records[i];
    }
};

// A floor drawing fetched from the project; the caller's to delete when
// the project says so.
struct FloorDrawing {
    AcDbDatabase* db = nullptr;
    bool mustDelete = false;
    CString message;
    FloorDrawing() = default;
    FloorDrawing(const FloorDrawing&) = delete;
    FloorDrawing& operator=(const FloorDrawing&) = delete;
    ~FloorDrawing() {
        if (mustDelete)
            delete db;
    }
    bool Fetch(int floorId) {
        return CFloorDrawing_Control::Instance()->GetDWGFileDataBase_FloorID(floorId, db, mustDelete,
                                                                             &message) &&
               db;
    }
};

// The cursor of the interface for a scope, given back at its end.
class CursorScope {
public:
    explicit CursorScope(int kind) : m_before(VN_UIFunction::ChangeCursorCtl(kind)) {}
    ~CursorScope() { VN_UIFunction::ChangeCursorCtl(m_before); }
    CursorScope(const CursorScope&) = delete;
    CursorScope& operator=(const CursorScope&) = delete;

private:
    int m_before;
};

} // namespace

BEGIN_MESSAGE_MAP(CTransAxisDlg, CAcUiDialog)
ON_WM_CANCELMODE()
ON_BN_CLICKED(IDC_AXIS_SYMBOL_PICK, &CTransAxisDlg::OnPickSymbolLayers)
ON_BN_CLICKED(IDC_AXIS_SYMBOL_DELETE, &CTransAxisDlg::OnDeleteSymbolLayers)
ON_BN_CLICKED(IDC_AXIS_LINE_PICK, &CTransAxisDlg::OnPickLineLayers)
ON_BN_CLICKED(IDC_AXIS_LINE_DELETE, &CTransAxisDlg::OnDeleteLineLayers)
ON_BN_CLICKED(IDC_AXIS_CONVERT, &CTransAxisDlg::OnConvert)
ON_BN_CLICKED(IDC_AXIS_CANCEL, &CTransAxisDlg::OnCancelClicked)
ON_LBN_SELCHANGE(IDC_AXIS_SYMBOL_LAYERS, &CTransAxisDlg::OnSymbolListSelChange)
ON_LBN_SELCHANGE(IDC_AXIS_LINE_LAYERS, &CTransAxisDlg::OnLineListSelChange)
ON_BN_CLICKED(IDC_AXIS_PARTIAL, &CTransAxisDlg::OnPartialConvert)
ON_BN_CLICKED(IDC_AXIS_RANGE_SEL, &CTransAxisDlg::OnSelectRange)
ON_CBN_SELCHANGE(IDC_AXIS_RANGE, &CTransAxisDlg::OnRangeSelChange)
ON_BN_CLICKED(IDC_AXIS_FLOORS, &CTransAxisDlg::OnApplyToFloors)
END_MESSAGE_MAP()

CTransAxisDlg::CTransAxisDlg(CWnd* parent)
    : CAcUiDialog(IDD, parent), m_pickLine(kLinePickerName), m_pickSymbol(kSymbolPickerName) {}

void CTransAxisDlg::SetFloorIds(const CUIntArray& ids) {
    m_floorIds.RemoveAll();
    m_floorIds.Append(ids);
}

void CTransAxisDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_AXIS_RANGE_SEL, m_btnSelect);
    DDX_Control(dx, IDC_AXIS_RANGE, m_comboRange);
    DDX_Control(dx, IDC_AXIS_PARTIAL, m_btnPartial);
    DDX_Control(dx, IDC_AXIS_CONVERT, m_btnConvert);
    DDX_Control(dx, IDC_AXIS_LINE_DELETE, m_btnDeleteLine);
    DDX_Control(dx, IDC_AXIS_SYMBOL_DELETE, m_btnDeleteSymbol);
    DDX_Control(dx, IDC_AXIS_LINE_LAYERS, m_listLine);
    DDX_Control(dx, IDC_AXIS_SYMBOL_LAYERS, m_listSymbol);
    DDX_Check(dx, IDC_AXIS_ADJUST, m_nAdjust);
}

BOOL CTransAxisDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_btnSelect.AutoLoad();
    // A template holds no list items: the first one is added here.
    if (m_comboRange.GetCount() == 0)
        m_comboRange.AddString(L"整个图形");
    m_comboRange.SetCurSel(0);
    m_selSet.SetSelType(CRecogniseSelSet::kSelAll);
    CPickUpManage::SetPickLayers(m_listSymbol, m_pickSymbol);
    CPickUpManage::SetPickLayers(m_listLine, m_pickLine);
    UpdateConvertButtons();
    m_nAdjust = CAxisSet::Instance()->GetIsAdjust() ? 1 : 0;
    UpdateData(FALSE);
    if (m_listSymbol.GetCount() == 0 || m_listLine.GetCount() == 0)
        ReadLayers();
    return TRUE;
}

void CTransAxisDlg::OnOK() {}

void CTransAxisDlg::UpdateConvertButtons() {
    const BOOL both = m_listSymbol.GetCount() > 0 && m_listLine.GetCount() > 0;
    m_btnConvert.EnableWindow(both);
    m_btnPartial.EnableWindow(both);
}

void CTransAxisDlg::PickLayers(CListBox& list, CPickUpManage& picker, CButton& deleteButton,
                               const ACHAR* prompt) {
    BeginEditorCommand();
    CPickUpManage::PickEntity(list, picker, prompt);
    UpdateConvertButtons();
    CPickUpManage::SetDelButtonState(list, deleteButton);
    CompleteEditorCommand();
}

void CTransAxisDlg::DeleteLayers(CListBox& list, CPickUpManage& picker, CButton& deleteButton) {
    CPickUpManage::DeleteCurSelLayer(list, picker);
    UpdateConvertButtons();
    CPickUpManage::SetDelButtonState(list, deleteButton);
}

void CTransAxisDlg::OnPickSymbolLayers() {
    PickLayers(m_listSymbol, m_pickSymbol, m_btnDeleteSymbol, L"选择需转化的轴符:");
}

void CTransAxisDlg::OnDeleteSymbolLayers() {
    DeleteLayers(m_listSymbol, m_pickSymbol, m_btnDeleteSymbol);
}

void CTransAxisDlg::OnPickLineLayers() {
    PickLayers(m_listLine, m_pickLine, m_btnDeleteLine, L"选择需转化的轴线:");
}

void CTransAxisDlg::OnDeleteLineLayers() {
    DeleteLayers(m_listLine, m_pickLine, m_btnDeleteLine);
}

void CTransAxisDlg::OnSymbolListSelChange() {
    CPickUpManage::SetDelButtonState(m_listSymbol, m_btnDeleteSymbol);
}

void CTransAxisDlg::OnLineListSelChange() {
    CPickUpManage::SetDelButtonState(m_listLine, m_btnDeleteLine);
}

void CTransAxisDlg::OnCancelClicked() {
    CAcUiDialog::OnCancel();
}

void CTransAxisDlg::OnConvert() {
    RecogniseAxis();
    SaveLayers();
    CopyToFloors();
}

void CTransAxisDlg::OnPartialConvert() {
    BeginEditorCommand();
    const bool window = m_selSet.SelectWindows(L"\n拾取第一点:", L"\n拾取第二点:");
    CompleteEditorCommand();
    // A cancelled window converts nothing.
    if (window)
        RecogniseAxis();
}

void CTransAxisDlg::OnSelectRange() {
    if (!CRecogniseComFun::SelRangeFromDialog(*this, m_selSet, m_comboRange))
        OnCancel();
}

void CTransAxisDlg::OnRangeSelChange() {
    CRecogniseComFun::SetRangeFromCombo(m_selSet, m_comboRange);
}

void CTransAxisDlg::OnApplyToFloors() {
    CFloorSelectDlg floors(nullptr);
    if (floors.DoModal() == IDOK)
        SetFloorIds(floors.GetSelFloorIds());
}

void CTransAxisDlg::RecogniseAxis() {
    // Ends the modal loop; the run reads only the members.
    CAcUiDialog::OnOK();
    CProgressWnd_Control progress;
    progress.SetText(L"正在转化轴网...");
    CAxisSet::Instance()->SetIsAdjust(false);
    m_recognise.Recognise(m_pickSymbol, m_pickLine, &m_selSet);
}

CString CTransAxisDlg::JoinLayers(const CStringArray& layers) {
    CString value;
    for (const CString& layer : layers) {
        for (int i = 0; i < layer.GetLength(); ++i) {
            const wchar_t c = layer[i];
            if (c == L'|' || c == L'\\')
                value += L'\\';
            value += c;
        }
        value += L'|';
    }
    return value;
}

CStringArray CTransAxisDlg::SplitLayers(const CString& value) {
    CStringArray layers;
    CString layer;
    auto take = [&] {
        if (!layer.IsEmpty())
            layers.Add(layer);
        layer.Empty();
    };
    for (int i = 0; i < value.GetLength(); ++i) {
        const wchar_t c = value[i];
        // A backslash before anything else is an ordinary character, as
        // values written before escaping have it.
        if (c == L'\\' && i + 1 < value.GetLength() && (value[i + 1] == L'|' || value[i + 1] == L'\\')) {
            layer += value[++i];
        } else if (c == L'|') {
            take();
        } else {
            layer += c;
        }
    }
    take();
    return layers;
}

void CTransAxisDlg::SaveLayers() {
    const CStringArray& symbols = m_pickSymbol.GetPickLayers();
    const CStringArray& lines = m_pickLine.GetPickLayers();
    if (symbols.GetSize() + lines.GetSize() == 0)
        return;
    RecordList list;
    list.records.Add(new TcxxData{kSymbolRecord, JoinLayers(symbols)});
    list.records.Add(new TcxxData{kLineRecord, JoinLayers(lines)});
    CPickUpManage::Save(list.records, kSettingsName);
}

void CTransAxisDlg::ReadLayers() {
    RecordList list;
    CPickUpManage::Read(list.records, kSettingsName);
    for (INT_PTR i = 0; i < list.records.GetSize(); ++i) {
        const TcxxData* record = list.records[i];
        CListBox* box = nullptr;
        CPickUpManage* picker = nullptr;
        if (record->strType == kSymbolRecord) {
            box = &m_listSymbol;
            picker = &m_pickSymbol;
        } else if (record->strType == kLineRecord) {
            box = &m_listLine;
            picker = &m_pickLine;
        } else {
            continue;
        }
        // A layer the list shows already is not shown twice.
        for (const CString& layer : SplitLayers(record->strValue)) {
            if (picker->AddToDifferentLayer(layer))
                box->AddString(layer);
            picker->AddToLayer(layer);
        }
    }
    UpdateConvertButtons();
}

void CTransAxisDlg::GetGridObjectIds(AcDbDatabase* db, AcDbObjectIdArray& ids) {
    CStringArray layers;
    const ACHAR* const* grid = CAxisModelExport::GridLayers();
    for (int i = 0; i < 3; ++i)
        layers.Add(grid[i]);
    AcDbObjectIdArray found;
    KxLayer::GetObjectsOnLayer(layers, db, found);
    RemoveListedIds(found, ids);
    for (const AcDbObjectId& id : found)
        ids.append(id);
}

void CTransAxisDlg::HardenExtensionDictionaries(const AcDbObjectIdArray& ids) {
    for (const AcDbObjectId& id : ids) {
        TKxAcDbOpenAcTion<AcDbEntity> entity;
        if (entity.Open(id, AcDb::kForRead) != Acad::eOk)
            continue;
        const AcDbObjectId dictionaryId = entity->extensionDictionary();
        if (dictionaryId.isNull())
            continue;
        TKxAcDbOpenAcTion<AcDbDictionary> dictionary;
        if (dictionary.Open(dictionaryId, AcDb::kForWrite) == Acad::eOk)
            dictionary->setTreatElementsAsHard(true);
    }
}

void CTransAxisDlg::CopyToFloors() {
    const CCadWindowHook hook;
    const CursorScope cursor(0);
    CProgressWnd_Control progress;
    progress.SetText(L"正在复制");

    m_nCurFloorId = CVNComponentManager::Instance()->GetCurFloorID();
    bool anyTarget = false;
    for (INT_PTR i = 0; i < m_floorIds.GetSize(); ++i)
        anyTarget = anyTarget || static_cast<int>(m_floorIds[i]) != m_nCurFloorId;
    FloorDrawing source;
    if (!source.Fetch(m_nCurFloorId)) {
        // Without the grid to copy, no floor is touched.
        if (anyTarget)
            kx::ed::Print(L"\n当前楼层的图纸无法打开，轴网没有复制到其他楼层。" +
                          (source.message.IsEmpty() ? std::wstring() : L"\n" + source.message.str()));
        return;
    }
    AcDbObjectIdArray gridIds;
    GetGridObjectIds(source.db, gridIds);
    HardenExtensionDictionaries(gridIds);

    // Floor names go into the texts as they are, never as formats.
    const CString base =
        CString(L"执行LCFZ : Copy From ") + CProjectFloorQuery::GetFloorLCMC(m_nCurFloorId) + L" floor To ";
    CProjectDbTransaction transaction;
    for (INT_PTR i = 0; i < m_floorIds.GetSize(); ++i) {
        const int floorId = static_cast<int>(m_floorIds[i]);
        if (floorId == m_nCurFloorId)
            continue;
        const CString name = CProjectFloorQuery::GetFloorLCMC(floorId);
        const CString text = base + name + L" floor";
        KXERROR::PrintInfo(text + L" 开始", 1);
        FloorDrawing target;
        int copied = 0;
        const bool fetched = target.Fetch(floorId);
        // The same drawing as the current floor's holds the grid already.
        if (fetched && target.db == source.db)
            continue;
        if (fetched)
            copied = CopyToFloor(source.db, gridIds, floorId, target.db);
        if (!copied) {
            const CString failed = name + L"层图纸复制失败";
            KXERROR::PrintInfo(failed, 1001);
            kx::ed::Print(L"\n" + failed.str() +
                          (target.message.IsEmpty() ? L"" : L"：" + target.message.str()));
            continue;
        }
        KXERROR::PrintInfo(text + L" 成功完成", 1);
    }
}

int CTransAxisDlg::CopyToFloor(AcDbDatabase* source, const AcDbObjectIdArray& gridIds, int floorId,
                               AcDbDatabase* target) {
    if (!source || !target)
        return 0;
    const CUnlockAllLayers unlocked(target);
    const AcDbObjectIdArray ids = gridIds;
    // A drawing open as a document is locked while it changes; a file's
    // drawing has no document to lock.
    const AcAxDocLock lock(target);
    AcDbObjectIdArray oldGrid;
    GetGridObjectIds(target, oldGrid);
    AcDbObjectId space;
    if (CGDbUtil::GetRecordOwnerId(target, space) != Acad::eOk)
        return 0;
    AcDbIdMapping map;
    const Acad::ErrorStatus es = source->wblockCloneObjects(ids, space, map, AcDb::kDrcIgnore, false);
    if (es != Acad::eOk) {
        // The floor keeps its own grid: what got in of the new one goes again.
        AcDbObjectIdArray clones;
        for (const AcDbIdPair& pair : map.pairs())
            if (pair.isCloned() && pair.isPrimary() && pair.value().isValid())
                clones.append(pair.value());
        KxFun::ent::Erase(clones);
        VN_UIFunction::sendErrorMsg(CString(kx::Format(L"插入块表失败! %d", static_cast<int>(es))), 1000);
        return 0;
    }
    KxFun::ent::Erase(oldGrid);
    return SaveFloorDrawing(floorId, target);
}

int CTransAxisDlg::SaveFloorDrawing(int, AcDbDatabase* db) {
    if (!db)
        return 0;
    const CString file = db->originalFileName();
    if (db != acdbHostApplicationServices()->workingDatabase())
        return db->saveAs(file, true, AcDb::kDHL_1024, nullptr) == Acad::eOk ? 1 : 0;
    return db->save() == Acad::eOk ? 1 : 0;
}
