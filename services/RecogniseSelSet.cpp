#include "services/RecogniseSelSet.h"

#include "services/ResbufList.h"
#include "services/TextManage.h"
#include "services/TextWcMatch.h"

#include "base/Utf.h"
#include "db/AcDb2dPolyline.h"
#include "db/AcDbArc.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCircle.h"
#include "db/AcDbEntity.h"
#include "db/AcDbHatch.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSolid.h"
#include "db/AcDbText.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/View.h"

#include <unordered_map>

namespace {

constexpr const ACHAR* kSelectPrompt = L"\n选择对象: ";
constexpr const ACHAR* kRemovePrompt = L"\n删除对象: ";
constexpr const ACHAR* kSelectOnePrompt = L"\n选择一个对象: ";

const ACHAR* OrDefault(const ACHAR* prompt, const ACHAR* fallback) {
    return prompt && *prompt ? prompt : fallback;
}

void ToAds(const AcGePoint3d& p, ads_point out) {
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}

// The selection set the host made, freed on every way out.
struct HostSet {
    ads_name name = {0, 0};
    bool made = false;
    ~HostSet() {
        if (made)
            acedSSFree(name);
    }
};

// The host's selection with a mode, appended to ids; 0 when nothing was selected.
int HostSelect(AcArray<AcDbObjectId>& ids, const ACHAR* mode, const void* pt1, const void* pt2,
               const resbuf* filter) {
    HostSet ss;
    if (acedSSGet(mode, pt1, pt2, filter, ss.name) != RTNORM)
        return 0;
    ss.made = true;
    return CRecogniseSelSet::AsObjectIdArray(ids, ss.name);
}

// A window selection of two corners.
int HostWindowSelect(AcArray<AcDbObjectId>& ids, const ACHAR* mode, const AcGePoint3d& first,
                     const AcGePoint3d& second, const resbuf* filter) {
    ads_point a, b;
    ToAds(first, a);
    ToAds(second, b);
    return HostSelect(ids, mode, a, b, filter);
}

} // namespace

CRecogniseSelSet::~CRecogniseSelSet() {
    Release();
}

void CRecogniseSelSet::Release() {
    m_points.removeAll();
}

void CRecogniseSelSet::SetSelType(SelType type) {
    m_selType = type;
    if (type != kSelObjects)
        EmptySelObjectIds();
}

void CRecogniseSelSet::SetPoints(const AcArray<AcGePoint3d>& points) {
    m_points = points;
}

void CRecogniseSelSet::SetPoints(const AcGePoint3d& first, const AcGePoint3d& second) {
    m_points.removeAll();
    m_points.append(first);
    m_points.append(second);
}

void CRecogniseSelSet::AddPoint(const AcGePoint3d& point) {
    m_points.append(point);
}

void CRecogniseSelSet::SetSelLayers(const CStringArray* layers) {
    m_selLayers.RemoveAll();
    if (layers)
        m_selLayers.Copy(*layers);
}

void CRecogniseSelSet::AddSelLayers(const CStringArray* layers) {
    if (!layers)
        return;
    for (INT_PTR i = 0; i < layers->GetSize(); ++i)
        AddSelLayers(layers->GetAt(i));
}

void CRecogniseSelSet::AddSelLayers(const CString& layer) {
    for (INT_PTR i = 0; i < m_selLayers.GetSize(); ++i)
        if (m_selLayers.GetAt(i).CompareNoCase(layer) == 0)
            return;
    m_selLayers.Add(layer);
}

void CRecogniseSelSet::SetSelIds(const AcArray<AcDbObjectId>& ids) {
    m_selIds = ids;
    PickedChanged();
}

void CRecogniseSelSet::SetSelObjectIds(const AcArray<AcDbObjectId>& ids) {
    SetSelIds(ids);
}

void CRecogniseSelSet::AddObjectIds(const AcArray<AcDbObjectId>& ids) {
    m_selIds.append(ids);
    PickedChanged();
}

void CRecogniseSelSet::EmptySelObjectIds() {
    m_selIds.removeAll();
    PickedChanged();
}

const std::unordered_set<AcDbObjectId>& CRecogniseSelSet::PickedIndex() const {
    if (!m_pickedIndexValid) {
        m_pickedIndex.clear();
        m_pickedIndex.insert(m_selIds.begin(), m_selIds.end());
        m_pickedIndexValid = true;
    }
    return m_pickedIndex;
}

bool CRecogniseSelSet::IsOn(const AcDbObjectId& id) const {
    return m_selType != kSelObjects || PickedIndex().count(id) != 0;
}

// ------------------------------------------------------------------ interactive

