#include "services/PickUpManage.h"

#include "base/PathText.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbEntity.h"
#include "ed/Acut.h"
#include "ed/CommandLine.h"
#include "ed/Documents.h"
#include "ed/View.h"
#include "mfc/Controls.h"
#include "services/Ini.h"
#include "services/RecogniseSelSet.h"
#include "services/ResbufList.h"
#include "suite/ArxBaseLib/KxAcDbOpenAction.h"
#include "suite/ArxBaseLib/KxFun.h"
#include "suite/BaseClassLib/KxCommon.h"
#include "suite/ProjectDataLib/ProjectData.h"

#include <climits>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

const CString CPickUpManage::s_strTcxxType = L"TcxxType";
const CString CPickUpManage::s_strTcxxString = L"TcxxString";
const CString CPickUpManage::s_strPickLayerTitle = L"PickUpLayer";
const CString CPickUpManage::s_strSeparate = L";";

const CString CPickUpLayerColor::s_strIsUseLayer = L"IsUseLayer";
const CString CPickUpLayerColor::s_strIsUseColor = L"IsUseColor";
const CString CPickUpLayerColor::s_strDataLength = L"DataLength";
const CString CPickUpLayerColor::s_strLayer = L"LayerName";
const CString CPickUpLayerColor::s_strColor = L"ColorIndex";
const CString CPickUpLayerColor::s_strAcRxName = L"EntTypeName";
const CString CPickUpLayerColor::s_strHandle = L"Handle";

namespace {

// A file of the project folder; false without a project.
bool ProjectFile(const wchar_t* name, CString& path) {
    const CString folder = CProjectConnManager::Instance()->GetFileDir(0);
    if (folder.IsEmpty())
        return false;
    path = CString(kx::PathText(kx::PathFromText(folder.str()) / kx::PathFromText(name)));
    return true;
}

constexpr const wchar_t* kPickLayerFile = L"CADPickLayer.ini";
constexpr const wchar_t* kPublicFile = L"PublicGJ.ini";

int IndexOf(const CStringArray& list, const CString& text) {
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (list[i] == text)
            return static_cast<int>(i);
    return -1;
}

// The selected items of a list box; a single-selection box has at most its
// current item.
std::vector<int> SelectedItems(CListBox& list) {
    std::vector<int> items;
    const int count = list.GetSelCount();
    if (count == LB_ERR) {
        if (list.GetCurSel() != LB_ERR)
            items.push_back(list.GetCurSel());
        return items;
    }
    if (count > 0) {
        items.resize(static_cast<std::size_t>(count));
        items.resize(static_cast<std::size_t>(std::max(0, list.GetSelItems(count, items.data()))));
    }
    return items;
}

} // namespace

AcTransactionManager* CurTransactionManager() {
    AcApDocManager* manager = acDocManagerPtr();
    AcApDocument* document = manager ? manager->curDocument() : nullptr;
    return document ? document->transactionManager() : nullptr;
}

// ---- CPickUpManage ----------------------------------------------------------------

CPickUpManage::CPickUpManage(const CString& name) : m_name(name) {
    m_selector.setAllowSingleOnly(true, true);
}

CPickUpManage::CPickUpManage(const CPickUpManage& other) : CPickUpManage(other.m_name) {
    CPickUpManage::operator=(other);
}

CPickUpManage& CPickUpManage::operator=(const CPickUpManage& other) {
    if (this == &other)
        return *this;
    m_pickLayers.RemoveAll();
    m_layers.RemoveAll();
    m_ids.removeAll();
    m_idIndex.clear();
    if (!other.m_ids.isEmpty()) {
        AddEntity(other.m_ids);
        return *this;
    }
    for (const CString& layer : other.m_layers) {
        AddToDifferentLayer(layer);
        AddToLayer(layer);
    }
    return *this;
}

bool CPickUpManage::AddToDifferentLayer(const CString& layer) {
    if (IndexOf(m_pickLayers, layer) >= 0)
        return false;
    m_pickLayers.Add(layer);
    return true;
}

