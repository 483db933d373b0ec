/*
 * Erases from floor drawings what lies on layers the project does not know, and purges records
 * nothing refers to. The floor step runs from the picker to one floor, which gets its database,
 * then to one database, where the unknown layers are collected first and the model space entities
 * on them erased after. Whether a drawing is saved and freed here hangs on one flag set when it is
 * fetched. The clean-up helpers are a separate path: they gather record ids, let the database's
 * purge cut the list down, and erase what is left.
 */
#include "tools/ClearDirtyEnts.h"

#include "app/ModuleResources.h"
#include "base/PathText.h"
#include "base/Utf.h"
#include "base/WideFormat.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbSymbolTable.h"
#include "ed/CommandLine.h"
#include "services/RecogniseComFun.h"
#include "suite/ArxBaseLib/GDbUtil.h"
#include "suite/ArxBaseLib/KxAcDbOpenAction.h"
#include "suite/ArxBaseLib/KxFun.h"
#include "suite/CommonUiLib/CommonUi.h"
#include "suite/EntityBaseLib/KxAcEntity.h"
#include "suite/ProjectDbLib/ProjectDb.h"
#include "tools/FloorSelectDlg.h"

#include <filesystem>
#include <memory>
#include <unordered_set>

namespace {

// The ids of a symbol table's records that are not erased, in table order.
template <class Table>
AcDbObjectIdArray RecordIds(AcDbDatabase* db) {
    AcDbObjectIdArray ids;
    Table* table = nullptr;
    // A null database or a table that does not open gives an empty list, which the callers treat
    // as nothing to erase.
    if (!db || db->getSymbolTable(table, AcDb::kForRead) != Acad::eOk)
        return ids;
    for (const AcDbObjectId& id : table->recordIds())
        if (!id.isErased())
            ids.append(id);
    table->close();
    return ids;
}

// Still null when there is no working database either, so callers have to test the result or pass
// it to something that does.
AcDbDatabase* OrWorking(AcDbDatabase* db) {
    return db ? db : acdbHostApplicationServices()->workingDatabase();
}

bool StartsWithNoCase(const wchar_t* text, std::wstring_view prefix) {
    const std::wstring_view t(text ? text : L"");
    return t.size() >= prefix.size() && kx::CompareNoCase(t.substr(0, prefix.size()), prefix) == 0;
}

// A floor's drawing for the length of the floor step; deleted at its end
// when the project handed it over.
struct FloorDrawing {
    AcDbDatabase* db = nullptr;
    bool mustDelete = false;
    FloorDrawing() = default;
    // A copy would carry the same pointer and flag, and the database would be deleted twice.
    FloorDrawing(const FloorDrawing&) = delete;
    FloorDrawing& operator=(const FloorDrawing&) = delete;
    ~FloorDrawing() {
        if (mustDelete)
            delete db;
    }
};

} // namespace

void CClearDirtyEnts::Clear() {
    CUIntArray floors;
    {
        // The dialog and its resource scope end with this block, before the first drawing is
        // touched.
        ModuleResourceScope resources;
        CFloorSelectDlg dialog(nullptr);
        if (dialog.DoModal() != IDOK)
            return;
        floors.Copy(dialog.GetSelFloorIds());
    }
    for (INT_PTR i = 0; i < floors.GetSize(); ++i)
        Clear(static_cast<Adesk::UInt32>(floors[i]));
}