int CRecogniseSelSet::UserSelObjectsEx(const resbuf* filter, const ACHAR* prompt, const ACHAR* removePrompt) {
    EmptySelObjectIds();
    const ACHAR* prompts[2] = {OrDefault(prompt, kSelectPrompt), OrDefault(removePrompt, kRemovePrompt)};
    HostSet ss;
    const int rc = acedSSGet(L"_:$", prompts, nullptr, filter, ss.name);
    if (rc != RTNORM)
        return rc;
    ss.made = true;
    AcArray<AcDbObjectId> picked;
    AsObjectIdArray(picked, ss.name);
    SetSelIds(picked);
    m_selType = kSelObjects;
    return rc;
}

bool CRecogniseSelSet::UserSelObjects(const resbuf* filter, const ACHAR* prompt, const ACHAR* removePrompt) {
    return UserSelObjectsEx(filter, prompt, removePrompt) == RTNORM;
}

int CRecogniseSelSet::SelectWindowsEx(const CString& firstPrompt, const CString& cornerPrompt) {
    ads_point first, corner;
    int rc = acedGetPoint(nullptr, firstPrompt, first);
    if (rc != RTNORM)
        return rc;
    rc = acedGetCorner(first, cornerPrompt, corner);
    if (rc != RTNORM)
        return rc;
    SetPoints(AcGePoint3d(first[0], first[1], first[2]), AcGePoint3d(corner[0], corner[1], corner[2]));
    // Not SetSelType: the picked objects are kept.
    m_selType = kSelWindow;
    return rc;
}

bool CRecogniseSelSet::SelectWindows(const CString& firstPrompt, const CString& cornerPrompt) {
    return SelectWindowsEx(firstPrompt, cornerPrompt) == RTNORM;
}

// ------------------------------------------------------------------ class-typed selections

int CRecogniseSelSet::SelLine(AcArray<AcDbObjectId>& ids) const {
    return SelEntitys(ids, AcDbLine::desc());
}

int CRecogniseSelSet::SelPolyline(AcArray<AcDbObjectId>& ids) const {
    return SelEntitys(ids, AcDbPolyline::desc());
}

int CRecogniseSelSet::Sel2dPolyline(AcArray<AcDbObjectId>& ids) const {
    return SelEntitys(ids, AcDb2dPolyline::desc());
}

int CRecogniseSelSet::SelArc(AcArray<AcDbObjectId>& ids) const {
    return SelEntitys(ids, AcDbArc::desc());
}

int CRecogniseSelSet::SelCircle(AcArray<AcDbObjectId>& ids) const {
    return SelEntitys(ids, AcDbCircle::desc());
}

int CRecogniseSelSet::SelSolid(AcArray<AcDbObjectId>& ids) const {
    return SelEntitys(ids, AcDbSolid::desc());
}

int CRecogniseSelSet::SelHatch(AcArray<AcDbObjectId>& ids) const {
    return SelEntitys(ids, AcDbHatch::desc());
}

int CRecogniseSelSet::SelDimension(AcArray<AcDbObjectId>& ids) const {
    return SelEntitys(ids, CString(L"DIMENSION"));
}

int CRecogniseSelSet::SelAnyEntitys(AcArray<AcDbObjectId>& ids, const AcRxClass* cls) const {
    return SelEntitys(ids, cls);
}

int CRecogniseSelSet::SelAnyEntitys(AcArray<AcDbObjectId>& ids, const CString& dxfName) const {
    return SelEntitys(ids, dxfName);
}

int CRecogniseSelSet::SelAnyEntitys(AcArray<AcDbObjectId>& ids, const resbuf* filter) const {
    return SelEntitys(ids, filter);
}

int CRecogniseSelSet::SelEntitys(AcArray<AcDbObjectId>& ids, const AcRxClass* cls) const {
    if (!cls || !cls->dxfName() || !*cls->dxfName())
        return 0;
    return SelEntitys(ids, CString(cls->dxfName()));
}

int CRecogniseSelSet::SelEntitys(AcArray<AcDbObjectId>& ids, const CString& dxfName) const {
    if (m_selType == kSelObjects || m_selType == kSelSingle)
        return TakeByNameAndLayer(ids, m_selIds, dxfName);
    // The scan goes into a list of its own, never into the picked objects.
    // The host narrows it by class and layer (names taken literally, as the
    // exact test below takes them), so that not every entity of a large
    // drawing is opened; the exact test then decides.
    CResbufList filter;
    filter.AddLayers(&m_selLayers);
    if (!dxfName.IsEmpty())
        filter.AddEntityType(CResbufList::EscapeWildcard(dxfName));
    AcArray<AcDbObjectId> scanned;
    switch (m_selType) {
    case kSelAll:
        HostSelect(scanned, L"_A", nullptr, nullptr, filter.GetList());
        break;
    case kSelWindow:
    case kSelCrossing:
        if (HasWindow()) {
            ZoomToWindow();
            HostWindowSelect(scanned, m_selType == kSelWindow ? L"_W" : L"_C", m_points[0], m_points[1],
                             filter.GetList());
        }
        break;
    default:
        break;
    }
    return TakeByNameAndLayer(ids, scanned, dxfName);
}