bool CPickUpManage::AddToLayer(const CString& layer) {
    if (IndexOf(m_layers, layer) >= 0)
        return false;
    m_layers.Add(layer);
    return true;
}

bool CPickUpManage::HoldsId(const AcDbObjectId& id) {
    // Derived lists and assignment change m_ids directly.
    if (static_cast<int>(m_idIndex.size()) != m_ids.length()) {
        m_idIndex.clear();
        m_idIndex.insert(m_ids.begin(), m_ids.end());
    }
    return m_idIndex.count(id) != 0;
}

void CPickUpManage::AddEntity(const AcDbObjectId& id) {
    if (!id.isValid() || HoldsId(id))
        return;
    CString layer;
    if (!KxLayer::GetEntLayer(id, layer))
        return;
    m_ids.append(id);
    m_idIndex.insert(id);
    m_layers.Add(layer);
    AddToDifferentLayer(layer);
}

void CPickUpManage::AddEntity(const AcArray<AcDbObjectId>& ids) {
    for (const AcDbObjectId& id : ids)
        AddEntity(id);
}

void CPickUpManage::DeleteEntity(const AcDbObjectId& id) {
    const int at = m_ids.find(id);
    if (at < 0)
        return;
    // The picked entities' layers are the tail of the entity layers: layers
    // added by name come before them.
    const INT_PTR layerAt = at + std::max<INT_PTR>(0, m_layers.GetSize() - m_ids.length());
    m_ids.removeAt(at);
    m_idIndex.erase(id);
    if (layerAt < m_layers.GetSize())
        m_layers.RemoveAt(layerAt);
    ReBuildDifferentLayers();
}

void CPickUpManage::DeleteLayer(const CString& layer) {
    if (const int at = IndexOf(m_pickLayers, layer); at >= 0)
        m_pickLayers.RemoveAt(at);
    CStringArray rest;
    for (const CString& l : m_layers)
        if (l != layer)
            rest.Add(l);
    m_layers.Copy(rest);
    m_ids.removeAll();
    m_idIndex.clear();
}

void CPickUpManage::ReBuildDifferentLayers() {
    m_pickLayers.RemoveAll();
    for (const CString& layer : m_layers)
        AddToDifferentLayer(layer);
}

void CPickUpManage::FlushGraphics() {
    if (AcTransactionManager* transactions = CurTransactionManager())
        transactions->flushGraphics();
    acedUpdateDisplay();
}

const CStringArray& CPickUpManage::PickUp(const ACHAR* prompt, const resbuf* filter) {
    CHideEntity hidden;
    INT_PTR shown = m_pickLayers.GetSize();
    if (shown > 0)
        hidden.Hide(m_pickLayers);
    const CString addPrompt = prompt ? prompt : L"";
    while (m_selector.userSelect(addPrompt, CString(), filter) == KxFun::cad::ArxDbgSelSet::kSelected) {
        AddEntity(m_selector.asArray());
        // What this pick brought gets out of the way of the next one.
        for (INT_PTR i = shown; i < m_pickLayers.GetSize(); ++i)
            hidden.Hide(m_pickLayers[i]);
        shown = m_pickLayers.GetSize();
        FlushGraphics();
    }
    hidden.Release();
    FlushGraphics();
    return m_pickLayers;
}

bool CPickUpManage::HasInsert() const {
    for (const AcDbObjectId& id : m_ids) {
        TKxAcDbOpenAcTion<AcDbEntity> entity(id);
        if (!entity)
            continue;
        try {
            if (entity->isKindOf(AcDbBlockReference::desc()))
                return true;
        } catch (...) {
            acutPrintf(L"24/9/2007 15:17");
        }
    }
    return false;
}

void CPickUpManage::GetColorIndexs(AcArray<int>& colors) const {
    for (const AcDbObjectId& id : m_ids) {
        TKxAcDbOpenAcTion<AcDbEntity> entity(id);
        if (entity)
            colors.append(entity->colorIndex());
    }
}