void CClearDirtyEnts::Clear(Adesk::UInt32 floorId) {
    CFloorDrawing_Control* control = CFloorDrawing_Control::Instance();
    const int id = static_cast<int>(floorId);
    const CString file = control->GetFloorDrawingPath(id);
    FloorDrawing floor;
    CString why;
    if (!control->GetDWGFileDataBase_FloorID(id, floor.db, floor.mustDelete, &why) || !floor.db) {
        // An unknown floor has nothing to clear; a drawing that does not
        // read is named, and its file is left as it is.
        if (!why.IsEmpty())
            kx::ed::Print(kx::Format(L"\n无法读取楼层图纸 %s: %s", file.GetString(), why.GetString()));
        return;
    }
    // With an error code the check does not throw; a path that cannot be examined counts as absent
    // and the floor is skipped.
    std::error_code ec;
    // A floor that has no drawing yet has nothing to clear: no file is made for it.
    if (floor.mustDelete && !std::filesystem::exists(kx::PathFromText(floor.db->originalFileName()), ec))
        return;
    // A callback of another module replaces the built-in clearing.
    if (!CRecogniseComFun::DoClearCADFun(floorId, floor.db))
        Clear(floor.db);
    if (!floor.mustDelete)
        return;
    // Reached after the callback as well as after the built-in step, and also when nothing was
    // erased.
    const CString name = floor.db->originalFileName();
    if (name.IsEmpty())
        return;
    if (floor.db->saveAs(name, true, AcDb::kDHL_1024, nullptr) != Acad::eOk)
        kx::ed::Print(kx::Format(L"\n楼层图纸 %s 保存失败: %s", name.GetString(),
                                 kx::LastDrawingFileMessage().c_str()));
}

int CClearDirtyEnts::Clear(AcDbDatabase* db) {
    AcDbObjectIdArray dirtyIds;
    // This also covers a null database, for which no layers are found.
    if (GetDirtyLayers(dirtyIds, db) == 0)
        return 0;
    const std::unordered_set<AcDbObjectId> dirty(dirtyIds.begin(), dirtyIds.end());
    AcDbObjectIdArray entities;
    {
        // The ids are gathered first and the iterator is gone before the erasing starts, so the
        // loop below does not change what is being walked.
        const std::unique_ptr<AcDbBlockTableRecordIterator> it(CGDbUtil::GetModelSpaceRecordIterator(db));
        if (!it)
            return 0;
        for (; !it->done(); it->step()) {
            AcDbObjectId id;
            if (it->getEntityId(id) == Acad::eOk)
                entities.append(id);
        }
    }
    // Held until the function returns, so that locked layers do not stop the upgrade to write and
    // the erase below.
    const KxCls::ent::CLayerLockSuspend unlocked(db);
    int erased = 0;
    for (const AcDbObjectId& id : entities) {
        TKxAcDbOpenAcTion<AcDbEntity> entity(id, AcDb::kForRead);
        // The entity's own layer decides: a block reference on a known layer stays, whatever
        // layers the entities in its definition are on.
        if (!entity || entity->isKindOf(CKxAcEntity::desc()) || !dirty.count(entity->layerId()))
            continue;
        // One that cannot be written stays.
        if (entity->upgradeOpen() == Acad::eOk && entity->erase() == Acad::eOk)
            ++erased;
    }
    return erased;
}

// Ids are added to what the array already holds and the full length is returned, so pass an empty
// array to get the number of unknown layers.
int CClearDirtyEnts::GetDirtyLayers(AcDbObjectIdArray& ids, AcDbDatabase* db) {
    AcDbLayerTable* table = nullptr;
    if (!db || db->getLayerTable(table, AcDb::kForRead) != Acad::eOk)
        return ids.length();
    AcDbLayerTableIterator* it = nullptr;
    if (table->newIterator(it) == Acad::eOk) {
        for (; !it->done(); it->step()) {
            AcDbObjectId id;
            if (it->getRecordId(id) != Acad::eOk)
                continue;
            TKxAcDbOpenAcTion<AcDbLayerTableRecord> layer(id, AcDb::kForRead);
            // A layer that cannot be opened is not listed, so its entities stay.
            if (layer && !CProjectAccess_LayerInfoTable::CheckLayer(CString(layer->getName())))
                ids.append(id);
        }
        // The iterator belongs to the caller and is freed before its table is closed.
        delete it;
    }
    table->close();
    return ids.length();
}

