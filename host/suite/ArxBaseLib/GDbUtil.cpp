#include "GDbUtil.h"

#include <system_error>

#include "base/PathText.h"
#include "base/Utf.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "dxf/DxfFile.h"
#include "ed/CommandLine.h"
#include "ed/Documents.h"
#include "suite/ProjectDbLib/ProjectStore.h"

namespace fs = std::filesystem;

fs::path CGDbUtil::RecoveryPath(const fs::path& drawing) {
    if (drawing.empty()) {
        auto store = kx::suite::ProjectStore::Current();
        const fs::path folder = store ? store->Folder() : fs::temp_directory_path();
        return folder / "Drawing.recover.dxf";
    }
    fs::path copy = drawing;
    copy.replace_filename(drawing.stem().string() + ".recover.dxf");
    return copy;
}

bool CGDbUtil::SaveRecoveryCopy(const AcDbDatabase& db, const fs::path& drawing, std::wstring& message) {
    const fs::path target = RecoveryPath(drawing);
    std::error_code ec;
    if (!drawing.empty() && (target == drawing || fs::equivalent(target, drawing, ec))) {
        message = L"恢复文件与图形文件相同: " + kx::PathText(target);
        return false;
    }
    if (kx::dxf::WriteDxf(db, target, message) != Acad::eOk) {
        if (message.empty())
            message = L"不能写入 " + kx::PathText(target);
        return false;
    }
    message = kx::PathText(target);
    return true;
}

bool CGDbUtil::SaveCurDb() {
    AcApDocument* doc = acDocManager ? acDocManager->curDocument() : nullptr;
    AcDbDatabase* db = doc ? doc->database() : acdbHostApplicationServices()->workingDatabase();
    if (!db) {
        kx::ed::Print(L"\n没有可以保存的图形。");
        return false;
    }
    fs::path drawing;
    if (doc && doc->fileName() && *doc->fileName())
        drawing = kx::PathFromText(doc->fileName());
    else if (db->originalFileName() && *db->originalFileName())
        drawing = kx::PathFromText(db->originalFileName());
    std::wstring message;
    if (!SaveRecoveryCopy(*db, drawing, message)) {
        kx::ed::Print(L"\n保存恢复文件失败: " + message);
        return false;
    }
    kx::ed::Print(L"\n图形已保存到恢复文件: " + message);
    return true;
}

Acad::ErrorStatus CGDbUtil::GetRecordOwnerId(AcDbDatabase* db, AcDbObjectId& id, const wchar_t* blockName) {
    id.setNull();
    if (!db)
        return Acad::eNoDatabase;
    AcDbBlockTable* table = nullptr;
    Acad::ErrorStatus es = db->getBlockTable(table, AcDb::kForRead);
    if (es != Acad::eOk)
        return es;
    es = table->getAt(blockName ? blockName : ACDB_MODEL_SPACE, id);
    table->close();
    return es;
}

AcDbBlockTableRecordIterator* CGDbUtil::GetModelSpaceRecordIterator(AcDbDatabase* db) {
    AcDbObjectId id;
    if (GetRecordOwnerId(db, id) != Acad::eOk)
        return nullptr;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, id, AcDb::kForRead) != Acad::eOk)
        return nullptr;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (space->newIterator(it) != Acad::eOk)
        it = nullptr;
    space->close();
    return it;
}