bool CPickUpManage::GetCommonMaxLen(double& length) const {
    if (m_ids.isEmpty())
        return false;
    double sum = 0;
    int counted = 0;
    for (const AcDbObjectId& id : m_ids) {
        if (!id.isValid())
            continue;
        TKxAcDbOpenAcTion<AcDbEntity> entity(id);
        AcDbExtents extents;
        if (!entity || entity->getGeomExtents(extents) != Acad::eOk)
            continue;
        const double dx = extents.maxPoint().x - extents.minPoint().x;
        const double dy = extents.maxPoint().y - extents.minPoint().y;
        const double side = dx > dy ? dx : dy;
        if (side > 0.1) {
            sum += side;
            ++counted;
        }
    }
    if (counted == 0)
        return false;
    length = sum / counted;
    return true;
}

void CPickUpManage::Release() {
    m_ids.removeAll();
    m_idIndex.clear();
    m_layers.RemoveAll();
    m_pickLayers.RemoveAll();
}

bool CPickUpManage::SaveData() const {
    CString path;
    if (m_name.IsEmpty() || !GetFile(path))
        return false;
    return CIni(path).WriteArray(s_strPickLayerTitle, m_name, &m_pickLayers, -1, s_strSeparate) != FALSE;
}

bool CPickUpManage::ReadData() {
    m_layers.RemoveAll();
    CString path;
    if (m_name.IsEmpty() || !GetFile(path))
        return false;
    Release();
    CIni(path).GetArray(s_strPickLayerTitle, m_name, &m_pickLayers, s_strSeparate, TRUE);
    m_layers.Copy(m_pickLayers);
    return true;
}

void CPickUpManage::PickEntity(CListBox& list, CPickUpManage& pickList, const ACHAR* prompt) {
    pickList.PickUp(prompt, nullptr);
    for (int i = list.GetCount() - 1; i >= 0; --i)
        list.DeleteString(static_cast<UINT>(i));
    SetPickLayers(list, pickList);
}

void CPickUpManage::SetPickLayers(CListBox& list, const CPickUpManage& pickList) {
    for (const CString& layer : pickList.GetPickLayers())
        list.AddString(layer);
}

void CPickUpManage::DeleteCurSelLayer(CListBox& list, CPickUpManage& pickList) {
    const std::vector<int> items = SelectedItems(list);
    // The last first, so that the indices still to come stay valid.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        CString layer;
        list.GetText(*it, layer);
        pickList.DeleteLayer(layer);
        list.DeleteString(static_cast<UINT>(*it));
    }
}

void CPickUpManage::SetDelButtonState(CListBox& list, CButton& button) {
    button.EnableWindow(SelectedItems(list).empty() ? FALSE : TRUE);
}

void CPickUpManage::AddNewLayer(const CString& text, CPickUpManage& pickList, CListBox& list) {
    for (const CString& layer : kxcommon::Split(text, L"|")) {
        if (pickList.AddToDifferentLayer(layer))
            list.AddString(layer);
        pickList.AddToLayer(layer);
    }
}

bool CPickUpManage::SetNum(const CString& text, int& value) {
    int number = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        if (c < L'0' || c > L'9')
            return false;
        const int digit = c - L'0';
        if (number > (INT_MAX - digit) / 10)
            return false;
        number = number * 10 + digit;
    }
    value = number;
    return true;
}

bool CPickUpManage::Save(const TcxxDataArray& records, const CString& name) {
    CString path;
    if (!ProjectFile(kPublicFile, path))
        return false;
    std::error_code ec;
    if (!fs::is_regular_file(kx::PathFromText(path.str()), ec))
        return false;
    const CIni ini(path);
    bool written = true;
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        const TcxxData* record = records[i];
        if (!record)
            continue;
        CString section;
        section.Format(L"%s_%d", name.GetString(), static_cast<int>(i));
        // Only the closing "|" goes: a value without one keeps every character.
        CString value = record->strValue;
        if (!value.IsEmpty() && value[value.GetLength() - 1] == L'|')
            value.Truncate(value.GetLength() - 1);
        written = ini.WriteString(section, s_strTcxxType, record->strType) && written;
        written = ini.WriteString(section, s_strTcxxString, value) && written;
    }
    return written;
}