int CRecogniseSelSet::EntSelSelect(AcArray<AcDbObjectId>& ids, const CString& dxfName) const {
    return TakeByNameAndLayer(ids, m_selIds, dxfName);
}

int CRecogniseSelSet::TakeByNameAndLayer(AcArray<AcDbObjectId>& ids, const AcArray<AcDbObjectId>& from,
                                         const CString& dxfName) const {
    if (from.isEmpty())
        return 0;
    // Whether a layer is in the filter, decided once per layer.
    std::unordered_map<AcDbObjectId, bool> layerTaken;
    const auto layerIn = [&](const AcDbEntity* e) {
        if (m_selLayers.IsEmpty())
            return true;
        auto [it, fresh] = layerTaken.try_emplace(e->layerId(), false);
        if (fresh) {
            ACHAR* name = e->layer();
            for (INT_PTR i = 0; i < m_selLayers.GetSize() && !it->second; ++i)
                it->second = m_selLayers.GetAt(i).CompareNoCase(name) == 0;
            acutDelString(name);
        }
        return it->second;
    };
    for (const AcDbObjectId& id : from) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk || !e)
            continue;
        const AcRxClass* cls = e->isA();
        const ACHAR* name = cls ? cls->dxfName() : nullptr;
        const bool taken =
            name && *name && (dxfName.IsEmpty() || dxfName.CompareNoCase(name) == 0) && layerIn(e);
        e->close();
        if (taken)
            ids.append(id);
    }
    return ids.length();
}

// ------------------------------------------------------------------ filter-chain selections

int CRecogniseSelSet::SelEntitys(AcArray<AcDbObjectId>& ids, const resbuf* filter) const {
    switch (m_selType) {
    case kSelAll:
        AllSelect(ids, filter);
        break;
    case kSelWindow:
        if (HasWindow()) {
            ZoomToWindow();
            WindowSelect(ids, m_points[0], m_points[1], filter);
        }
        break;
    case kSelCrossing:
        if (HasWindow()) {
            ZoomToWindow();
            CrossingSelect(ids, m_points[0], m_points[1], filter);
        }
        break;
    case kSelObjects: {
        if (m_selIds.isEmpty())
            break;
        AcArray<AcDbObjectId> scratch;
        AllSelect(scratch, filter);
        const auto& picked = PickedIndex();
        for (const AcDbObjectId& id : scratch)
            if (picked.count(id))
                ids.append(id);
        break;
    }
    case kSelSingle: {
        AcDbObjectId id;
        if (SingleSelect(id, filter) && id.isValid())
            ids.append(id);
        break;
    }
    }
    return ids.length();
}

int CRecogniseSelSet::SelTextLike(AcArray<AcDbObjectId>& ids, const AcRxClass* cls,
                                  const CString& content) const {
    if (content.IsEmpty())
        return SelEntitys(ids, cls);
    CResbufList filter;
    filter.AddLayers(&m_selLayers);
    filter.AddEntity(cls);
    filter.AddTextContent(content);
    return SelEntitys(ids, filter.GetList());
}

int CRecogniseSelSet::SelText(AcArray<AcDbObjectId>& ids, const CString& content) const {
    return SelTextLike(ids, AcDbText::desc(), content);
}

int CRecogniseSelSet::SelMText(AcArray<AcDbObjectId>& ids, const CString& content) const {
    return SelTextLike(ids, AcDbMText::desc(), content);
}

namespace {

CString NumPattern(const CString& prefix, int minNum, int maxNum) {
    wchar_t* pattern = CTextWcMatch::MakeNumPattern(prefix, minNum, maxNum);
    const CString p(pattern);
    acutDelBuffer(pattern);
    return p;
}

} // namespace

int CRecogniseSelSet::SelTextNum(AcArray<AcDbObjectId>& ids, const CString& prefix, int minNum,
                                 int maxNum) const {
    return SelText(ids, NumPattern(prefix, minNum, maxNum));
}

int CRecogniseSelSet::SelMTextNum(AcArray<AcDbObjectId>& ids, const CString& prefix, int minNum,
                                  int maxNum) const {
    return SelMText(ids, NumPattern(prefix, minNum, maxNum));
}

int CRecogniseSelSet::SelBlock(AcArray<AcDbObjectId>& ids, const CString& blockName) const {
    CResbufList filter;
    filter.AddLayers(&m_selLayers);
    filter.AddEntity(AcDbBlockReference::desc());
    if (!blockName.IsEmpty())
        filter.AddBlockName(blockName);
    return SelEntitys(ids, filter.GetList());
}

