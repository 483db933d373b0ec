#include "slabs/TransRoomManage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/ModuleResources.h"
#include "db/AcDbExtents.h"
#include "ed/CommandLine.h"
#include "gateway/RegMemberInfo.h"
#include "gateway/TransDataManager.h"
#include "geometry/GeoCompute.h"
#include "geometry/BoxIndex.h"
#include "services/TextData.h"
#include "slabs/AreaGrid.h"
#include "slabs/RoomDefineDlg.h"
#include "slabs/TransRoomDlg.h"
#include "suite/CadBaseLib/GeLoopArea.h"
#include "suite/ProjectArxLib/ProjectArx.h"
#include "suite/ProjectDbLib/ProjectDb.h"
#include "suite/RegexLib/KxRegex.h"

namespace {

constexpr int kRoomCode = 701;
// How far a text's box may lie from an area's box and still be tested.
constexpr double kBoxMargin = 1.0;

struct FinishKind {
    bool RoomRecord::*flag;
    const wchar_t* suffix;
    int code;
};

// The finish types of a new room, in the order they are registered.
enum FinishSlot { kWallConcrete, kWallBrick, kWallOther, kFloor, kCeiling, kSkirting, kDado, kSlotCount };
constexpr FinishKind kFinishes[kSlotCount] = {
    {&RoomRecord::bWall, L"内墙面(砼)", 704},   {&RoomRecord::bWall, L"内墙面(砖)", 704},
    {&RoomRecord::bWall, L"内墙面(其他)", 704}, {&RoomRecord::bFloor, L"楼地面", 702},
    {&RoomRecord::bCeiling, L"天棚", 710},      {&RoomRecord::bSkirting, L"踢脚", 703},
    {&RoomRecord::bDado, L"墙裙", 706},
};

bool Matches(const CString& pattern, const CTextAndLinkLine* text) {
    return CKxRegex::checkValue(pattern, text->strText) != 0;
}

// Closes up the list over the items the test keeps, in their order.
template <class T, class Keep>
void KeepInPlace(KxArray<T*>& items, Keep&& keep) {
    int kept = 0;
    for (int i = 0; i < items.length(); ++i)
        if (keep(items[i]))
            items[kept++] = items[i];
    items.setLogicalLength(kept);
}

// The same, deleting the texts the test refuses.
template <class Keep>
void KeepTexts(KxArray<CTextAndLinkLine*>& texts, Keep&& keep) {
    KeepInPlace(texts, [&](CTextAndLinkLine* text) {
        if (keep(text))
            return true;
        delete text;
        return false;
    });
}

// The box a text is tested with: its extents, widened by its leader's ends.
bool TextBox(const CTextAndLinkLine& text, AcDbExtents& box) {
    if (!text.bValid)
        return false;
    box = text.extents;
    if (text.HasLinkLine())
        for (const AcGePoint3d& p : text.arrLinkPoints)
            box.addPoint(p);
    return true;
}

// What the area tests read of one text, and where the text is.
struct Probe {
    int record, text;
    bool valid;
    AcDbExtents box;
    AcGePoint3d position;
};

} // namespace

RoomTextList::~RoomTextList() {
    DeleteAll();
}

CString CTransRoomManage::MakeFilterPattern(const CString& filter) {
    CString pattern, literal;
    auto flush = [&] {
        if (!literal.IsEmpty())
            pattern += CKxRegex::escape(literal);
        literal.Empty();
    };
    for (int i = 0; i < filter.GetLength(); ++i) {
        const wchar_t c = filter[i];
        if (c == L'*' || c == L';') {
            flush();
            pattern += c == L'*' ? L".*" : L"|";
        } else {
            literal += c;
        }
    }
    flush();
    while (!pattern.IsEmpty() && pattern[pattern.GetLength() - 1] == L'|')
        pattern.Truncate(pattern.GetLength() - 1);
    return pattern;
}

void CTransRoomManage::FilterTexts(KxArray<CTextAndLinkLine*>& texts, const CString& match,
                                   const CString& exclude) {
    if (!match.IsEmpty()) {
        const CString pattern = MakeFilterPattern(match);
        KeepTexts(texts, [&](const CTextAndLinkLine* t) { return Matches(pattern, t); });
    }
    if (!exclude.IsEmpty()) {
        const CString pattern = MakeFilterPattern(exclude);
        KeepTexts(texts, [&](const CTextAndLinkLine* t) { return !Matches(pattern, t); });
    }
}