void CPickUpManage::Read(TcxxDataArray& records, const CString& name) {
    CString path;
    if (!ProjectFile(kPublicFile, path))
        return;
    std::error_code ec;
    if (!fs::is_regular_file(kx::PathFromText(path.str()), ec))
        return;
    const CIni ini(path);
    for (int i = 0;; ++i) {
        CString section;
        section.Format(L"%s_%d", name.GetString(), i);
        if (!ini.IsSectionExist(section))
            break;
        const CString type = ini.GetString(section, s_strTcxxType, L"");
        const CString value = ini.GetString(section, s_strTcxxString, L"");
        if (!type.IsEmpty())
            records.Add(new TcxxData{type, value});
    }
}

bool CPickUpManage::GetFile(CString& path) {
    return ProjectFile(kPickLayerFile, path);
}

int CPickUpManage::GetTransIniInt(LPCTSTR section, LPCTSTR key, int defaultValue) {
    CString path;
    return GetFile(path) ? CIni(path).GetInt(section, key, defaultValue, 10) : defaultValue;
}

int CPickUpManage::WriteTransIniInt(LPCTSTR section, LPCTSTR key, int value) {
    CString path;
    return GetFile(path) ? CIni(path).WriteInt(section, key, value, 10) : 0;
}

CString CPickUpManage::GetTransIniString(LPCTSTR section, LPCTSTR key, LPCTSTR defaultValue) {
    CString path;
    if (!GetFile(path))
        return CString(defaultValue ? defaultValue : L"");
    return CIni(path).GetString(section, key, defaultValue);
}

int CPickUpManage::WriteTransIniString(LPCTSTR section, LPCTSTR key, LPCTSTR value) {
    CString path;
    return GetFile(path) ? CIni(path).WriteString(section, key, value) : 0;
}

// ---- CPickUpLayerColor ------------------------------------------------------------

CPickUpLayerColor::CPickUpLayerColor(const CString& name) : CPickUpManage(name) {}

CPickUpLayerColor::CPickUpLayerColor(const CPickUpLayerColor& other) : CPickUpManage(other) {
    CopyDataFrom(other);
}

CPickUpLayerColor::~CPickUpLayerColor() {
    Release();
    ShowCurrentSelectEnt();
}

CPickUpLayerColor& CPickUpLayerColor::operator=(const CPickUpLayerColor& other) {
    if (this == &other)
        return *this;
    CPickUpManage::operator=(other);
    CopyDataFrom(other);
    return *this;
}

const CStringArray& CPickUpLayerColor::PickUp(const ACHAR*, const resbuf*) {
    return m_pickLayers;
}

int CPickUpLayerColor::PickUpLayerColor(const ACHAR* prompt, const CRecogniseSelSet& range,
                                        const resbuf* filter) {
    if (!IsValid())
        return 0;
    if (!m_data.isEmpty())
        HideCurrentSelectEnt(range);
    const CString addPrompt = prompt ? prompt : L"";
    while (m_selector.userSelect(addPrompt, CString(), filter) == KxFun::cad::ArxDbgSelSet::kSelected) {
        for (const AcDbObjectId& id : m_selector.asArray()) {
            const PickData* entry = AddEntityLayerAndColor(id);
            if (!entry)
                continue;
            AcArray<AcDbObjectId> same;
            GetPickSameObject(*entry, same, range);
            m_hidden.AddEntity(same);
        }
        FlushGraphics();
    }
    m_hidden.Release();
    FlushGraphics();
    return GetDataNum();
}

int CPickUpLayerColor::GetPickSameObject(const PickData& entry, AcArray<AcDbObjectId>& ids,
                                         const CRecogniseSelSet& range) const {
    if (!IsValid())
        return 0;
    CResbufList filter;
    if (m_nUseLayer)
        filter.AddLayer(entry.strLayer);
    if (m_nUseColor)
        filter.AddColorIndex(entry.nColor);
    const int before = ids.length();
    range.SelAnyEntitys(ids, filter.GetList());
    return ids.length() - before;
}