// ------------------------------------------------------------------ primitives

int CRecogniseSelSet::AllSelect(AcArray<AcDbObjectId>& ids, const resbuf* filter) const {
    CResbufList layers;
    if (!filter && !m_selLayers.IsEmpty()) {
        layers.AddLayers(&m_selLayers);
        filter = layers.GetList();
    }
    return HostSelect(ids, L"_A", nullptr, nullptr, filter);
}

int CRecogniseSelSet::WindowSelect(AcArray<AcDbObjectId>& ids, const AcGePoint3d& first,
                                   const AcGePoint3d& second, const resbuf* filter) const {
    return HostWindowSelect(ids, L"_W", first, second, filter);
}

int CRecogniseSelSet::CrossingSelect(AcArray<AcDbObjectId>& ids, const AcGePoint3d& first,
                                     const AcGePoint3d& second, const resbuf* filter) const {
    return HostWindowSelect(ids, L"_C", first, second, filter);
}

namespace {

// The one entity of a single pick.
bool OnePicked(int rc, HostSet& ss, AcDbObjectId& id) {
    if (rc != RTNORM)
        return false;
    ss.made = true;
    AcArray<AcDbObjectId> ids;
    if (CRecogniseSelSet::AsObjectIdArray(ids, ss.name) != 1)
        return false;
    id = ids[0];
    return true;
}

} // namespace

bool CRecogniseSelSet::SingleSelect(AcDbObjectId& id, const resbuf* filter) const {
    HostSet ss;
    return OnePicked(acedSSGet(L":S", nullptr, nullptr, filter, ss.name), ss, id);
}

bool CRecogniseSelSet::SingleReSelect(AcDbObjectId& id, const resbuf* filter, const ACHAR* prompt) const {
    const ACHAR* prompts[2] = {OrDefault(prompt, kSelectOnePrompt), kRemovePrompt};
    HostSet ss;
    return OnePicked(acedSSGet(L":$:S", prompts, nullptr, filter, ss.name), ss, id);
}

bool CRecogniseSelSet::GetOneTextContent(CString& text) {
    HostSet ss;
    if (acedSSGet(L":S", nullptr, nullptr, nullptr, ss.name) != RTNORM)
        return false;
    ss.made = true;
    // A pick may find several entities (a window in single mode): the first
    // one is read.
    AcArray<AcDbObjectId> ids;
    if (AsObjectIdArray(ids, ss.name) == 0)
        return false;
    text = CTextManage::GetTextContent(ids[0]);
    return !text.IsEmpty();
}

void CRecogniseSelSet::ZoomToWindow() const {
    kx::ed::ZoomWindow(m_points[0], m_points[1]);
}

int CRecogniseSelSet::AsObjectIdArray(AcArray<AcDbObjectId>& ids, const ads_name ss) {
    Adesk::Int32 len = 0;
    if (acedSSLength(ss, &len) != RTNORM)
        return ids.length();
    for (Adesk::Int32 i = 0; i < len; ++i) {
        ads_name ent;
        AcDbObjectId id;
        if (acedSSName(ss, i, ent) == RTNORM && acdbGetObjectId(id, ent) == Acad::eOk)
            ids.append(id);
    }
    return ids.length();
}

// ------------------------------------------------------------------ explosion

int CRecogniseSelSet::ExplodeGetEntity(KxArray<AcDbEntity*>& parts, const AcDbEntity* entity,
                                       const AcRxClass* cls) {
    if (!entity || !cls || entity->isKindOf(AcDbHatch::desc()))
        return 0;
    AcDbVoidPtrArray pieces;
    if (entity->explode(pieces) != Acad::eOk) {
        kx::DeleteEntities(pieces);
        return 0;
    }
    int count = 0;
    for (void* p : pieces) {
        auto* part = static_cast<AcDbEntity*>(p);
        if (part->isKindOf(cls)) {
            parts.append(part);
            ++count;
            continue;
        }
        if (part->isKindOf(AcDbBlockReference::desc())) {
            // A reference inside the entity opens one level more; what is
            // not of the class there is dropped.
            AcDbVoidPtrArray inner;
            if (part->explode(inner) == Acad::eOk) {
                for (void* q : inner) {
                    auto* piece = static_cast<AcDbEntity*>(q);
                    if (piece->isKindOf(cls)) {
                        parts.append(piece);
                        ++count;
                    } else {
                        delete piece;
                    }
                }
            } else {
                kx::DeleteEntities(inner);
            }
        } else {
            count += ExplodeGetEntity(parts, part, cls);
        }
        delete part;
    }
    return count;
}