void CTransRoomManage::MakeRecords(RoomRecordList& records, KxArray<CTextAndLinkLine*>& texts,
                                   bool onlyDefined, const CUIntArray& typeIds,
                                   const CStringArray& typeNames) {
    if (onlyDefined && typeIds.IsEmpty()) {
        KeepTexts(texts, [](const CTextAndLinkLine*) { return false; });
        return;
    }
    // The texts of each exact string, in list order.
    std::unordered_map<std::wstring, std::vector<int>> byName;
    for (int i = 0; i < texts.length(); ++i)
        byName[texts[i]->strText.str()].push_back(i);
    std::vector<bool> taken(static_cast<std::size_t>(texts.length()), false);

    std::vector<std::unique_ptr<RoomRecord>> existing;
    for (INT_PTR i = 0; i < typeIds.GetSize() && i < typeNames.GetSize(); ++i) {
        auto record = std::make_unique<RoomRecord>();
        record->nComId = static_cast<int>(typeIds[i]);
        record->strName = typeNames[i];
        existing.push_back(std::move(record));
    }
    for (auto it = existing.rbegin(); it != existing.rend(); ++it) {
        const auto found = byName.find((*it)->strName.str());
        if (found == byName.end())
            continue;
        for (int i : found->second)
            if (!taken[static_cast<std::size_t>(i)]) {
                taken[static_cast<std::size_t>(i)] = true;
                (*it)->arrTexts.append(texts[i]);
            }
    }
    for (auto& record : existing)
        if (!record->arrTexts.isEmpty())
            records.append(record.release());

    if (onlyDefined) {
        int i = 0;
        KeepTexts(texts, [&](const CTextAndLinkLine*) { return taken[static_cast<std::size_t>(i++)]; });
        return;
    }
    std::unordered_map<std::wstring, RoomRecord*> fresh;
    for (int i = 0; i < texts.length(); ++i) {
        if (taken[static_cast<std::size_t>(i)])
            continue;
        RoomRecord*& record = fresh[texts[i]->strText.str()];
        if (!record) {
            record = new RoomRecord();
            record->strName = texts[i]->strText;
            records.append(record);
        }
        record->arrTexts.append(texts[i]);
    }
}

void CTransRoomManage::AssignAreas(RoomRecordList& records, const KxArray<CGeLoopArea*>& areas) {
    // Each area's outline is tested as it stands: its box (arcs at their true
    // extent) and whether it holds a point, as the closed polyline it makes.
    std::vector<AcDbExtents> boxes;
    boxes.reserve(static_cast<std::size_t>(areas.length()));
    for (const CGeLoopArea* area : areas) {
        AcGePoint3d low, high;
        // An area without an outline holds nothing: its empty box is left
        // out of the index.
        boxes.push_back(area && area->GetVertexCount() >= 2 && area->GetBounds(low, high)
                            ? AcDbExtents(low, high)
                            : AcDbExtents());
    }
    // The boxes stay while the index lives.
    const kx::AreaGrid index(boxes);

    // The texts in the order they are processed: records and their texts
    // from the last to the first. A text takes every area still free that
    // passes its tests, and whether a text passes an area's tests does not
    // depend on the others: so an area goes to the first text in this order
    // that passes, and the texts can be tested in any order. They are tested
    // in plan order, so that neighbouring texts look at neighbouring areas.
    std::vector<Probe> probes;
    for (int r = records.length() - 1; r >= 0; --r) {
        const KxArray<CTextAndLinkLine*>& texts = records[r]->arrTexts;
        for (int t = texts.length() - 1; t >= 0; --t) {
            Probe p{r, t, false, AcDbExtents(), texts[t]->ptPosition};
            p.valid = TextBox(*texts[t], p.box);
            probes.push_back(p);
        }
    }
    constexpr int kFree = std::numeric_limits<int>::max();
    std::vector<int> winner(boxes.size(), kFree); // the first text (its rank) that passes
    std::vector<int> near;
    std::vector<AcDbExtents> textBoxes;
    textBoxes.reserve(probes.size());
    for (const Probe& p : probes)
        textBoxes.push_back(p.box);
    for (int rank : kx::BoxIndex::PlanOrder(textBoxes)) {
        const Probe& p = probes[static_cast<std::size_t>(rank)];
        if (!p.valid)
            continue;
        index.Near(p.box, kBoxMargin, near);
        for (int a : near) {
            const auto i = static_cast<std::size_t>(a);
            if (rank < winner[i] && !CGeoCompute::IsOutExtent(boxes[i], p.box, kBoxMargin) &&
                CKXGeoOpr::Instance()->IsPtIn(*areas[a], p.position))
                winner[i] = rank;
        }
    }

    // Each text's areas in area order (counted, then laid out by rank), the
    // texts in their order.
    std::vector<int> start(probes.size() + 1, 0);
    for (int w : winner)
        if (w != kFree)
            ++start[static_cast<std::size_t>(w) + 1];
    for (std::size_t rank = 0; rank < probes.size(); ++rank)
        start[rank + 1] += start[rank];
    std::vector<int> won(static_cast<std::size_t>(start.back()));
    std::vector<int> fill(start.begin(), start.end() - 1);
    for (std::size_t a = 0; a < winner.size(); ++a)
        if (winner[a] != kFree)
            won[static_cast<std::size_t>(fill[static_cast<std::size_t>(winner[a])]++)] = static_cast<int>(a);
    for (std::size_t rank = 0; rank < probes.size(); ++rank)
        for (int k = start[rank]; k < start[rank + 1]; ++k)
            records[probes[rank].record]->arrAreas.append(areas[won[static_cast<std::size_t>(k)]]);

    // A text that took no area leaves its record; a record without texts goes.
    std::size_t rank = 0;
    for (int r = records.length() - 1; r >= 0; --r) {
        RoomRecord* record = records[r];
        KxArray<CTextAndLinkLine*>& texts = record->arrTexts;
        std::vector<bool> keep(static_cast<std::size_t>(texts.length()), false);
        for (; rank < probes.size() && probes[rank].record == r; ++rank)
            keep[static_cast<std::size_t>(probes[rank].text)] = start[rank + 1] > start[rank];
        int t = 0;
        KeepInPlace(texts, [&](CTextAndLinkLine*) { return keep[static_cast<std::size_t>(t++)]; });
        if (texts.isEmpty()) {
            delete record;
            records[r] = nullptr;
        }
    }
    KeepInPlace(records, [](RoomRecord* record) { return record != nullptr; });
}