int CPickUpLayerColor::GetAllCurPickSameObject(AcArray<AcDbObjectId>& ids,
                                               const CRecogniseSelSet& range) const {
    int count = 0;
    for (const PickData* entry : m_data)
        count += GetPickSameObject(*entry, ids, range);
    return count;
}

void CPickUpLayerColor::HideCurrentSelectEnt(const CRecogniseSelSet& range) {
    AcArray<AcDbObjectId> ids;
    GetAllCurPickSameObject(ids, range);
    m_hidden.AddEntity(ids);
}

void CPickUpLayerColor::ShowCurrentSelectEnt() {
    m_hidden.Release();
}

CPickUpLayerColor::PickData* CPickUpLayerColor::AddEntityLayerAndColor(const AcDbObjectId& id) {
    CKxAcDbOpenAction action;
    AcDbEntity* entity = nullptr;
    if (action.OpenEntity(entity, id, AcDb::kForRead, false, L"", 0) != Acad::eOk || !entity)
        return nullptr;
    ACHAR* layerName = entity->layer();
    const CString layer = layerName ? layerName : L"";
    acutDelBuffer(layerName);
    const int color = entity->colorIndex();
    for (const PickData* entry : m_data)
        if ((!m_nUseColor || entry->nColor == color) && (!m_nUseLayer || entry->strLayer == layer))
            return nullptr;
    auto* entry = new PickData;
    entry->nColor = color;
    entry->strLayer = layer;
    entry->strClassName = entity->isA() ? entity->isA()->name() : L"";
    entry->strHandle = KxFun::cad::Handle2Str(entity->objectId());
    m_data.append(entry);
    AddListItem(*entry);
    return entry;
}

void CPickUpLayerColor::SetIsUseLayer(int use) {
    if (use == m_nUseLayer)
        return;
    m_nUseLayer = use;
    ResetListCtrl();
}

void CPickUpLayerColor::SetIsUseColor(int use) {
    if (use == m_nUseColor)
        return;
    m_nUseColor = use;
    ResetListCtrl();
}

void CPickUpLayerColor::LinkCtrl(CListCtrl* list) {
    m_pListCtrl = list;
    if (m_pListCtrl)
        m_pListCtrl->DeleteAllItems();
    ResetListCtrl();
}

void CPickUpLayerColor::DeleteSelectedItem() {
    if (!m_pListCtrl)
        return;
    for (int i = m_pListCtrl->GetItemCount() - 1; i >= 0; --i) {
        if (!(m_pListCtrl->GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED))
            continue;
        m_pListCtrl->DeleteItem(i);
        if (i < m_data.length()) {
            delete m_data[i];
            m_data.removeAt(i);
        }
    }
}

void CPickUpLayerColor::ResetListCtrl() {
    if (!m_pListCtrl)
        return;
    m_pListCtrl->DeleteAllItems();
    while (m_pListCtrl->DeleteColumn(0)) {
    }
    int column = 0;
    if (m_nUseLayer)
        m_pListCtrl->InsertColumn(column++, L"图层", LVCFMT_LEFT);
    if (m_nUseColor)
        m_pListCtrl->InsertColumn(column++, L"颜色", LVCFMT_LEFT);
    if (column == 0)
        return;
    ResetListWidth();
    for (const PickData* entry : m_data)
        AddListItem(*entry);
}

void CPickUpLayerColor::ResetListWidth() {
    if (!m_pListCtrl)
        return;
    RECT r{};
    m_pListCtrl->GetWindowRect(&r);
    const int width = (r.right - r.left) - 8;
    if (ColumnCount() == 1) {
        m_pListCtrl->SetColumnWidth(0, width);
    } else if (ColumnCount() == 2) {
        const int first = width / 3 * 2;
        m_pListCtrl->SetColumnWidth(0, first);
        m_pListCtrl->SetColumnWidth(1, width - first);
    }
}