int CClearDirtyEnts::GetDirtyLayers(CStringArray& names, AcDbDatabase* db) {
    AcDbObjectIdArray ids;
    GetDirtyLayers(ids, db);
    for (const AcDbObjectId& id : ids)
        if (TKxAcDbOpenAcTion<AcDbLayerTableRecord> layer(id, AcDb::kForRead); layer)
            names.Add(CString(layer->getName()));
    return static_cast<int>(names.GetSize());
}

// ------------------------------------------------------------ clean-up helpers

template <class Table>
int CClearDirtyEnts::ClearRecords(AcDbDatabase* db) {
    AcDbObjectIdArray ids = RecordIds<Table>(db);
    return PurgeErase(ids, db);
}

// Example: ids holds blocks A and B, and only A refers to B. The first purge leaves A alone, so A
// is erased and ids becomes {B}; the second purge now passes B, which goes too, and the result is
// 2.
int CClearDirtyEnts::PurgeErase(AcDbObjectIdArray& ids, AcDbDatabase* db) {
    db = OrWorking(db);
    if (!db)
        return 0;
    int erased = 0;
    // purge strips the ids still referred to from the array it is given, so it works on a copy;
    // ids keeps them for the next round.
    AcDbObjectIdArray unused = ids;
    db->purge(unused);
    while (!unused.isEmpty()) {
        const std::unordered_set<AcDbObjectId> going(unused.begin(), unused.end());
        AcDbObjectIdArray rest;
        for (const AcDbObjectId& id : ids)
            if (!going.count(id))
                rest.append(id);
        ids = rest;
        // What cannot be erased has left ids all the same, so the loop ends.
        erased += KxFun::ent::Erase(unused, true);
        unused = ids;
        db->purge(unused);
    }
    return erased;
}

int CClearDirtyEnts::ClearBlock(AcDbDatabase* db) {
    // The working database has to be put in here, because RecordIds gives an empty list for null
    // before PurgeErase could fall back to it.
    return ClearRecords<AcDbBlockTable>(OrWorking(db));
}

int CClearDirtyEnts::ClearTextStyle(AcDbDatabase* db) {
    return ClearRecords<AcDbTextStyleTable>(OrWorking(db));
}

int CClearDirtyEnts::ClearDimStyle(AcDbDatabase* db) {
    return ClearRecords<AcDbDimStyleTable>(OrWorking(db));
}

int CClearDirtyEnts::ClearTable(AcDbDatabase* db) {
    db = OrWorking(db);
    AcDbObjectIdArray ids;
    for (const AcDbObjectId& id : RecordIds<AcDbBlockTable>(db)) {
        TKxAcDbOpenAcTion<AcDbBlockTableRecord> block(id, AcDb::kForRead);
        // Model space is matched by its whole name, paper space by its beginning, since further
        // layouts have names such as "*Paper_Space0".
        if (!block || kx::CompareNoCase(block->getName(), L"*Model_Space") == 0 ||
            StartsWithNoCase(block->getName(), L"*Paper_Space"))
            continue;
        ids.append(id);
    }
    return PurgeErase(ids, db);
}

int CClearDirtyEnts::ClearLayer(const CStringArray& layers, AcDbDatabase* db) {
    db = OrWorking(db);
    if (layers.GetSize() == 0 || !db)
        return 0;
    AcDbObjectIdArray ids;
    AcDbLayerTable* table = nullptr;
    if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk)
        return 0;
    for (const CString& name : layers) {
        AcDbObjectId id;
        if (table->getAt(name, id) == Acad::eOk)
            ids.append(id);
    }
    table->close();
    // The database the layers belong to says which are used.
    db->purge(ids);
    // By now ids holds just the layers that passed the purge; a named layer with an entity still
    // on it has dropped out. This is a single pass, without the repeated rounds of PurgeErase.
    return KxFun::ent::Erase(ids, true);
}