void CTransRoomManage::RegisterRoom(RoomRecord& record, bool otherWallsOff) {
    if (record.strName.IsEmpty())
        return;
    CRegMemberInfo* reg = CRegMemberInfo::Instance();
    const CArray<CRegMemberInfo::ParmInfo> none;
    int ids[kSlotCount] = {};
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const FinishKind& kind = kFinishes[slot];
        if (!(record.*kind.flag) || (slot == kWallOther && otherWallsOff))
            continue;
        int id = 0;
        if (!reg->RegGJ_GJInfo(record.strName + kind.suffix, kind.code, 1, none, id))
            id = 0;
        ids[slot] = id;
    }
    int roomId = 0;
    if (!reg->RegGJ_FJ(record.strName, ids[kWallConcrete], ids[kWallBrick], ids[kWallOther], ids[kFloor],
                       ids[kCeiling], ids[kDado], ids[kSkirting], roomId))
        roomId = 0;
    record.nComId = roomId;
}

void CTransRoomManage::RegisterRooms(RoomRecordList& records, bool otherWallsOff) {
    for (RoomRecord* record : records)
        if (record->IsNew() && !record->bDeleted)
            RegisterRoom(*record, otherWallsOff);
    CRegMemberInfo::Instance()->FinishReg();
}

int CTransRoomManage::CreateRooms(const RoomRecordList& records, int mode) {
    AcArray<int> ids;
    CArray<CGeLoopArea> areas;
    for (const RoomRecord* record : records) {
        if (record->nComId == 0)
            continue;
        for (const CGeLoopArea* area : record->arrAreas) {
            ids.append(record->nComId);
            areas.Add(*area);
        }
    }
    if (ids.isEmpty())
        return 0;
    AcArray<AcDbObjectId> made;
    CTransDataManager::Instance()->CreateRoom(ids, areas, made, mode);
    return ids.length();
}

void CTransRoomManage::DoTrans() {
    // Held for the whole run: both dialogs are the module's.
    const ModuleResourceScope resources;
    CTransRoomDlg dialog;
    if (dialog.DoModal() != IDOK)
        return;
    const CTransRoomDlg::Settings& settings = CTransRoomDlg::GetSettings();

    RoomTextList texts;
    if (CTextDataGet::GetTextAndLinkLine(texts, &dialog.GetSelSet(), nullptr, nullptr, 0, true, -1.0) == 0) {
        kx::ed::Print(L"\n没有找到房间名称的文本!");
        return;
    }
    if (!settings.onlyDefined && settings.filterOn)
        FilterTexts(texts, settings.match, settings.exclude);
    if (texts.isEmpty())
        return;

    CUIntArray typeIds;
    CStringArray typeNames;
    CProjectAccess_ComponentsTable::GetComsListData(CVNComponentManager::Instance()->GetCurFloorID(),
                                                    kRoomCode, typeIds, typeNames);
    RoomRecordList records;
    MakeRecords(records, texts, settings.onlyDefined != 0, typeIds, typeNames);
    if (records.isEmpty())
        return;

    CArray<CGeLoopArea> found;
    CTransDataManager::Instance()->RecogniseRooms(found);
    if (found.IsEmpty())
        return;
    KxArray<CGeLoopArea*> areas;
    for (INT_PTR i = 0; i < found.GetSize(); ++i)
        areas.append(&found[i]);
    AssignAreas(records, areas);

    bool anyNew = false;
    for (const RoomRecord* record : records)
        anyNew = anyNew || record->IsNew();
    if (!settings.onlyDefined && anyNew) {
        CRoomDefineDlg define;
        define.SetRecords(&records);
        if (define.DoModal() != IDOK)
            return;
        CTransRoomDlg::SetOtherWallsOff(define.GetOtherWallsOff());
        RegisterRooms(records, define.GetOtherWallsOff() != 0);
    }
    CreateRooms(records, dialog.GetGenerationMode());
}