void CPickUpLayerColor::AddListItem(const PickData& entry) {
    if (!m_pListCtrl || !IsValid())
        return;
    const int item = m_pListCtrl->InsertItem(m_pListCtrl->GetItemCount(), entry.strLayer);
    if (m_nUseColor) {
        CString color;
        color.Format(L"%d", entry.nColor);
        m_pListCtrl->SetItemText(item, m_nUseLayer ? 1 : 0, color);
    }
}

bool CPickUpLayerColor::GetShowString(CString& text) const {
    if (m_data.isEmpty() || !IsValid())
        return false;
    text.Empty();
    for (int i = 0; i < m_data.length(); ++i) {
        if (i > 0)
            text += L";";
        if (m_nUseLayer)
            text += m_data[i]->strLayer;
        if (m_nUseColor)
            text.AppendFormat(L",%d", m_data[i]->nColor);
    }
    return true;
}

CString CPickUpLayerColor::GetAcRxClassName() const {
    return m_data.isEmpty() ? CString() : m_data[0]->strClassName;
}

void CPickUpLayerColor::CopyDataFrom(const CPickUpLayerColor& source) {
    if (this == &source)
        return;
    Release();
    SetIsUseColor(source.m_nUseColor);
    SetIsUseLayer(source.m_nUseLayer);
    for (const PickData* entry : source.m_data)
        m_data.append(new PickData(*entry));
}

void CPickUpLayerColor::TransDataTo(CPickUpLayerColor& target) {
    if (this == &target)
        return;
    target.Release();
    target.SetIsUseColor(m_nUseColor);
    target.SetIsUseLayer(m_nUseLayer);
    target.m_data.append(m_data);
    m_data.removeAll();
}

void CPickUpLayerColor::ReBuildDifferentLayers() {
    m_pickLayers.RemoveAll();
    for (const PickData* entry : m_data)
        m_pickLayers.Add(entry->strLayer);
}

void CPickUpLayerColor::Release() {
    m_data.DeleteAll();
}

bool CPickUpLayerColor::SaveData() const {
    CString path;
    if (m_name.IsEmpty() || !GetFile(path))
        return false;
    const CIni ini(path);
    if (!ini.WriteBool(m_name, s_strIsUseLayer, m_nUseLayer ? TRUE : FALSE) ||
        !ini.WriteBool(m_name, s_strIsUseColor, m_nUseColor ? TRUE : FALSE) ||
        !ini.WriteInt(m_name, s_strDataLength, m_data.length(), 10))
        return false;
    for (int i = 0; i < m_data.length(); ++i) {
        CString key;
        key.Format(L"%s%d", m_name.GetString(), i);
        ini.WriteInt(m_name, key + s_strColor, m_data[i]->nColor, 10);
        ini.WriteString(m_name, key + s_strLayer, m_data[i]->strLayer);
        ini.WriteString(m_name, key + s_strAcRxName, m_data[i]->strClassName);
        ini.WriteString(m_name, key + s_strHandle, m_data[i]->strHandle);
    }
    return true;
}

bool CPickUpLayerColor::ReadData() {
    CString path;
    if (m_name.IsEmpty() || !GetFile(path))
        return false;
    Release();
    const CIni ini(path);
    m_nUseLayer = ini.GetBool(m_name, s_strIsUseLayer, TRUE) ? 1 : 0;
    m_nUseColor = ini.GetBool(m_name, s_strIsUseColor, TRUE) ? 1 : 0;
    // Every saved entry comes back, however many were picked.
    const int count = std::clamp(ini.GetInt(m_name, s_strDataLength, 0, 10), 0, kMaxStoredEntries);
    for (int i = 0; i < count; ++i) {
        CString key;
        key.Format(L"%s%d", m_name.GetString(), i);
        auto* entry = new PickData;
        entry->nColor = ini.GetInt(m_name, key + s_strColor, 256, 10);
        entry->strLayer = ini.GetString(m_name, key + s_strLayer, L"");
        if (entry->strLayer.IsEmpty()) {
            delete entry;
            continue;
        }
        entry->strClassName = ini.GetString(m_name, key + s_strAcRxName, L"");
        entry->strHandle = ini.GetString(m_name, key + s_strHandle, L"");
        m_data.append(entry);
    }
    return true;
}
